/*
 * Builds the environment picker, a scrolling row with one entry per table row, and opens and
 * closes it. Build creates the entries, hands each its data and keeps them in items_, through
 * which OnNewScene later reaches them. Buying and selecting are left to the entries, and closing
 * reports back to the home view.
 */
#include "game/screens/EnvironmentViewController.h"

#include "content/Embedded.h"
#include "content/pictures/Pictures.h"
#include "content/round/LookTable.h"
#include "content/screens/ScreenLayout.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/screens/EnvironmentItemController.h"
#include "game/screens/HomeViewController.h"
#include "game/screens/ViewManager.h"
#include "game/services/PrefsKey.h"

#include <algorithm>
#include <stdexcept>

namespace Varnel {
namespace {

constexpr float kEntrySpacing = 260;  // reference pixels between neighbouring entries

}  // namespace

// Loaded on the first call and shared from then on. A missing file is passed to the loader as
// empty text. If the loader refuses the table, its message is thrown, and the next call tries
// again because the static was never set.
const std::vector<content::environments::EnvironmentEntry>& ShippedEnvironments() {
    static const std::vector<content::environments::EnvironmentEntry> table = [] {
        std::vector<content::environments::EnvironmentEntry> out;
        std::string error;
        const std::string_view file = content::environments::kEnvironmentFile;
        if (!content::environments::LoadEnvironmentTable(content::EmbeddedFile(file).value_or(""), file, PrefsKey::kFixedKeys,
                                                          content::environments::SkinNames(), out, error))
            throw std::runtime_error(error);
        return out;
    }();
    return table;
}

// Grows the list from nothing; OnDisable sets the scale back to 0 so that a reopened panel does
// not start at full size.
void EnvironmentViewController::OnShow() { ViewManager::Instance->ScaleRect(*scrollViewTrans, {0, 0}, {1, 1}, 0.75f); }

void EnvironmentViewController::OnNewScene() {
    for (const engine::Ref<EnvironmentItemController>& item : items_)
        if (item) item->OnNewScene();
}

void EnvironmentViewController::CloseBtn() {
    ViewManager::Instance->PlayClickButtonSound();
    // The home view is told while this panel is still active; the panel is switched off last.
    if (home_) home_->OnSubViewClose();
    gameObject().SetActive(false);
}

void EnvironmentViewController::OnCreate() {
    if (closeBtn_) Expose("CloseBtn", *closeBtn_);
    ExposeScale("scrollViewTrans", *scrollViewTrans);
}

void EnvironmentViewController::OnDisable() {
    if (scrollViewTrans) scrollViewTrans->transform().SetLocalScale(glm::vec3(0.0f));
}

// Expects the layout to hold the panel, the scroll view with its content row, and the two band
// markers. The entries come from a second layout, built once per table row into that content row.
EnvironmentViewController& EnvironmentViewController::Build(engine::ui::RectTransform& parent, HomeViewController& home,
                                                            const std::vector<content::environments::EnvironmentEntry>& table) {
    const content::screens::BuiltScreen screen = content::screens::BuildScreen("content/screens/environment.json", parent);
    engine::GameObject& panel = screen.Object("environmentPanel");
    auto& picker = panel.AddComponent<EnvironmentViewController>();
    picker.home_ = home;
    picker.scrollViewTrans = screen.Rect("scrollViewTrans");
    engine::ui::Button& close = screen.Button("CloseBtn");
    // The captured reference names the component, not a local of Build, so it stays valid after
    // the return for as long as the component exists.
    close.AddListener([&picker] { picker.CloseBtn(); });
    picker.closeBtn_ = close;

    engine::ui::RectTransform& row = screen.Rect("scrollContent");
    auto& scroll = picker.scrollViewTrans->gameObject().AddComponent<engine::ui::ScrollView>();
    scroll.content = row;
    scroll.inertia = true;

    const auto& layout = content::screens::ShippedLayout("content/screens/environment_item.json");
    const float viewWidth = picker.scrollViewTrans->sizeDelta.x;
    // Example with a view 800 wide and three entries: they stand at 400, 660 and 920, and the row
    // becomes 800 + 520 = 1320 wide. That leaves 400, half a view, on either side of the outer
    // entries.
    const float first = viewWidth * 0.5f;  // the first entry can stand in the middle, and so can the last
    for (size_t i = 0; i < table.size(); ++i) {
        const content::environments::EnvironmentEntry& entry = table[i];
        const content::screens::BuiltScreen item = content::screens::BuildScreen(layout, row);
        engine::ui::RectTransform& rect = item.Rect("entry");
        rect.anchoredPosition.x = first + kEntrySpacing * float(i);
        // The resting scale outside the band, so entries there do not visibly shrink in the first
        // frames.
        rect.transform().SetLocalScale(glm::vec3(EnvironmentItemController::kOutsideScale));
        auto& c = rect.gameObject().AddComponent<EnvironmentItemController>();
        c.environmentName = entry.environmentName;
        c.unlockPrice = entry.unlockPrice;
        const auto& names = content::round::kSurfaceNames;
        // The position in the name list becomes the enum value, so the list must keep the enum's
        // order. A name that is not in the list would give one past the last position.
        c.pillarSurfaceType = PillarSurfaceType(std::find(names.begin(), names.end(), entry.surface) - names.begin());
        c.lockView = item.Object("lockView");
        c.unlockBtn = item.Button("UnlockBtn");
        c.unlockPriceTxt = item.Text("unlockPriceTxt");
        c.background = content::Pictures::Get(entry.background);
        // Both markers belong to the panel and not to the entry, so all entries measure themselves
        // against the same band.
        c.leftP = screen.Rect("leftP");
        c.rightP = screen.Rect("rightP");
        c.selectBtn = item.Button("SelectBtn");
        item.Image("backgroundImg").sprite = c.background;
        item.Text("titleTxt").SetText(entry.title);
        c.unlockBtn->AddListener([&c] { c.UnlockBtn(); });
        c.selectBtn->AddListener([&c] { c.SelectBtn(); });
        // Kept so that OnNewScene can make each entry decide its lock again.
        picker.items_.push_back(c);
    }
    row.sizeDelta.x = first * 2 + kEntrySpacing * float(table.size() - 1);
    return picker;
}

}  // namespace Varnel
