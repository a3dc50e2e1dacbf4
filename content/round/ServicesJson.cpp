/*
 * Holds the services settings as JSON text compiled into the program.
 */
#include "content/round/ServicesJson.h"

namespace content::round {

std::string_view ServicesJson() {
    return R"json({
  "initialCoins": 0,
  "listRewardedAdType": ["UNITY"]
})json";
}

}  // namespace content::round
