/*
 * Builds the rewarded-video workers and hands the chosen one the caller's success callback,
 * wrapped by Once. The fail callback stays in this class: it runs before ShowAd returns when no
 * worker can be picked, and the worker gets null in its place.
 */
#include "ads/mediation/RewardWorkerManager.h"

#include <memory>

namespace ads {
namespace {
const MediationTexts kTexts{
    "Zorvik rewardWorkerBase,Platform:{0}, State:{1}",
    "Zorvik Error: rewardWorkers.Count<=0 !",
    "Zorvik Reward successLoadAdsPlatforms.Count:{0},successLoadAdsPlatformsAsWeights0.Count:{1}",
    "Zorvik Error: The rewardWorkerBase is Null!",
    "Zorvik The rewardWorkerBase is Null!",
};

// A network may report completion twice (reward, then close); the caller hears it once.
AdCallback Once(AdCallback callback) {
    if (!callback) return {};
    // Copies of a std::function copy its captures, so the flag is shared to make all copies count
    // as one.
    return [callback = std::move(callback), done = std::make_shared<bool>(false)] {
        if (*done) return;
        *done = true;
        // The flag is already set, so a callback that causes a second completion report is not
        // entered again.
        callback();
    };
}
}  // namespace

RewardWorkerManager::RewardWorkerManager(const AdsDataIDManager& config, FacebookRewardHandler* handler)
    : WorkerManager(config, kTexts) {
    CreateWorkers(config, handler, &NetworkBinding::reward,
                  {{AdsPlatform::Unity, config.UnityRewardID},
                   {AdsPlatform::Google, config.GoogleRewardID},
                   {AdsPlatform::FaceBook, config.FacebookRewardID},
                   {AdsPlatform::Pangle, config.PangleRewardID}});
}

void RewardWorkerManager::ShowAd(AdCallback successCallback, AdCallback failCallback) {
    const Pick pick = DrawForShow();
    // A loaded network with a negative weight is in neither draw list; if it is the only one
    // loaded, this branch runs.
    if (pick.nothingLoaded) Invoke(failCallback);
    if (pick.worker) pick.worker->ShowAd(Once(std::move(successCallback)), nullptr);
}

void RewardWorkerManager::ShowAd(AdsPlatform platform, AdCallback successCallback, AdCallback failCallback) {
    if (RewardWorkerBase* worker = TargetForShow(platform)) worker->ShowAd(Once(std::move(successCallback)), nullptr);
    else Invoke(failCallback);
}

}  // namespace ads
