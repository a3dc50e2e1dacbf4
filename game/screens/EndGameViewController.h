#pragma once
#include "engine/core/Object.h"
#include "engine/render/Picture.h"
#include "game/screens/ViewController.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Varnel {

// The end-of-round screen: the result, the next level, the round's coins and the wallet, the
// double-coins offer and the ways on (play, skins, home, claim, share). Leaving or claiming
// counts the round's coins into the wallet.
class EndGameViewController : public ViewController {
public:
    static constexpr const char* kLevelToPlayKey = "LEVELTOPLAY";

    engine::Ref<engine::ui::RectTransform> topBarViewTrans;
    engine::Ref<engine::ui::RectTransform> midBarViewTrans;
    engine::Ref<engine::ui::RectTransform> playBtnTrans;
    engine::Ref<engine::ui::RectTransform> shareBtnTrans;
    engine::Ref<engine::ui::Text> nextLevelTxt;
    engine::Ref<engine::ui::Text> totalCoinsTxt;
    engine::Ref<engine::ui::Text> levelResultTxt;
    engine::Ref<engine::ui::Text> collectedCoinsTxt;
    engine::Ref<engine::GameObject> doubleCoinsBtn;
    engine::Ref<engine::GameObject> claimCoinsBtn;
    engine::Ref<engine::ui::Text> AgainOrNextBtnTextHeHeHeHe;
    engine::Ref<engine::GameObject> WinHiaHiaHiaHia;
    engine::Ref<engine::GameObject> FailHiaHiaHiaHia;
    engine::Ref<engine::GameObject> YuHiaHiaHiaHia;
    engine::Ref<engine::GameObject> loseBG, winBG;
    engine::PicturePtr loseBtn, winBtn;

    void OnShow() override;
    void GetDoubleCoinsBtn();
    void ClaimCoinsBtn();
    void PlayBtn();
    void SkinBtn();
    void HomeBtn();
    void NativeShareBtn();

    // The screen built from content/screens/endgame.json on its (inactive) object.
    static EndGameViewController& Build(engine::ui::RectTransform& view);

    const char* ClassName() const override { return "EndGameViewController"; }
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    engine::Routine CRBottomButtons();
    void SettleCoins();
    void SettleAndLoad(const char* sceneName);

    struct Buttons {
        engine::Ref<engine::ui::Button> doubleCoins, claimCoins, play, skin, home, share;
    } buttons_;
    engine::Ref<engine::ui::Image> playBtnImage_;
    int shownTotal_ = -1, shownCollected_ = -1;
};

}  // namespace Varnel
