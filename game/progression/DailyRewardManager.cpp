/*
 * Turns a reward day into its printed name and a number of seconds into a time text.
 */
#include "game/progression/DailyRewardManager.h"

#include <cmath>

namespace Varnel {

std::string DayItemName(DayItem day) { return "DAY_" + std::to_string(int(day) + 1); }

std::string Utilities::SecondsToTimeFormat(double seconds) {
    // 3725.4 gives n = 3725, so 1 hour and 2 minutes, and 5.4 left over: "1:2:5".
    const long long n = static_cast<long long>(std::trunc(seconds));
    const long long hours = n / 3600, minutes = (n % 3600) / 60;
    const long long rest = static_cast<long long>(std::nearbyint(std::fmod(seconds, 60.0)));  // rounds half to even
    return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(rest);
}

}  // namespace Varnel
