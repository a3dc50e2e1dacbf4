#include "ads/driver/AdsDriver.h"

#include "ads/front/OxanAdsManager.h"
#include "ads/networks/SimulatedNetwork.h"
#include "ads/testads/TestAdScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Script.h"

#include <nlohmann/json.hpp>

namespace ads {
namespace {
OxanAdsManager& Front() {
    if (!OxanAdsManager::Instance) throw engine::ScriptError("the ads front has not been started");
    return *OxanAdsManager::Instance;
}

void Request(const std::string& what) {
    OxanAdsManager& front = Front();
    if (what == "rewarded") {
        front.ShowRewardAd(
            [] {
                ++DriverCounts().success;
                engine::Log("ad driver: success callback");
            },
            [] {
                ++DriverCounts().noAds;
                engine::Log("ad driver: no-ads callback");
            });
    } else if (what == "interstitial") {
        front.ShowInterstitialAd();
    } else if (what == "banner") {
        front.ShowBannerAd();
    } else if (what == "hide") {
        front.HideBannerAd();
    } else {
        throw engine::ScriptError("usage: ad request rewarded|interstitial|banner|hide");
    }
}

// Answers the ad on screen, then runs frames until what that set off has reached the workers
// and their callbacks, so the next line sees it.
void Answer(engine::ScriptContext& ctx, const std::string& what) {
    TestAdScreen& screen = TestAdScreen::Get();
    const bool answered = what == "finish" ? screen.Finish() : what == "close" ? screen.Close() : screen.Click();
    if (!answered) throw engine::ScriptError("no test ad is on screen");
    constexpr int kFrameBound = 600;
    for (int frame = 0; frame < kFrameBound; ++frame) {
        ctx.step();
        if (sim::SimulatedNetworks::Quiet() && engine::Engine::Get().mainThread().Pending() == 0) return;
    }
}

template <class Manager>
bool AnyLoading(const Manager* manager) {
    if (!manager) return false;
    for (AdsPlatform platform : kAdsPlatforms)
        if (auto* worker = manager->GetWorker(platform); worker && worker->GetWorkState() == WorkState::Loading)
            return true;
    return false;
}

// Started means the managers are built and no worker is still loading its first ad, so a
// request right after it finds what the networks had to offer. The polling workers answer
// LoadFail while they load, so their loads count as done only once the networks have answered
// every request and the answers have reached the main thread.
bool StartedAndLoaded() {
    const OxanAdsManager* front = OxanAdsManager::Instance;
    return front && front->Started() && !AnyLoading(front->Banners()) && !AnyLoading(front->Interstitials()) &&
           !AnyLoading(front->Rewards()) && sim::SimulatedNetworks::Idle() &&
           engine::Engine::Get().mainThread().Pending() == 0;
}

void WaitStarted(engine::ScriptContext& ctx, double seconds) {
    const double until = engine::Engine::Get().time().time + seconds;
    while (!StartedAndLoaded()) {
        if (engine::Engine::Get().time().time >= until)
            throw engine::ScriptError("the ad networks did not start within " + std::to_string(seconds) + " s");
        ctx.step();
    }
}

template <class Manager>
nlohmann::json WorkerStates(Manager* manager) {
    nlohmann::json states = nlohmann::json::object();
    if (!manager) return states;
    for (AdsPlatform platform : kAdsPlatforms)
        if (auto* worker = manager->GetWorker(platform))
            states[std::string(ToString(platform))] = std::string(ToString(worker->GetWorkState()));
    return states;
}

nlohmann::json State() {
    const OxanAdsManager* front = OxanAdsManager::Instance;
    nlohmann::json state;
    state["started"] = front && front->Started();
    state["workers"] = {{"banner", WorkerStates(front ? front->Banners() : nullptr)},
                        {"interstitial", WorkerStates(front ? front->Interstitials() : nullptr)},
                        {"rewarded", WorkerStates(front ? front->Rewards() : nullptr)}};
    const TestAdScreen& screen = TestAdScreen::Get();
    if (auto showing = screen.FullScreen())
        state["showing"] = {{"network", ToString(showing->network)}, {"kind", ToString(showing->kind)}};
    else
        state["showing"] = nullptr;
    if (auto banner = screen.Banner()) state["banner"] = ToString(*banner);
    else state["banner"] = nullptr;
    const AdsDriverCounts& counts = DriverCounts();
    state["shows"] = screen.Shows();
    state["rewards"] = screen.Rewards();
    state["success"] = counts.success;
    state["noAds"] = counts.noAds;
    return state;
}
}  // namespace

AdsDriverCounts& DriverCounts() {
    static AdsDriverCounts counts;
    return counts;
}

void RegisterAdsDriver(engine::Engine& engine) {
    engine::ScriptRunner::Register("ad", [](engine::ScriptContext& ctx, const std::vector<std::string>& args) {
        if (args.size() == 2 && args[0] == "request") return Request(args[1]);
        if (args.size() == 1 && (args[0] == "finish" || args[0] == "close" || args[0] == "click"))
            return Answer(ctx, args[0]);
        if (!args.empty() && args[0] == "wait-started" && args.size() <= 2)
            return WaitStarted(ctx, args.size() == 2 ? engine::ScriptRunner::Number(args[1]) : 30.0);
        throw engine::ScriptError(
            "usage: ad request rewarded|interstitial|banner|hide | ad finish|close|click | ad wait-started [SECONDS]");
    });
    engine::ScriptRunner::SetStateField("ads", State);
    // A full-screen ad counts down on real time and, as a phone pauses an app it covers, holds
    // the game's clock still from the next frame until it closes.
    engine.AddSystem(engine::Phase::LateUpdate,
                     [] { TestAdScreen::Get().Tick(engine::Engine::Get().time().unscaledDeltaTime); });
    engine.AddSystem(engine::Phase::EndOfFrame, [paused = false, scale = 1.0f]() mutable {
        engine::Engine& e = engine::Engine::Get();
        const bool covered = TestAdScreen::Get().FullScreen().has_value();
        if (covered == paused) return;
        paused = covered;
        if (covered) scale = e.time().timeScale;
        e.SetTimeScale(covered ? 0.0f : scale);
    });
}

}  // namespace ads
