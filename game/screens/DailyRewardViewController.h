#pragma once
#include "engine/core/Object.h"
#include "game/progression/DailyRewardManager.h"
#include "game/screens/ViewController.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Varnel {

class HomeViewController;

// One day's tile of the daily gift panel; its first child is its highlight.
class DailyRewardItemController : public engine::Component {
public:
    engine::Ref<engine::ui::Text> rewardDayTxt;
    engine::Ref<engine::ui::Text> rewardedCoinTxt;
    engine::Ref<engine::GameObject> claimedPanel;
    Varnel::DayItem dayItem = Varnel::DayItem::DAY_1;
    int rewardedCoins = 0;

    std::string IS_CLAIMED_PPK() const { return "CLAIMED_" + DayItemName(dayItem); }
    std::string SAVED_DAY_TIME_PPK() const { return "TIME_" + DayItemName(dayItem); }
    bool IsClaimed() const;

    void SetValues(Varnel::DayItem day, int coins);
    void SetDayTimeValue();
    void SetClaimReward();
    void ResetValues();
    // Seconds before the day can be claimed; a damaged time string counts as claimable now and
    // is rewritten so.
    double TimeRemains();
    engine::GameObject* Highlight() const;

    // "year:month:day:hour:minute:second" of the local time, without leading zeros.
    static std::string FormatDayTime(double unixSeconds);
    static std::optional<double> ParseDayTime(const std::string& text);
};

// The daily gift panel the home screen's reward button opens.
class DailyRewardViewController : public ViewController {
public:
    engine::Ref<engine::ui::RectTransform> dailyRewardPanelTrans;
    engine::Ref<engine::GameObject> blackPanel;
    engine::Ref<engine::ui::Text> nextRewardCoinTxt;
    engine::Ref<engine::ui::Button> claimBtn;
    engine::Ref<engine::ui::Text> claimTxt;
    engine::Ref<engine::GameObject> freeCoinsBtn;
    std::vector<engine::Ref<DailyRewardItemController>> dailyRewardItemControls;
    double timeRemains = 0;
    int currentIndex = -1;

    bool IsRewardAvailable() const { return isRewardAvailable_; }

    void OnShow() override;
    void ClaimBtn();
    void FreeCoinsBtn();
    void CloseBtn();

    // The panel from content/screens/daily.json under the home view, one tile per configured
    // day; inactive until the reward button opens it.
    static DailyRewardViewController& Build(engine::ui::RectTransform& parent, HomeViewController& home,
                                            const std::vector<DailyRewardItem>& days);

    const char* ClassName() const override { return "DailyRewardViewController"; }
    void OnCreate() override;
    void OnUpdate() override;

private:
    void SetWarning(bool shown);

    engine::Ref<HomeViewController> home_;
    std::vector<DailyRewardItem> days_;
    std::vector<std::pair<std::string, engine::Ref<engine::ui::Button>>> buttons_;
    bool isRewardAvailable_ = false;
};

}  // namespace Varnel
