#include "engine/core/GameObject.h"
#include "engine/platform/AppLinks.h"
#include "engine/ui/Image.h"
#include "game/scenes/GameRuntime.h"
#include "game/screens/StatisticsIcon.h"
#include "platform/companion/OxanOnlineGameHelper.h"
#include "tests/game/round/RoundFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace Varnel::test {
namespace {

struct LinkCase {
    const char* name;
    std::optional<float> linkAt;  // seconds after home loaded
    bool shown;
};

class StatisticsIconTest : public RoundFixture, public ::testing::WithParamInterface<LinkCase> {
protected:
    std::unique_ptr<GameRuntime> runtime = RegisterGame(engine);

    engine::ui::Image& Icon() { return *engine.FindObjectOfType<StatisticsIcon>()->Icon; }
};

// The icon checks once, 2 s after it starts: a token delivered by link before then shows it,
// one delivered after leaves it hidden for as long as the run lasts.
TEST_P(StatisticsIconTest, ShowsOnlyWhenTheTokenArrivedBeforeItsCheck) {
    const LinkCase& c = GetParam();
    engine.LoadScene("Home");
    Frame(2);
    ASSERT_TRUE(engine.FindObjectOfType<StatisticsIcon>());
    EXPECT_FALSE(Icon().Enabled());
    EXPECT_FALSE(Icon().raycastTarget);
    float at = 0;
    if (c.linkAt) {
        Seconds(*c.linkAt);
        at = *c.linkAt;
        engine::Engine::Get().appLinks().Raise("plankfall://spin?token=T");
        Frame(1);
        ASSERT_TRUE(companion::OxanOnlineGameHelper::Instance().GetHasToken());
        if (at < StatisticsIcon::kCheckDelay) {
            EXPECT_FALSE(Icon().Enabled()) << "nothing shows before the check";
        }
    }
    Seconds(5 - at);
    EXPECT_EQ(Icon().Enabled(), c.shown);
    // Home again: the icon lives with the view layer and has made its one check.
    engine.LoadScene("Home");
    Seconds(3);
    EXPECT_EQ(Icon().Enabled(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Links, StatisticsIconTest,
                         ::testing::Values(LinkCase{"NoLink", std::nullopt, false}, LinkCase{"LinkAt1s", 1.0f, true},
                                           LinkCase{"LinkAt2_5s", 2.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Varnel::test
