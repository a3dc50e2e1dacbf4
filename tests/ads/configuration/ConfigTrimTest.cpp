#include "tests/ads/FakeNetworks.h"

#include "ads/networks/AdsContent.h"
#include "ads/configuration/AdsDataIDManager.h"

#include <gtest/gtest.h>

namespace ads::testing {
namespace {

// IDs and keys lose every Unicode white space character at both ends, as the platform's
// trim does, and keep everything else: white space inside, look-alikes that are not white
// space (zero-width space, byte-order mark) and bytes that are not valid UTF-8.
TEST(AdsConfigTrimTest, IdsLoseUnicodeWhiteSpaceAtBothEndsOnly) {
    const std::string id = "ca-app-pub-3940256099942544/5224354917";
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"ASCII blanks and controls", " \t\r\n\f\v" + id + "\v\f\n\r\t ", id},
        {"no-break space U+00A0", "\u00A0" + id + "\u00A0", id},
        {"next line U+0085", "\u0085" + id + "\u0085", id},
        {"em space U+2003", "\u2003" + id + "\u2003", id},
        {"ideographic space U+3000", "\u3000\u3000" + id + "\u3000", id},
        {"ogham, narrow no-break, line and paragraph separators",
         "\u1680\u202F" + id + "\u2028\u2029\u205F", id},
        {"en quad to hair space", "\u2000\u2001\u2002\u2004\u2005\u2006\u2007\u2008\u2009\u200A" + id, id},
        {"white space inside is kept", "\u3000ab\u00A0cd ef\u3000", "ab\u00A0cd ef"},
        {"zero-width space and byte-order mark are not white space", "\u200B" + id + "\uFEFF",
         "\u200B" + id + "\uFEFF"},
        {"a malformed byte ends the trim", " \xC2" + id + "\xE3\x80 ", "\xC2" + id + "\xE3\x80"},
        {"overlong space is not a space", "\xC0\xA0" + id, "\xC0\xA0" + id},
        {"only white space", "\u3000 \u00A0", ""},
        {"a four-byte character at the end is kept", id + "\U0001F600\u3000", id + "\U0001F600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json json = DefaultConfigJson();
        json["GoogleRewardID"] = c.text;
        json["MobileApiKey"] = c.text;
        const auto config = AdsDataIDManager::FromJson(json, "trim.json");
        EXPECT_EQ(config.GoogleRewardID, c.expected);
        EXPECT_EQ(config.MobileApiKey, c.expected);
    }
}

// A task ID written with full-width spaces around it is the same task.
TEST(AdsConfigTrimTest, TaskIdsAreTrimmedBeforeTheyAreCompared) {
    nlohmann::json json = DefaultConfigJson();
    json["tasks"] = {"\u3000spin\u00A0"};
    EXPECT_EQ(AdsDataIDManager::FromJson(json, "trim.json").tasks, std::vector<std::string>{"spin"});
    json["tasks"] = {"spin", "\u2003spin"};
    EXPECT_THROW(AdsDataIDManager::FromJson(json, "trim.json"), AdsContentError);
    json["tasks"] = {"\u3000"};
    EXPECT_THROW(AdsDataIDManager::FromJson(json, "trim.json"), AdsContentError);
}

}  // namespace
}  // namespace ads::testing
