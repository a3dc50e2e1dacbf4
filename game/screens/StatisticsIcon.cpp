#include "game/screens/StatisticsIcon.h"

#include "ads/front/OxanAdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Varnel {

void StatisticsIcon::OnCreate() {
    Icon = gameObject().GetComponent<engine::ui::Image>();
    if (Icon) ExposeShown("Icon", *Icon);
}

void StatisticsIcon::OnStart() {
    if (!Icon) return;
    Icon->raycastTarget = false;
    Icon->SetEnabled(false);
    StartRoutine(CRCheckToken());
}

engine::Routine StatisticsIcon::CRCheckToken() {
    co_await engine::Seconds{kCheckDelay};
    // Without the ads front there is no SDK to hold a token.
    if (Icon) Icon->SetEnabled(ads::OxanAdsManager::Instance && ads::OxanAdsManager::Instance->GetHasTokenStatistics());
}

}  // namespace Varnel
