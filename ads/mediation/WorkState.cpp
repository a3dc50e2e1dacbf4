/*
 * Names the load states for the mediation log lines.
 */
#include "ads/mediation/WorkState.h"

namespace ads {

std::string_view ToString(WorkState state) {
    switch (state) {
        case WorkState::Loading: return "Loading";
        case WorkState::LoadFail: return "LoadFail";
        case WorkState::LoadSuccess: return "LoadSuccess";
    }
    // Reached only by values outside the enum.
    return "Loading";
}

}  // namespace ads
