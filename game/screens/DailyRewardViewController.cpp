#include "game/screens/DailyRewardViewController.h"

#include "content/screens/ScreenLayout.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Script.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/RewardCoinManager.h"
#include "game/screens/HomeViewController.h"
#include "game/screens/ViewManager.h"
#include "game/services/AdManager.h"
#include "game/services/ServicesManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace Varnel {
namespace {

constexpr float kTileWidth = 104, kTileHeight = 130, kTileGapX = 12, kTileGapY = 12;
constexpr int kColumns = 4;
constexpr double kDaySeconds = 24 * 60 * 60;

double Now() { return engine::Engine::Get().clock().Now(); }

}  // namespace

std::string DailyRewardItemController::FormatDayTime(double unixSeconds) {
    const engine::LocalTime t = engine::Clock::ToLocal(unixSeconds);
    return std::to_string(t.year) + ":" + std::to_string(t.month) + ":" + std::to_string(t.day) + ":" + std::to_string(t.hour) +
           ":" + std::to_string(t.minute) + ":" + std::to_string(t.second);
}

std::optional<double> DailyRewardItemController::ParseDayTime(const std::string& text) {
    int fields[6];
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 6; ++i) {
        if (at == end || *at < '0' || *at > '9') return std::nullopt;
        const auto [next, ec] = std::from_chars(at, end, fields[i]);
        if (ec != std::errc()) return std::nullopt;
        at = next;
        if (i < 5) {
            if (at == end || *at != ':') return std::nullopt;
            ++at;
        }
    }
    if (at != end) return std::nullopt;
    const engine::LocalTime t{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
    // The same checks as an ISO text: a real date and a time of day.
    if (!engine::Clock::ParseIso(engine::Clock::FormatIso(t)) || t.year > 9999) return std::nullopt;
    return engine::Clock::FromLocal(t);
}

bool DailyRewardItemController::IsClaimed() const { return engine::PlayerPrefs::GetInt(IS_CLAIMED_PPK(), 0) == 1; }

void DailyRewardItemController::SetValues(Varnel::DayItem day, int coins) {
    dayItem = day;
    rewardedCoins = coins;
    rewardDayTxt->SetText("DAY " + std::to_string(int(day) + 1));
    rewardedCoinTxt->SetText(std::to_string(coins));
    claimedPanel->SetActive(IsClaimed());
    if (day == Varnel::DayItem::DAY_1 && engine::PlayerPrefs::GetString(SAVED_DAY_TIME_PPK()).empty()) SetDayTimeValue();
}

void DailyRewardItemController::SetDayTimeValue() { engine::PlayerPrefs::SetString(SAVED_DAY_TIME_PPK(), FormatDayTime(Now())); }

void DailyRewardItemController::SetClaimReward() {
    engine::PlayerPrefs::SetInt(IS_CLAIMED_PPK(), 1);
    claimedPanel->SetActive(true);
}

void DailyRewardItemController::ResetValues() {
    engine::PlayerPrefs::SetInt(IS_CLAIMED_PPK(), 0);
    claimedPanel->SetActive(false);
}

double DailyRewardItemController::TimeRemains() {
    const std::string stored = engine::PlayerPrefs::GetString(SAVED_DAY_TIME_PPK());
    const std::optional<double> from = ParseDayTime(stored);
    if (!from) {
        // Unreadable: the day waits no longer, and the string says so from now on.
        const std::string mended = FormatDayTime(Now() - kDaySeconds);
        engine::Log("daily reward: {} held '{}', not a time; the day is claimable now ({})", SAVED_DAY_TIME_PPK(), stored, mended);
        engine::PlayerPrefs::SetString(SAVED_DAY_TIME_PPK(), mended);
        return 0;
    }
    if (dayItem == Varnel::DayItem::DAY_1) return 0;
    const double left = kDaySeconds - (Now() - *from);
    return left > 0 ? left : 0;
}

engine::GameObject* DailyRewardItemController::Highlight() const {
    const auto& children = transform().Children();
    return children.empty() ? nullptr : &children.front()->gameObject();
}

void DailyRewardViewController::OnShow() {
    ViewManager& views = *ViewManager::Instance;
    blackPanel->SetActive(true);
    const glm::vec2 at = dailyRewardPanelTrans->anchoredPosition;
    views.MoveRect(*dailyRewardPanelTrans, at, {0, at.y}, 0.5f);
    for (size_t i = 0; i < dailyRewardItemControls.size(); ++i)
        if (!dailyRewardItemControls[i]->IsClaimed()) {
            currentIndex = int(i);
            break;
        }
    AdManager* ads = ServicesManager::Instance ? ServicesManager::Instance->AdManager() : nullptr;
    freeCoinsBtn->SetActive(ads && ads->IsRewardedVideoAdReady());
}

void DailyRewardViewController::SetWarning(bool shown) {
    if (home_ && home_->warning) home_->warning->SetActive(shown);
}

void DailyRewardViewController::OnUpdate() {
    if (currentIndex < 0 || currentIndex >= int(dailyRewardItemControls.size())) return;
    DailyRewardItemController& tile = *dailyRewardItemControls[size_t(currentIndex)];
    timeRemains = tile.TimeRemains();
    nextRewardCoinTxt->SetText(std::to_string(days_[size_t(currentIndex)].RewardedCoins));
    isRewardAvailable_ = timeRemains <= 0;
    claimBtn->interactable = isRewardAvailable_;
    claimTxt->SetText(isRewardAvailable_ ? "CLAIM" : Utilities::SecondsToTimeFormat(timeRemains));
    if (engine::GameObject* highlight = tile.Highlight()) highlight->SetActive(isRewardAvailable_);
    SetWarning(isRewardAvailable_);
}

void DailyRewardViewController::ClaimBtn() {
    ViewManager::Instance->PlayClickButtonSound();
    if (currentIndex < 0 || currentIndex >= int(dailyRewardItemControls.size())) return;
    DailyRewardItemController& tile = *dailyRewardItemControls[size_t(currentIndex)];
    if (RewardCoinManager* coins = ServicesManager::Instance ? ServicesManager::Instance->RewardCoinManager() : nullptr)
        coins->RewardTotalCoins(days_[size_t(currentIndex)].RewardedCoins + 1, 0.2f);
    tile.SetClaimReward();
    if (engine::GameObject* highlight = tile.Highlight()) highlight->SetActive(false);
    if (currentIndex == int(dailyRewardItemControls.size()) - 1) {
        for (const auto& each : dailyRewardItemControls) each->ResetValues();
        currentIndex = 0;
    } else {
        ++currentIndex;
    }
    dailyRewardItemControls[size_t(currentIndex)]->SetDayTimeValue();
    nextRewardCoinTxt->SetText(std::to_string(days_[size_t(currentIndex)].RewardedCoins));
}

void DailyRewardViewController::FreeCoinsBtn() {
    ViewManager::Instance->PlayClickButtonSound();
    freeCoinsBtn->SetActive(false);
    // The template ad manager as configured here shows and credits nothing.
    if (AdManager* ads = ServicesManager::Instance ? ServicesManager::Instance->AdManager() : nullptr) ads->ShowRewardedVideoAd();
}

void DailyRewardViewController::CloseBtn() {
    ViewManager::Instance->PlayClickButtonSound();
    dailyRewardPanelTrans->anchoredPosition.x = 700;
    if (home_) home_->OnSubViewClose();
    blackPanel->SetActive(false);
    gameObject().SetActive(false);
}

void DailyRewardViewController::OnCreate() {
    for (size_t i = 0; i < dailyRewardItemControls.size() && i < days_.size(); ++i)
        dailyRewardItemControls[i]->SetValues(days_[i].DayItem, days_[i].RewardedCoins);
    Expose("claimTxt", *claimTxt);
    Expose("nextRewardCoinTxt", *nextRewardCoinTxt);
    for (auto& [name, button] : buttons_) Expose(name, *button);
    ExposeObject("blackPanel", *blackPanel);
    ExposeObject("freeCoinsBtn", *freeCoinsBtn);
}

DailyRewardViewController& DailyRewardViewController::Build(engine::ui::RectTransform& parent, HomeViewController& home,
                                                            const std::vector<DailyRewardItem>& days) {
    const content::screens::BuiltScreen screen = content::screens::BuildScreen("content/screens/daily.json", parent);
    auto& panel = screen.Object("dailyRewardPanel").AddComponent<DailyRewardViewController>();
    panel.home_ = home;
    panel.days_ = days;
    panel.dailyRewardPanelTrans = screen.Rect("dailyRewardPanelTrans");
    panel.blackPanel = screen.Object("blackPanel");
    panel.nextRewardCoinTxt = screen.Text("nextRewardCoinTxt");
    panel.claimBtn = screen.Button("claimBtn");
    panel.claimTxt = screen.Text("claimTxt");
    panel.freeCoinsBtn = screen.Object("freeCoinsBtn");
    const std::pair<const char*, void (DailyRewardViewController::*)()> handlers[] = {
        {"claimBtn", &DailyRewardViewController::ClaimBtn},
        {"freeCoinsBtn", &DailyRewardViewController::FreeCoinsBtn},
        {"CloseBtn", &DailyRewardViewController::CloseBtn}};
    for (const auto& [name, call] : handlers) {
        engine::ui::Button& button = screen.Button(name);
        button.AddListener([&panel, call = call] { (panel.*call)(); });
        panel.buttons_.emplace_back(name, button);
    }
    engine::ui::RectTransform& area = screen.Rect("tilesArea");
    const auto& layout = content::screens::ShippedLayout("content/screens/daily_item.json");
    for (size_t i = 0; i < days.size(); ++i) {
        const content::screens::BuiltScreen item = content::screens::BuildScreen(layout, area);
        engine::ui::RectTransform& rect = item.Rect("tile");
        const int row = int(i) / kColumns, column = int(i) % kColumns;
        const int inRow = std::min<int>(kColumns, int(days.size()) - row * kColumns);
        const float rowWidth = float(inRow) * kTileWidth + float(inRow - 1) * kTileGapX;
        const float areaWidth = float(kColumns) * kTileWidth + float(kColumns - 1) * kTileGapX;
        rect.anchoredPosition = {(areaWidth - rowWidth) / 2 + float(column) * (kTileWidth + kTileGapX),
                                 -float(row) * (kTileHeight + kTileGapY)};
        auto& tile = rect.gameObject().AddComponent<DailyRewardItemController>();
        tile.rewardDayTxt = item.Text("rewardDayTxt");
        tile.rewardedCoinTxt = item.Text("rewardedCoinTxt");
        tile.claimedPanel = item.Object("claimedPanel");
        panel.dailyRewardItemControls.push_back(tile);
    }
    engine::ScriptRunner::SetStateField("daily", [ref = engine::Ref<DailyRewardViewController>(panel)] {
        if (!ref) return nlohmann::json();
        nlohmann::json claimed = nlohmann::json::array();
        for (const auto& tile : ref->dailyRewardItemControls)
            if (tile->IsClaimed()) claimed.push_back(int(tile->dayItem) + 1);
        return nlohmann::json{{"currentIndex", ref->currentIndex},
                              {"timeRemains", ref->timeRemains},
                              {"IsRewardAvailable", ref->IsRewardAvailable()},
                              {"claimed", claimed},
                              {"shown", ref->gameObject().ActiveInHierarchy()}};
    });
    return panel;
}

}  // namespace Varnel
