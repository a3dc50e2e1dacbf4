#include "game/screens/HomeViewController.h"

#include "content/screens/ScreenLayout.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/ViewManager.h"

namespace Varnel {

void HomeViewController::OnShow() {
    ViewManager& views = *ViewManager::Instance;
    views.ScaleRect(*gameNameTrans, {0, 0}, glm::vec2(kGameNameScale), 1);
    views.ScaleRect(*playBtnTrans, {0, 0}, glm::vec2(kPlayBtnScale), 0.5f);
}

void HomeViewController::PlayBtn() {
    ViewManager& views = *ViewManager::Instance;
    views.PlayClickButtonSound();
    views.LoadScene("Ingame", 0.3f);
}

HomeViewController& HomeViewController::Build(engine::ui::RectTransform& view) {
    const content::screens::BuiltScreen screen = content::screens::BuildScreen("content/screens/home.json", view);
    auto& home = view.gameObject().AddComponent<HomeViewController>();
    home.gameNameTrans = screen.Rect("gameNameTrans");
    home.playBtnTrans = screen.Rect("playBtnTrans");
    screen.Button("playBtnTrans").AddListener([&home] { home.PlayBtn(); });
    return home;
}

void HomeViewController::OnCreate() {
    ExposeScale("gameNameTrans", *gameNameTrans);
    ExposeScale("playBtnTrans", *playBtnTrans);
    Expose("PlayBtn", *playBtnTrans->gameObject().GetComponent<engine::ui::Button>());
}

void HomeViewController::OnDisable() {
    if (playBtnTrans) playBtnTrans->transform().SetLocalScale(glm::vec3(0.0f));
}

}  // namespace Varnel
