#pragma once
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Varnel {

enum class DayItem : int { DAY_1 = 0, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7, DAY_8, DAY_9 };
constexpr int kMaxDays = 9;

// "DAY_1" … "DAY_9".
std::string DayItemName(DayItem day);

struct DailyRewardItem {
    Varnel::DayItem DayItem = Varnel::DayItem::DAY_1;
    int RewardedCoins = 0;
};

// The daily gift sequence, day i + 1 at element i; filled from the shipped table.
class DailyRewardManager : public engine::Component {
public:
    std::vector<DailyRewardItem> dailyRewardItems;
    const std::vector<DailyRewardItem>& DailyRewardItems() const { return dailyRewardItems; }
};

namespace Utilities {
// Hours:minutes:seconds without leading zeros; the seconds are the remainder rounded half to
// even, so 59.6 gives 0:0:60.
std::string SecondsToTimeFormat(double seconds);
}  // namespace Utilities

}  // namespace Varnel
