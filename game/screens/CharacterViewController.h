#pragma once
#include "engine/core/Object.h"
#include "game/screens/ViewController.h"

namespace engine::ui {
class Button;
class RectTransform;
}

namespace Varnel {

// The skin screen: for now its two bars and the back button.
class CharacterViewController : public ViewController {
public:
    engine::Ref<engine::ui::RectTransform> topBarTrans;
    engine::Ref<engine::ui::RectTransform> bottomBarTrans;

    void BackBtn();

    // The view built from content/screens/character.json on its (inactive) object.
    static CharacterViewController& Build(engine::ui::RectTransform& view);

    const char* ClassName() const override { return "CharacterViewController"; }
    void OnCreate() override;

private:
    engine::Ref<engine::ui::Button> backBtn_;
};

}  // namespace Varnel
