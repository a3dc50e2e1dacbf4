/*
 * Checks how the ads configuration is read: from the shipped asset, from JSON, and from a
 * replacement file. The parsing tests edit the default JSON and hand it to FromJson under a
 * made-up file name, which the refusal test then expects to find in the error. The last test goes
 * through UseFile and Load instead; a replacement stays in force for every later Load, so it has
 * to be lifted before the test ends.
 */
#include "tests/ads/FakeNetworks.h"

#include "ads/configuration/AdsDataIDManager.h"
#include "ads/front/OxanAdsConstants.h"
#include "ads/networks/AdsContent.h"

#include <gtest/gtest.h>

#include <fstream>

namespace ads::testing {
namespace {

TEST(AdsConfigTest, ShippedAssetSwitchesEverythingOnForMerrowWithTheSpinTask) {
    const auto config = AdsDataIDManager::Load(OxanAdsConstants::AdsDataIDManagerAndroidResPath);
    EXPECT_TRUE(config.GoogleAds && config.FacebookAds && config.IronSourceAds && config.UnityAds && config.PangleAds);
    EXPECT_EQ(config.MobileType, MobileApiType::Merrow);
    EXPECT_EQ(config.tasks, std::vector<std::string>{"spin"});
    // Only the shape of these two IDs is checked, a prefix and a length, so other IDs of the same
    // form also pass.
    EXPECT_TRUE(config.GoogleRewardID.starts_with("ca-app-pub-"));
    EXPECT_EQ(config.IronSourceAppID.size(), 8u);
}

TEST(AdsConfigTest, TextsAreTrimmedAndTasksAreOptional) {
    nlohmann::json json = DefaultConfigJson();
    json["GoogleRewardID"] = "\t ca-app-pub-3940256099942544/5224354917 \n";
    json["tasks"] = {" spin "};
    EXPECT_EQ(AdsDataIDManager::FromJson(json, "a.json").GoogleRewardID, "ca-app-pub-3940256099942544/5224354917");
    EXPECT_EQ(AdsDataIDManager::FromJson(json, "a.json").tasks, std::vector<std::string>{"spin"});
    json.erase("tasks");
    // A config without tasks gives an empty list, unlike GoogleAds, whose absence is refused as
    // "missing".
    EXPECT_TRUE(AdsDataIDManager::FromJson(json, "a.json").tasks.empty());
}

TEST(AdsConfigTest, NegativeAndExtremeWeightsAreLegal) {
    const auto config = Config({{"GoogleWeight", -5}, {"PangleWeight", 2147483647}, {"UnityWeight", -2147483648LL}});
    EXPECT_EQ(config.GoogleWeight, -5);
    EXPECT_EQ(config.PangleWeight, 2147483647);
    // The smallest 32-bit value is written as a subtraction because 2147483648 by itself does not
    // fit a 32-bit int.
    EXPECT_EQ(config.UnityWeight, -2147483647 - 1);
}

TEST(AdsConfigTest, BadAssetsAreRefusedNamingFileFieldAndRule) {
    struct Case {
        const char* field;
        nlohmann::json value;  // null: remove the field
        const char* rule;
    };
    // The two out-of-range weights lie one step beyond the limits accepted in the test above. The
    // tasks "spin" and " spin" clash because IDs are trimmed before they are compared.
    const std::vector<Case> cases = {
        {"GoogleAds", nullptr, "missing"},
        {"GoogleAds", 1, "must be true or false"},
        {"GoogleBannerID", 12, "must be a text"},
        {"GoogleWeight", 1.5, "must be a whole number"},
        {"GoogleWeight", 2147483648LL, "must fit a 32-bit signed integer"},
        {"PangleWeight", -2147483649LL, "must fit a 32-bit signed integer"},
        {"MobileType", "merrow", "must be \"Tollan\" or \"Merrow\""},
        {"MobileType", 1, "must be \"Tollan\" or \"Merrow\""},
        {"tasks", "spin", "must be a list of texts"},
        {"tasks", {"spin", " spin"}, "task IDs must be distinct"},
        {"tasks", {""}, "task IDs must not be empty"},
        {"GoogelWeight", 3, "unknown field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + ": " + c.rule);
        nlohmann::json json = DefaultConfigJson();
        if (c.value.is_null()) json.erase(c.field);
        else json[c.field] = c.value;
        try {
            AdsDataIDManager::FromJson(json, "custom.json");
            // An accepted config is recorded without leaving the loop, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted";
        } catch (const AdsContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("custom.json"), std::string::npos) << message;
            // The field must appear in single quotes, so a longer name that merely contains it
            // does not count.
            EXPECT_NE(message.find(std::string("'") + c.field + "'"), std::string::npos) << message;
            EXPECT_NE(message.find(c.rule), std::string::npos) << message;
        }
    }
}

TEST(AdsConfigTest, ReplacementFileIsValidatedWhenGivenAndUsedUntilReset) {
    const auto bad = std::filesystem::temp_directory_path() / "plankfall-ads-bad.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // UseFile reads it.
    std::ofstream(bad) << "{ not json";
    EXPECT_THROW(AdsDataIDManager::UseFile(bad), AdsContentError);
    EXPECT_THROW(AdsDataIDManager::UseFile(bad.string() + ".missing"), AdsContentError);
    std::filesystem::remove(bad);
    {
        // The replacement holds for this block only. When file goes out of scope, Load returns the
        // shipped asset again, which the Merrow check below confirms.
        ConfigFile file(nlohmann::json{{"MobileType", "Tollan"}});
        EXPECT_EQ(AdsDataIDManager::Load("OxanAdsAndroidData").MobileType, MobileApiType::Tollan);
    }
    EXPECT_EQ(AdsDataIDManager::Load("OxanAdsAndroidData").MobileType, MobileApiType::Merrow);
}

}  // namespace
}  // namespace ads::testing
