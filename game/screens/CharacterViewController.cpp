#include "game/screens/CharacterViewController.h"

#include "content/screens/ScreenLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/CharacterContainer.h"
#include "game/progression/CharacterInforController.h"
#include "game/screens/CharacterManager.h"
#include "game/screens/ViewManager.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"

#include <string>

namespace Varnel {

namespace {
constexpr float kTopBarRest = 150, kBottomBarRest = -250;

int TotalCoins() {
    ServicesManager* services = ServicesManager::Instance.Get();
    return services && services->coinManager ? services->coinManager->TotalCoins() : 0;
}

int SelectedIndex() {
    ServicesManager* services = ServicesManager::Instance.Get();
    return services && services->characterContainer ? services->characterContainer->SelectedCharacterIndex() : 0;
}
}  // namespace

void CharacterViewController::OnShow() {
    ViewManager& views = *ViewManager::Instance;
    for (engine::ui::RectTransform* bar : {topBarTrans.Get(), bottomBarTrans.Get()})
        if (bar) views.MoveRect(*bar, bar->anchoredPosition, {bar->anchoredPosition.x, 0.0f}, 0.5f);
    if (!characterManager) characterManager = engine::Engine::Get().FindObjectOfType<CharacterManager>();
}

void CharacterViewController::OnDisable() {
    if (topBarTrans) topBarTrans->anchoredPosition.y = kTopBarRest;
    if (bottomBarTrans) bottomBarTrans->anchoredPosition.y = kBottomBarRest;
}

void CharacterViewController::OnUpdate() {
    if (totalCoinsTxt) totalCoinsTxt->SetText(std::to_string(TotalCoins()));
}

void CharacterViewController::UpdateUI(CharacterInforController& skin) {
    currentCharacterInforController = skin;
    const bool locked = !skin.IsUnlocked();
    // The skin worn is the one at the stored index (by position in the list, not by its name).
    const bool selected = !locked && skin.SequenceNumber() == SelectedIndex();
    unlockBtn->gameObject().SetActive(locked);
    selectBtn->gameObject().SetActive(!locked && !selected);
    hadSelectBtn->SetActive(selected);
    if (locked) {
        characterPriceTxt->SetText(std::to_string(skin.characterPrice));
        unlockBtn->interactable = TotalCoins() >= skin.characterPrice;
    }
}

void CharacterViewController::UnlockBtn() {
    if (!currentCharacterInforController) return;
    currentCharacterInforController->Unlock();
    UpdateUI(*currentCharacterInforController);
}

void CharacterViewController::SelectBtn() {
    ViewManager::Instance->PlayClickButtonSound();
    ServicesManager* services = ServicesManager::Instance.Get();
    if (currentCharacterInforController && services && services->characterContainer)
        services->characterContainer->SetSelectedSkinIndex(currentCharacterInforController->SequenceNumber());
    BackBtn();
}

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
    character.totalCoinsTxt = screen.Text("totalCoinsTxt");
    character.characterPriceTxt = screen.Text("characterPriceTxt");
    character.hadSelectBtn = screen.Object("hadSelectBtn");
    engine::ui::Button& unlock = screen.Button("UnlockBtn");
    unlock.AddListener([&character] { character.UnlockBtn(); });
    character.unlockBtn = unlock;
    engine::ui::Button& select = screen.Button("SelectBtn");
    select.AddListener([&character] { character.SelectBtn(); });
    character.selectBtn = select;
    engine::ui::Button& back = screen.Button("BackBtn");
    back.AddListener([&character] { character.BackBtn(); });
    character.backBtn_ = back;
    return character;
}

void CharacterViewController::OnCreate() {
    Expose("totalCoinsTxt", *totalCoinsTxt);
    Expose("characterPriceTxt", *characterPriceTxt);
    Expose("UnlockBtn", *unlockBtn);
    Expose("SelectBtn", *selectBtn);
    Expose("BackBtn", *backBtn_);
    ExposeObject("hadSelectBtn", *hadSelectBtn);
}

}  // namespace Varnel
