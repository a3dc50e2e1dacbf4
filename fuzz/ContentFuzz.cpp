// The loaders of authored content: the level table, the round look and the services settings.
// The first byte picks the loader; a refused file must say why.
#include "content/round/LookTable.h"
#include "game/round/GameEnums.h"
#include "game/round/LevelTable.h"
#include "game/scenes/PersistentObjects.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {
// Templates of every style in every size; the loader only looks them up.
std::vector<Varnel::PillarTypeData> Templates() {
    std::vector<Varnel::PillarTypeData> table;
    auto never = []() -> Varnel::PillarController& { throw std::logic_error("not built"); };
    for (int s = 0; s < 6; ++s) {
        Varnel::PillarTypeData data;
        data.pillarSurfaceType = Varnel::PillarSurfaceType(s);
        data.finishedPillarControl = {data.pillarSurfaceType, Varnel::PillarSizeType::MEDIUM, never};
        for (int z = 0; z < 5; ++z) data.pillarControls.push_back({data.pillarSurfaceType, Varnel::PillarSizeType(z), never});
        table.push_back(data);
    }
    return table;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const auto templates = Templates();
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    bool loaded = false;
    switch (data[0] % 3) {
    case 0: {
        Varnel::RoundSettings settings;
        loaded = Varnel::LoadRoundSettings(text, "levels.json", templates, settings, error);
        break;
    }
    case 1: {
        content::round::LookTable look;
        loaded = content::round::LoadLookTable(text, "look.json", look, error);
        break;
    }
    default: {
        Varnel::ServicesSettings services;
        loaded = Varnel::LoadServicesSettings(text, "services.json", services, error);
        break;
    }
    }
    if (!loaded && error.empty()) std::abort();
    return 0;
}
