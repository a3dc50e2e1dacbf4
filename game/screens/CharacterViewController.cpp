#include "game/screens/CharacterViewController.h"

#include "content/screens/ScreenLayout.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/ViewManager.h"

namespace Varnel {

void CharacterViewController::BackBtn() {
    ViewManager& views = *ViewManager::Instance;
    views.PlayClickButtonSound();
    views.LoadScene("Home", 0.3f);
}

CharacterViewController& CharacterViewController::Build(engine::ui::RectTransform& view) {
    const content::screens::BuiltScreen screen = content::screens::BuildScreen("content/screens/character.json", view);
    auto& character = view.gameObject().AddComponent<CharacterViewController>();
    character.topBarTrans = screen.Rect("topBarTrans");
    character.bottomBarTrans = screen.Rect("bottomBarTrans");
    engine::ui::Button& back = screen.Button("BackBtn");
    back.AddListener([&character] { character.BackBtn(); });
    character.backBtn_ = back;
    return character;
}

void CharacterViewController::OnCreate() {
    Expose("BackBtn", *backBtn_);
}

}  // namespace Varnel
