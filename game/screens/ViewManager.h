#pragma once
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/Picture.h"
#include "engine/ui/ExposedView.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine
namespace ads { class OxanAdsManager; }

namespace Varnel {

class CharacterViewController;
class HomeViewController;
class IngameViewController;
class LoadingViewController;

// The persistent screen layer: the four scene views on one canvas, the no-ads tip and the
// toolkit every screen uses. The first one stays for the whole run; a later copy destroys
// itself at once and does nothing else.
//
//   ViewManager& views = *ViewManager::Instance;
//   views.MoveRect(rect, rect.anchoredPosition, {0, -70}, 0.5f);  // eased, never cancelled
//   views.ScaleRect(rect, {0, 0}, {1, 1}, 0.5f);                  // depth scale 0
//   views.PlayClickButtonSound();                                  // first in every handler
//   views.LoadScene("Ingame", 0.3f);                               // always through "Loading"
//   ads.ShowRewardAd(success, [] { ViewManager::Instance->ShowNoAds(); });
class ViewManager : public engine::ui::ExposedView {
public:
    static engine::Ref<ViewManager> Instance;

    engine::Ref<Varnel::HomeViewController> homeViewControl;
    engine::Ref<Varnel::LoadingViewController> loadingViewControl;
    engine::Ref<Varnel::IngameViewController> ingameViewControl;
    engine::Ref<Varnel::CharacterViewController> characterViewControl;
    engine::Ref<engine::ui::RectTransform> tipNoAds;
    engine::Ref<engine::Component> luckyDraw;  // the wheel on this layer, once it exists
    ads::OxanAdsManager* glads = nullptr;
    engine::Ref<engine::GameObject> coverBG;
    engine::Ref<engine::GameObject> carUIShow;
    engine::PicturePtr bgSprite;
    int bgIndx = 1;
    bool isShow = false;

    Varnel::HomeViewController* HomeViewController() const { return homeViewControl.Get(); }
    Varnel::LoadingViewController* LoadingViewController() const { return loadingViewControl.Get(); }
    Varnel::IngameViewController* IngameViewController() const { return ingameViewControl.Get(); }
    Varnel::CharacterViewController* CharacterViewController() const { return characterViewControl.Get(); }

    void MoveRect(engine::ui::RectTransform& rect, glm::vec2 startPos, glm::vec2 endPos, float movingTime);
    void ScaleRect(engine::ui::RectTransform& rect, glm::vec2 startScale, glm::vec2 endScale, float scalingTime);
    engine::Routine CRFadingImage(engine::Ref<engine::ui::Image> image, float startAlpha, float endAlpha, float fadingTime);
    void LoadScene(const std::string& sceneName, float delay);
    void OnLoadingSceneDone(const std::string& sceneName);
    void PlayClickButtonSound();
    void ShowNoAds();
    // The background colour of the chosen background number (alpha always 255).
    engine::Color32 GetColor() const;

    // Builds the persistent screen layer with its four views and the tip (content/screens).
    static ViewManager& CreateObject();

    // Lends its decorations and the tip to the driver's view; not a view itself.
    const char* ClassName() const override { return "ViewManager"; }
    bool IsView() const override { return false; }
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine CRMovingRect(engine::Ref<engine::ui::RectTransform> rect, glm::vec2 startPos, glm::vec2 endPos,
                                 float movingTime);
    engine::Routine CRScalingRect(engine::Ref<engine::ui::RectTransform> rect, glm::vec2 startScale,
                                  glm::vec2 endScale, float scalingTime);
    engine::Routine CRLoadingScene(std::string sceneName, float delay);
    engine::Routine Back();
};

}  // namespace Varnel
