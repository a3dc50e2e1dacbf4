#pragma once
#include <cstdint>

namespace ads {

// The companion product a build belongs to; handed to the companion SDK as its app type.
enum class MobileApiType : int32_t {
    Tollan = 0,
    Merrow = 1,
};

}  // namespace ads
