#pragma once
#include <cstdint>
#include <string_view>

namespace ads {

// What a worker last knew about its ad; Loading is the zero value a worker starts with.
enum class WorkState : int32_t {
    Loading = 0,
    LoadFail = 1,
    LoadSuccess = 2,
};

std::string_view ToString(WorkState state);

}  // namespace ads
