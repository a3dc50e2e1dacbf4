#include "game/scenes/RoundStopgap.h"

#include "engine/core/Engine.h"
#include "game/round/IngameManager.h"
#include "game/round/PlayerController.h"

namespace game {

void RoundStopgap::OnUpdate() {
    auto& engine = engine::Engine::Get();
    // On release, so that the touch that closes the guide neither grows nor tips the road.
    if (!engine.input().GetPointerUp()) return;
    Varnel::PlayerController* player = Varnel::PlayerController::Instance.Get();
    if (player && player->IsOpenGuide()) {
        player->CloseGreenHandGuide();
        return;
    }
    Varnel::IngameManager* round = Varnel::IngameManager::Instance.Get();
    if (!round) return;
    const auto state = round->IngameState();
    if (state == Varnel::IngameState::Ingame_Revive)
        round->GameOver();  // the revive screen's close button
    else if (state == Varnel::IngameState::Ingame_GameOver || state == Varnel::IngameState::Ingame_CompletedLevel)
        engine.LoadScene("Ingame");
}

}  // namespace game
