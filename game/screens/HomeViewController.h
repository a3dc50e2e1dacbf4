#pragma once
#include "engine/core/Object.h"
#include "game/screens/ViewController.h"

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

namespace Varnel {

// The home screen: for now the game title and the play button, which starts a round.
class HomeViewController : public ViewController {
public:
    static constexpr float kGameNameScale = 0.59948f;
    static constexpr float kPlayBtnScale = 0.7f;

    engine::Ref<engine::ui::RectTransform> gameNameTrans;
    engine::Ref<engine::ui::RectTransform> playBtnTrans;

    void OnShow() override;
    void PlayBtn();

    // The view built from content/screens/home.json on its (inactive) object.
    static HomeViewController& Build(engine::ui::RectTransform& view);

    const char* ClassName() const override { return "HomeViewController"; }
    void OnCreate() override;
    void OnDisable() override;
};

}  // namespace Varnel
