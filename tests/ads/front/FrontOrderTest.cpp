/*
 * Checks the order of the front's start-up steps and which action wins when a task is registered
 * twice. For the first, hooks around the networks' start functions, analytics and the deep link
 * source all append to one list through Note. InitAll runs the whole sequence, so hooks must be in
 * place before Start is called.
 */
#include "tests/ads/FakeNetworks.h"

#include "ads/front/OxanAdsManager.h"
#include "ads/front/UmengAnalytics.h"
#include "platform/companion/OxanOnlineGameHelper.h"
#include "platform/companion/ProcessDeepLinkMngr.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ads::testing {
namespace {

using companion::OxanOnlineGameHelper;

class FrontOrderTest : public ::testing::Test {
protected:
    FrontOrderTest() {
        // Note reads the companion's calls from index 0, so the list has to be empty when a test
        // begins.
        OxanOnlineGameHelper::Instance().ClearCalls();
        UmengAnalytics::Reset();
    }
    ~FrontOrderTest() override {
        UmengAnalytics::Reset();
        // The link sources installed by the tests capture the fixture or a test's locals, so the
        // platform's source is put back before those are gone.
        companion::ProcessDeepLinkMngr::UsePlatformAppLinks();
    }

    OxanAdsManager& Start() {
        // The config file must be in force before InitAll reads it, and it stays so after Start
        // returns because the fixture holds it.
        config_.emplace(nlohmann::json::object());
        auto& front = engine::GameObject::Create("OxanAdsManager").AddComponent<OxanAdsManager>();
        front.InitAll();
        return front;
    }
    // Records a step, after the companion calls made since the last one.
    void Note(const std::string& step) {
        // Companion calls have no hook, so they are filled in at the next step. If init and
        // initStatistics were called since the last Note, Note("deep links") appends "companion
        // init", "companion initStatistics" and then "deep links".
        const auto& calls = OxanOnlineGameHelper::Instance().Calls();
        for (; companionSeen_ < calls.size(); ++companionSeen_) steps.push_back("companion " + calls[companionSeen_].method);
        steps.push_back(step);
    }

    engine::Engine engine;
    FakeNetworks networks;
    std::vector<std::string> steps;

private:
    std::optional<ConfigFile> config_;
    size_t companionSeen_ = 0;
};

// The networks start first, Unity Ads ahead of the counted four; then analytics, then the
// companion bridge, and only then are deep links armed, so a launch link finds all three up.
TEST_F(FrontOrderTest, StartUpRunsNetworksAnalyticsCompanionAndDeepLinksInThisOrder) {
    for (AdsPlatform platform : kAdsPlatforms) {
        NetworkBinding binding = *NetworkRegistry::Find(platform);
        // The capture copies the original start function before the assignment replaces it, so the
        // wrapper notes the step and then calls the real one, not itself.
        binding.start = [this, platform, start = binding.start](const std::string& id, auto done) {
            Note(std::string(ToString(platform)));
            start(id, std::move(done));
        };
        NetworkRegistry::Bind(platform, std::move(binding));
    }
    UmengAnalytics::SetStartObserver([this] { Note("Umeng"); });
    // The first function supplies the launch link, and an empty string means there is none. The
    // null second one means no links arrive while the game runs.
    companion::ProcessDeepLinkMngr::UseAppLinks({[this] {
                                                     Note("deep links");
                                                     return std::string();
                                                 },
                                                 nullptr});
    Start();
    // This last step also picks up companion calls made after the deep links were armed; they
    // would appear just before "done" and fail the comparison.
    Note("done");
    const std::vector<std::string> expected = {
        "Unity", "Google", "FaceBook", "IronSource", "Pangle", "Umeng", "companion init", "companion initStatistics",
        "deep links", "done"};
    EXPECT_EQ(steps, expected);
}

// A task registered again opens what it was given last.
TEST_F(FrontOrderTest, DeepLinkTaskRegisteredTwiceOpensTheLatest) {
    std::function<void(const std::string&)> deliver;
    companion::ProcessDeepLinkMngr::UseAppLinks(
        {nullptr, [&](std::function<void(const std::string&)> onLink) -> std::function<void()> {
             // Keeps the front's link handler so the test can send links itself. The returned
             // function is the unsubscribe step, which has nothing to undo here.
             deliver = std::move(onLink);
             return [] {};
         }});
    auto& front = Start();
    std::vector<std::string> opened;
    front.AddDeepLinkTask("spin", [&] { opened.push_back("first"); });
    front.AddDeepLinkTask("spin", [&] { opened.push_back("latest"); });
    ASSERT_TRUE(deliver);
    deliver("plankfall://spin?token=A");
    // A frame passes before the check, so an action put off until the next frame would be seen
    // too.
    engine.Frame(1 / 60.f);
    EXPECT_EQ(opened, std::vector<std::string>{"latest"});
}

}  // namespace
}  // namespace ads::testing
