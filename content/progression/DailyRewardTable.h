#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace content::progression {

// One day of the daily gift sequence: its day number from 1 and the coins it gives.
struct DailyRewardDay {
    int day = 1;
    int coins = 0;
};

// Parses and checks the daily gift table: 1 to 9 days named "DAY_1", "DAY_2", … in order,
// coins from 0 to 1000000. On the first broken rule it returns false with
// "<file>: <entry>: <field>: <rule>" in error.
bool LoadDailyRewardTable(std::string_view text, std::string_view fileName, std::vector<DailyRewardDay>& out,
                          std::string& error);

constexpr std::string_view kDailyRewardFile = "content/progression/daily_rewards.json";

}  // namespace content::progression
