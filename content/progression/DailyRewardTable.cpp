/*
 * Turns JSON text into a checked list of reward days. Checks run from the whole document down to
 * single fields and stop at the first broken rule; the caller's list is replaced only after every
 * day has passed.
 */
#include "content/progression/DailyRewardTable.h"

#include <nlohmann/json.hpp>

namespace content::progression {

bool LoadDailyRewardTable(std::string_view text, std::string_view fileName, std::vector<DailyRewardDay>& out,
                          std::string& error) {
    const std::string file(fileName);
    const auto fail = [&](const std::string& where, const std::string& rule) {
        error = file + ": " + where + ": " + rule;
        return false;
    };
    // With exceptions off, bad text yields a discarded value, which has to be tested before
    // anything else.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("(file)", "(text): not JSON");
    if (!doc.is_object() || !doc.contains("days") || !doc["days"].is_array()) return fail("(file)", "days: needs an array");
    const nlohmann::json& days = doc["days"];
    if (days.empty() || days.size() > 9) return fail("(file)", "days: needs 1 to 9 days");
    std::vector<DailyRewardDay> read;
    for (size_t i = 0; i < days.size(); ++i) {
        const nlohmann::json& d = days[i];
        const std::string where = "day " + std::to_string(i + 1);
        if (!d.is_object()) return fail(where, "(entry): needs an object");
        // Runs before the checks for missing fields, so a misspelt "coin" is reported as unknown.
        for (const auto& [key, value] : d.items())
            if (key != "day" && key != "coins") return fail(where, key + ": unknown field");
        const std::string name = "DAY_" + std::to_string(i + 1);
        if (!d.contains("day") || !d["day"].is_string() || d["day"] != name) return fail(where, "day: needs \"" + name + "\"");
        // Reading as long long keeps a value such as 3000000000 intact for the range check; only
        // then is it narrowed to int. A value written 5.0 is refused.
        if (!d.contains("coins") || !d["coins"].is_number_integer() || d["coins"].get<long long>() < 0 ||
            d["coins"].get<long long>() > 1000000)
            return fail(where, "coins: needs a whole number from 0 to 1000000");
        read.push_back({int(i + 1), d["coins"].get<int>()});
    }
    out = std::move(read);
    return true;
}

}  // namespace content::progression
