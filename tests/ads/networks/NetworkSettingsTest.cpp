/*
 * Checks how network settings are read from JSON, in memory and from a file, and the exact text of
 * each refusal. Valid() builds a complete document that is accepted, and a test changes it in one
 * place, so a refusal can only come from that change. The settings in use are shared by the whole
 * process, so the test that replaces them puts the default back at the end.
 */
#include "ads/networks/AdsContent.h"
#include "ads/networks/NetworkSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace ads::sim {
namespace {

nlohmann::json Valid() {
    nlohmann::json json;
    for (AdsPlatform p : kAdsPlatforms)
        json[std::string(ToString(p))] = {{"startDelay", 0.1}, {"loadDelay", {0.2, 0.4}}, {"fillRate", 0.5},
                                          {"showFailRate", 0}, {"videoLength", 3}, {"eventThread", "main"}};
    return json;
}

TEST(NetworkSettings, BuiltInFileIsTheDefaultUntilAFileIsGivenForTheRun) {
    UseDefaultNetworkSettings();
    EXPECT_GT(CurrentNetworkSettings().For(AdsPlatform::Google).videoLength, 0);

    const auto file = std::filesystem::temp_directory_path() / "plankfall-networks.json";
    auto json = Valid();
    json["Google"]["videoLength"] = 7;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next line reads it.
    std::ofstream(file) << json.dump();
    UseNetworkSettingsFile(file.string());
    EXPECT_DOUBLE_EQ(CurrentNetworkSettings().For(AdsPlatform::Google).videoLength, 7);

    // Cuts the accepted file short in place, so the same path is now refused as invalid JSON.
    std::ofstream(file) << "{ \"Google\": ";
    const std::pair<std::string, std::string> refused[] = {
        {file.string(), file.string() + ": (file): is not valid JSON"},
        {file.string() + ".missing", file.string() + ".missing: (file): cannot be read"},
    };
    for (const auto& [path, message] : refused) {
        try {
            UseNetworkSettingsFile(path);
            ADD_FAILURE() << path << " accepted";
        } catch (const AdsContentError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
    // A refused file changes nothing: the 7 from the last accepted one is still in force.
    EXPECT_DOUBLE_EQ(CurrentNetworkSettings().For(AdsPlatform::Google).videoLength, 7);
    std::filesystem::remove(file);
    UseDefaultNetworkSettings();
}

TEST(NetworkSettings, ReadsEveryField) {
    const auto b = ParseNetworkSettings(Valid(), "n.json").For(AdsPlatform::Pangle);
    EXPECT_DOUBLE_EQ(b.loadDelayMin, 0.2);
    EXPECT_DOUBLE_EQ(b.loadDelayMax, 0.4);
    EXPECT_DOUBLE_EQ(b.fillRate, 0.5);
    // "main" as eventThread reads as false here; the only other accepted value is "network".
    EXPECT_FALSE(b.networkThread);
}

TEST(NetworkSettings, RefusesBadFilesNamingFileFieldAndRule) {
    // Messages run file, then network and field, then the rule. When the network itself is missing
    // or unknown, no field is named.
    struct Case { const char* change; std::function<void(nlohmann::json&)> edit; const char* message; };
    const Case cases[] = {
        {"missing network", [](auto& j) { j.erase("Unity"); }, "n.json: Unity: is missing"},
        {"unknown network", [](auto& j) { j["Admob"] = nlohmann::json::object(); }, "n.json: Admob: is not an ad network"},
        {"rate above 1", [](auto& j) { j["Google"]["fillRate"] = 1.5; }, "n.json: Google.fillRate: must be between 0 and 1"},
        {"delay reversed", [](auto& j) { j["Pangle"]["loadDelay"] = {2, 1}; }, "n.json: Pangle.loadDelay: must satisfy 0 <= min <= max"},
        {"thread name", [](auto& j) { j["FaceBook"]["eventThread"] = "worker"; }, "n.json: FaceBook.eventThread: must be \"network\" or \"main\""},
        {"negative length", [](auto& j) { j["IronSource"]["videoLength"] = -1; }, "n.json: IronSource.videoLength: must be seconds, 0 or more"},
        {"typo", [](auto& j) { j["Google"]["filRate"] = 1; }, "n.json: Google.filRate: is not a known setting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        auto json = Valid();
        c.edit(json);
        try {
            ParseNetworkSettings(json, "n.json");
            ADD_FAILURE() << "accepted";
        } catch (const AdsContentError& e) {
            // Both sides are C strings, so the text has to be compared, not the pointers.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace ads::sim
