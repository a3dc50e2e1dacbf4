#include "game/scenes/RoundStopgap.h"

#include "engine/core/Engine.h"
#include "game/round/IngameManager.h"

namespace game {

void RoundStopgap::OnUpdate() {
    auto& engine = engine::Engine::Get();
    if (!engine.input().GetPointerUp()) return;
    Varnel::IngameManager* round = Varnel::IngameManager::Instance.Get();
    if (!round) return;
    const auto state = round->IngameState();
    if (state == Varnel::IngameState::Ingame_Revive)
        round->GameOver();  // the revive screen's close button
    else if (state == Varnel::IngameState::Ingame_GameOver || state == Varnel::IngameState::Ingame_CompletedLevel)
        engine.LoadScene("Ingame");
}

}  // namespace game
