// The countdown's text and the shipped day table's rules.
#include "content/Embedded.h"
#include "content/progression/DailyRewardTable.h"
#include "game/progression/DailyRewardManager.h"

#include <gtest/gtest.h>

namespace Varnel {
namespace {

// 3725.4 s is 1 hour, 2 minutes and 5.4 s, shown unpadded as 1:2:5. Seconds round on their own
// without carrying, so 59.6 reads 0:0:60, and hours run past a day, so two days read 48:0:0.
TEST(DailyReward, SecondsToTimeFormatTruncatesHoursAndMinutesAndRoundsSecondsHalfToEven) {
    const struct { double seconds; const char* text; } cases[] = {
        {3725.4, "1:2:5"}, {59.6, "0:0:60"}, {0, "0:0:0"}, {0.5, "0:0:0"}, {1.5, "0:0:2"}, {172800, "48:0:0"}, {86399.2, "23:59:59"}};
    for (const auto& c : cases) EXPECT_EQ(Utilities::SecondsToTimeFormat(c.seconds), c.text) << c.seconds;
}

TEST(DailyReward, TheShippedTableIsSevenDaysAndBrokenTablesNameTheirFault) {
    using content::progression::LoadDailyRewardTable;
    std::vector<content::progression::DailyRewardDay> days;
    std::string error;
    const auto file = content::progression::kDailyRewardFile;
    // On failure the loader's own message is printed, which names the fault in the table.
    ASSERT_TRUE(LoadDailyRewardTable(content::EmbeddedFile(file).value_or(""), file, days, error)) << error;
    std::vector<int> coins;
    for (const auto& d : days) coins.push_back(d.coins);
    EXPECT_EQ(coins, (std::vector<int>{50, 75, 100, 150, 200, 300, 500}));
    // Each fault is a fragment looked for inside the message, so the wording around it may change.
    const struct { const char* text; const char* fault; } broken[] = {
        {"{\"days\": []}", "days: needs 1 to 9"},
        {"{\"days\": [{\"day\": \"DAY_2\", \"coins\": 5}]}", "day 1: day: needs \"DAY_1\""},
        {"{\"days\": [{\"day\": \"DAY_1\", \"coins\": -1}]}", "day 1: coins"},
        {"{\"days\": [{\"day\": \"DAY_1\", \"coins\": 1, \"gems\": 2}]}", "gems: unknown field"},
        {"not json", "not JSON"}};
    for (const auto& b : broken) {
        // One day is put in before each load; finding exactly one afterwards shows that a failed
        // load neither emptied the list nor added to it.
        days = {{1, 7}};
        EXPECT_FALSE(LoadDailyRewardTable(b.text, "t.json", days, error)) << b.text;
        EXPECT_NE(error.find(b.fault), std::string::npos) << error;
        EXPECT_EQ(days.size(), 1u);  // nothing half-read
    }
}

}  // namespace
}  // namespace Varnel
