#pragma once
#include "engine/core/Object.h"
#include "game/screens/ViewController.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Varnel {

class CharacterInforController;
class CharacterManager;

// The skin screen: the wallet, and for the skin in the middle of the carousel its price and
// unlock button, its select button, or the badge of the skin already worn.
class CharacterViewController : public ViewController {
public:
    engine::Ref<engine::ui::RectTransform> topBarTrans;
    engine::Ref<engine::ui::RectTransform> bottomBarTrans;
    engine::Ref<engine::ui::Text> totalCoinsTxt;
    engine::Ref<engine::ui::Text> characterPriceTxt;
    engine::Ref<engine::ui::Button> selectBtn;
    engine::Ref<engine::ui::Button> unlockBtn;
    engine::Ref<engine::GameObject> hadSelectBtn;
    engine::Ref<Varnel::CharacterManager> characterManager;
    engine::Ref<CharacterInforController> currentCharacterInforController;

    void OnShow() override;
    void UpdateUI(CharacterInforController& skin);
    void UnlockBtn();
    void SelectBtn();
    void BackBtn();

    // The view built from content/screens/character.json on its (inactive) object.
    static CharacterViewController& Build(engine::ui::RectTransform& view);

    const char* ClassName() const override { return "CharacterViewController"; }
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    engine::Ref<engine::ui::Button> backBtn_;
};

}  // namespace Varnel
