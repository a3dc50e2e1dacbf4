/*
 * Turns JSON text into a validated ads configuration. Load and LoadFile obtain the text, FromText
 * parses it, and FromJson checks it against kFields, the table that ties each JSON key to a struct
 * member. Reader converts a value according to the member's type and throws AdsContentError at the
 * first broken rule, so a caller gets a complete configuration or none. The state shared between
 * calls is the override path, which UseFile sets and Load consults.
 */
#include "ads/configuration/AdsDataIDManager.h"

#include "ads/networks/AdsContent.h"
#include "content/Embedded.h"
#include "engine/ui/Utf8.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <set>
#include <variant>

namespace ads {
namespace {
using Member = std::variant<bool AdsDataIDManager::*, std::string AdsDataIDManager::*,
                            int32_t AdsDataIDManager::*, MobileApiType AdsDataIDManager::*,
                            std::vector<std::string> AdsDataIDManager::*>;

// One row of the schema. A field that is not required and is absent keeps the default given in the
// struct.
struct Field {
    const char* name;
    Member member;
    bool required = true;
};

using A = AdsDataIDManager;
// Drives both the unknown-key check and the reading, so a new struct member needs a row here or
// any file naming it is refused. Values are read in this order, which decides which of several bad
// fields is reported.
const Field kFields[] = {
    {"GoogleAds", &A::GoogleAds}, {"FacebookAds", &A::FacebookAds},
    {"IronSourceAds", &A::IronSourceAds}, {"UnityAds", &A::UnityAds}, {"PangleAds", &A::PangleAds},
    {"GoogleAppID", &A::GoogleAppID}, {"GoogleBannerID", &A::GoogleBannerID},
    {"GoogleInterstitialID", &A::GoogleInterstitialID}, {"GoogleRewardID", &A::GoogleRewardID},
    {"GoogleWeight", &A::GoogleWeight},
    {"FacebookAppID", &A::FacebookAppID}, {"FacebookBannerID", &A::FacebookBannerID},
    {"FacebookInterstitialID", &A::FacebookInterstitialID}, {"FacebookRewardID", &A::FacebookRewardID},
    {"FacebookWeight", &A::FacebookWeight},
    {"IronSourceAppID", &A::IronSourceAppID}, {"IronSourceWeight", &A::IronSourceWeight},
    {"UnityAppID", &A::UnityAppID}, {"UnityBannerID", &A::UnityBannerID},
    {"UnityInterstitialID", &A::UnityInterstitialID}, {"UnityRewardID", &A::UnityRewardID},
    {"UnityWeight", &A::UnityWeight},
    {"PangleAppID", &A::PangleAppID}, {"PangleBannerID", &A::PangleBannerID},
    {"PangleInterstitialID", &A::PangleInterstitialID}, {"PangleRewardID", &A::PangleRewardID},
    {"PangleWeight", &A::PangleWeight},
    {"UMengID", &A::UMengID}, {"MobileType", &A::MobileType}, {"isLocal", &A::isLocal},
    {"MobileApiKey", &A::MobileApiKey}, {"tasks", &A::tasks, false},
};

// The Unicode White_Space characters, which the platform's string trim removes.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Malformed UTF-8 decodes as U+FFFD, which is not white space, so it is kept.
std::string Trim(std::string_view text) {
    size_t first = 0;
    // NextCodePoint moves i past the character it decodes, so first advances only over white
    // space. Text made up entirely of white space leaves first at the end and gives an empty
    // result.
    for (size_t i = 0; i < text.size() && IsWhiteSpace(engine::ui::NextCodePoint(text, i));) first = i;
    size_t last = text.size();
    // Works backwards by stepping over at most three continuation bytes to a possible lead byte.
    // For 'a' followed by U+3000 (E3 80 80), last is 4, start falls from 3 to 1, the decode ends
    // at 4, and last becomes 1.
    while (last > first) {
        size_t start = last - 1;
        while (start > first && last - start < 4 && (uint8_t(text[start]) & 0xC0) == 0x80) --start;
        size_t end = start;
        // The end test keeps stray bytes: in 20 80 the space decodes but ends at 1, not 2, so
        // trimming stops there.
        if (!IsWhiteSpace(engine::ui::NextCodePoint(text, end)) || end != last) break;
        last = start;
    }
    return std::string(text.substr(first, last - first));
}

// Carries the file and field names for error texts; the overload of Read picks the check. It
// refers to both names without owning them, so it must not outlive them.
struct Reader {
    const std::string& file;
    const char* field;

    [[noreturn]] void Fail(const std::string& rule) const {
        throw AdsContentError(file + ": field '" + field + "': " + rule);
    }
    void Read(const nlohmann::json& v, bool& out) const {
        if (!v.is_boolean()) Fail("must be true or false");
        out = v.get<bool>();
    }
    void Read(const nlohmann::json& v, std::string& out) const {
        if (!v.is_string()) Fail("must be a text");
        out = Trim(v.get<std::string>());
    }
    void Read(const nlohmann::json& v, int32_t& out) const {
        if (!v.is_number_integer()) Fail("must be a whole number");
        constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
        // The parser stores non-negative integers as unsigned. Read as int64_t,
        // 18446744073709551615 would turn into -1 and pass, so that case is compared unsigned;
        // 2147483648 fails by one.
        const bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(hi)
                                                 : v.get<int64_t>() >= lo && v.get<int64_t>() <= hi;
        if (!fits) Fail("must fit a 32-bit signed integer");
        out = int32_t(v.get<int64_t>());
    }
    void Read(const nlohmann::json& v, MobileApiType& out) const {
        // An exact match without trimming, so " Tollan" is refused, as is any value that is not a
        // text.
        if (v == "Tollan") out = MobileApiType::Tollan;
        else if (v == "Merrow") out = MobileApiType::Merrow;
        else Fail("must be \"Tollan\" or \"Merrow\"");
    }
    void Read(const nlohmann::json& v, std::vector<std::string>& out) const {
        if (!v.is_array()) Fail("must be a list of texts");
        std::set<std::string> seen;
        out.clear();
        for (const auto& item : v) {
            if (!item.is_string()) Fail("must be a list of texts");
            // Trimmed before both tests, so " " counts as empty and "daily" followed by " daily"
            // counts as a repeat.
            std::string id = Trim(item.get<std::string>());
            if (id.empty()) Fail("task IDs must not be empty");
            if (!seen.insert(id).second) Fail("task IDs must be distinct ('" + id + "' repeats)");
            out.push_back(std::move(id));
        }
    }
};

AdsDataIDManager FromText(const std::optional<std::string_view>& text, const std::string& file) {
    if (!text) throw AdsContentError(file + ": cannot be read");
    // With exceptions switched off, bad syntax yields a discarded value, which lets it be reported
    // as AdsContentError like the other failures.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) throw AdsContentError(file + ": is not valid JSON");
    return AdsDataIDManager::FromJson(json, file);
}

std::optional<std::filesystem::path>& OverrideFile() {
    static std::optional<std::filesystem::path> file;
    return file;
}
}  // namespace

AdsDataIDManager AdsDataIDManager::FromJson(const nlohmann::json& json, const std::string& file) {
    if (!json.is_object()) throw AdsContentError(file + ": must be a JSON object");
    // Runs before the reading, so a misspelt "GoogleAdds" is reported under its own name rather
    // than as a missing "GoogleAds".
    for (const auto& [key, value] : json.items()) {
        bool known = false;
        for (const Field& f : kFields) known = known || key == f.name;
        if (!known) throw AdsContentError(file + ": field '" + key + "': unknown field");
    }
    AdsDataIDManager config;
    for (const Field& f : kFields) {
        const Reader reader{file, f.name};
        const auto it = json.find(f.name);
        if (it == json.end()) {
            if (f.required) reader.Fail("missing");
            continue;
        }
        // The pointer type held in the row selects the Read overload; a new member type needs both
        // a Member alternative and an overload.
        std::visit([&](auto member) { reader.Read(*it, config.*member); }, f.member);
    }
    return config;
}

AdsDataIDManager AdsDataIDManager::LoadFile(const std::filesystem::path& path) {
    return FromText(ReadAdsFile(path), path.string());
}

AdsDataIDManager AdsDataIDManager::Load(const std::string& resourceName) {
    // An override wins whatever resourceName says, and the file is read again on each call.
    if (OverrideFile()) return LoadFile(*OverrideFile());
    const std::string file = "content/ads/" + resourceName + ".json";
    return FromText(content::EmbeddedFile(file), file);
}

void AdsDataIDManager::UseFile(const std::filesystem::path& path) {
    // The result is dropped because only the path is kept. If this throws, the previous override
    // stays in force.
    LoadFile(path);
    OverrideFile() = path;
}

void AdsDataIDManager::UseDefault() { OverrideFile().reset(); }

}  // namespace ads
