#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/round/GameEnums.h"

#include <string_view>

namespace engine {
class GameObject;
namespace ui { class Text; }
}  // namespace engine

namespace Varnel {

// Stands in for screens still to come, one tap per step with a message saying what the tap
// does. While a revive is offered, a tap or the revive wait running out declines it (the
// revive screen's close button); once the round has ended, a tap plays the next round and a
// completed level retires the first-run guide (the end-of-round screen).
class RoundStopgap : public engine::Component {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void OnStateChanged(Varnel::IngameState state);
    void Show(std::string_view title, std::string_view hint);
    int ReviveSecondsLeft() const;
    void ShowReviveSecondsLeft();  // the countdown in the title, when its whole seconds change

    engine::Ref<engine::GameObject> message_;
    engine::Ref<engine::ui::Text> title_;
    engine::Ref<engine::ui::Text> hint_;
    engine::Event<Varnel::IngameState>::Id listener_ = 0;
    bool pressedDuringMessage_ = false;  // a press that began before the message does not count
    float reviveLeft_ = 0;
    int reviveSecondsShown_ = -1;
};

}  // namespace Varnel
