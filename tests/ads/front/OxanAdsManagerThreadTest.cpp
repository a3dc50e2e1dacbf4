#include "tests/ads/FakeNetworks.h"

#include "ads/front/OxanAdsManager.h"
#include "ads/mediation/MainThreadRelay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace ads::testing {
namespace {

// Raised from the test's network threads; a worker built like the adapters: every SDK event
// is relayed to the main thread before it touches the worker.
struct ThreadCheck {
    std::thread::id main = std::this_thread::get_id();
    std::atomic<int> offMain{0};
    void Here() {
        if (std::this_thread::get_id() != main) ++offMain;
    }
};

class RelayedReward : public RewardWorkerBase {
public:
    explicit RelayedReward(ThreadCheck& check) : check_(check) {
        loaded = relay_.Bind([this] {
            check_.Here();
            workState = WorkState::LoadSuccess;
        });
        closed = relay_.Bind([this] {
            check_.Here();
            workState = WorkState::Loading;
            Invoke(rewardAdsSuccessCallback);
        });
    }
    void ShowAd(AdCallback success, AdCallback) override {
        check_.Here();
        rewardAdsSuccessCallback = std::move(success);
    }
    std::function<void()> loaded;  // callable from any thread
    std::function<void()> closed;

private:
    ThreadCheck& check_;
    MainThreadRelay relay_;
};

// However the test ends, its threads are stopped and joined and the networks unbound before the
// engine and the workers they call into go away.
struct ThreadsAndNetworks {
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    ~ThreadsAndNetworks() {
        stop = true;
        for (auto& t : threads)
            if (t.joinable()) t.join();
        NetworkRegistry::Clear();
    }
};

TEST(AdsThreadTest, EventsFloodedFromSeveralThreadsChangeStateOnlyOnTheMainThread) {
    engine::Engine engine;
    ThreadCheck check;
    std::mutex workersMutex;
    std::vector<RelayedReward*> workers;
    std::vector<std::function<void(const NetworkStartResult&)>> starts;
    constexpr int kFlooders = 4;
    std::atomic<int> frames{0};
    std::atomic<int> finished{0};
    ThreadsAndNetworks running;  // after everything its threads and bindings use
    for (AdsPlatform platform : {AdsPlatform::Google, AdsPlatform::IronSource, AdsPlatform::Pangle}) {
        NetworkBinding binding;
        binding.start = [&](const std::string&, std::function<void(const NetworkStartResult&)> done) {
            starts.push_back(std::move(done));
        };
        binding.reward = [&](const std::string&, FacebookRewardHandler*) {
            auto worker = std::make_unique<RelayedReward>(check);
            std::lock_guard lock(workersMutex);
            workers.push_back(worker.get());
            return std::unique_ptr<RewardWorkerBase>(std::move(worker));
        };
        NetworkRegistry::Bind(platform, std::move(binding));
    }
    ConfigFile config(Networks({{AdsPlatform::Google, 2}, {AdsPlatform::IronSource, 1}, {AdsPlatform::Pangle, 1}}));
    auto& front = engine::GameObject::Create("OxanAdsManager").AddComponent<OxanAdsManager>();
    front.InitAll();
    ASSERT_EQ(starts.size(), 3u);

    // The three start-up reports race each other from their own threads.
    {
        std::vector<std::thread> reporters;
        for (auto& start : starts) reporters.emplace_back([&start] { start({}); });
        for (auto& t : reporters) t.join();
    }
    EXPECT_FALSE(front.Started());
    engine.Frame(1 / 60.f);
    ASSERT_TRUE(front.Started());
    ASSERT_EQ(workers.size(), 3u);

    // The flood pauses now and then until the main thread has run a frame, so requests and
    // drains overlap it however the threads are scheduled.
    for (int t = 0; t < kFlooders; ++t)
        running.threads.emplace_back([&, t] {
            std::mt19937 rng(t);
            for (int i = 0; i < 3000 && !running.stop; ++i) {
                if (i % 100 == 0)
                    for (const int seen = frames; frames == seen && !running.stop;) std::this_thread::yield();
                RelayedReward* w = workers[rng() % workers.size()];
                (rng() % 3 ? w->loaded : w->closed)();
            }
            ++finished;
        });

    std::vector<int> successPerRequest;
    int noAds = 0;
    auto request = [&] {
        const size_t id = successPerRequest.size();
        successPerRequest.push_back(0);
        front.ShowRewardAd([&, id] { check.Here(); ++successPerRequest[id]; }, [&] { check.Here(); ++noAds; });
    };
    while (finished < kFlooders) {
        request();
        engine.Frame(1 / 60.f);
        ++frames;
    }
    for (RelayedReward* w : workers) w->closed();
    engine.Frame(1 / 60.f);

    EXPECT_EQ(check.offMain.load(), 0);
    int successes = 0;
    for (int n : successPerRequest) {
        EXPECT_LE(n, 1);
        successes += n;
    }
    EXPECT_LE(successes + noAds, int(successPerRequest.size()));
    EXPECT_GT(successes, 0);
    engine::GameObject::Destroy(&front.gameObject());
    engine.Frame(1 / 60.f);
}

}  // namespace
}  // namespace ads::testing
