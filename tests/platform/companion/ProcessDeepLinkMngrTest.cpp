/*
 * Checks how a deep link is split into a type and a token, and how a processor receives links and
 * reports them. Links come from a static source, which has to be chosen before a processor is
 * built because the constructor already handles the launch link. Links that arrive later take the
 * same path until the processor is destroyed. Results reach the tests through a recording callback
 * and the captured log, and the log must never contain the token.
 */
#include "platform/companion/ProcessDeepLinkMngr.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AppLinks.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace companion {
namespace {

TEST(DeepLinkSplitTest, TypeAndTokenOfALink) {
    struct Case {
        const char* url;
        std::optional<DeepLink> expected;
    };
    // The scheme and the token key match in either case, while the type keeps its own. The token
    // is everything after the key, so "T&x=1" stays whole. Question marks are dropped from the
    // type, turning "a?b?" into "ab". An empty token still makes a link, but a missing key or
    // scheme gives none.
    const std::vector<Case> cases = {
        {"plankfall://spin?token=T", DeepLink{"spin", "T"}},
        {"plankfall://SPIN?TOKEN=T", DeepLink{"SPIN", "T"}},
        {"plankfall://spin?token=T&x=1", DeepLink{"spin", "T&x=1"}},
        {"PLANKFALL://a?b?Token=", DeepLink{"ab", ""}},
        {"plankfall://spin", std::nullopt},
        {"spin?token=T", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto link = ProcessDeepLinkMngr::Split(c.url);
        ASSERT_EQ(link.has_value(), c.expected.has_value());
        // Both sides are empty here, so there is nothing to dereference.
        if (!link) continue;
        EXPECT_EQ(link->type, c.expected->type);
        EXPECT_EQ(link->token, c.expected->token);
    }
}

class DeepLinkTest : public ::testing::Test {
protected:
    // The source is static and outlives a test, so each one starts with no links and the
    // destructor puts the platform's source back.
    DeepLinkTest() { ProcessDeepLinkMngr::UseAppLinks({}); }
    ~DeepLinkTest() override { ProcessDeepLinkMngr::UsePlatformAppLinks(); }
    // A source whose running-app links the test delivers by hand.
    AppLinkSource Manual(std::function<void(const std::string&)>& deliver) {
        // There is no launch link. Subscribing stores the handler in deliver, and the returned
        // function clears it again. Both hold deliver by reference, so it must be declared before
        // the processor that uses it.
        return {nullptr, [&deliver](auto onLink) -> std::function<void()> {
                    deliver = std::move(onLink);
                    return [&deliver] { deliver = nullptr; };
                }};
    }
    std::vector<std::pair<std::string, std::string>> received;
    ProcessDeepLinkMngr::ProcessCallback Record() {
        return [this](const std::string& type, const std::string& token) { received.emplace_back(type, token); };
    }
};

TEST_F(DeepLinkTest, LaunchLinkIsProcessedAtInitAndLoggedWithoutItsToken) {
    ProcessDeepLinkMngr::UseAppLinks({[] { return std::string("plankfall://spin?token=T0K3N"); }, nullptr});
    // Capture starts before the processor is built, since the constructor does the logging.
    engine::LogCapture log;
    ProcessDeepLinkMngr processor(Record());
    EXPECT_EQ(ProcessDeepLinkMngr::Instance, &processor);
    EXPECT_TRUE(ProcessDeepLinkMngr::isDeepLink);
    EXPECT_EQ(processor.deeplinkURL, "plankfall://spin?token=T0K3N");
    EXPECT_EQ(received, (std::vector<std::pair<std::string, std::string>>{{"spin", "T0K3N"}}));
    EXPECT_TRUE(log.Contains("Zorvik 启动短链"));
    EXPECT_TRUE(log.Contains("Zorvik AbsoluteURL: plankfall://spin?"));
    EXPECT_EQ(log.Count("T0K3N"), 0u);
}

// Percent escapes can hide the key, as %65 is "e" and %6F is "o". The expected text is matched
// only as a part of the log, so it is the zero count of the secret that proves nothing leaked.
TEST_F(DeepLinkTest, NoSpellingOfTheTokenKeyLetsTheTokenIntoTheLog) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plankfall://spin?tok%65n=S3CRET", "plankfall://spin?"},
        {"plankfall://spin?x=1&t%6Fken=S3CRET", "plankfall://spin?"},
        {"plankfall://spin?%74oken=S3CRET", "plankfall://spin?"},
        {"plankfall://spintok%65n=S3CRET", "plankfall://spintok"},
        {"plankfall://spin&ToKeN=S3CRET", "plankfall://spin&"},
    };
    for (const auto& [url, logged] : cases) {
        SCOPED_TRACE(url);
        // Copies the string under its own name because a lambda cannot capture a structured
        // binding directly before C++20.
        ProcessDeepLinkMngr::UseAppLinks({[url = url] { return url; }, nullptr});
        engine::LogCapture log;
        ProcessDeepLinkMngr processor(Record());
        EXPECT_TRUE(log.Contains("Zorvik AbsoluteURL: " + logged));
        EXPECT_EQ(log.Count("S3CRET"), 0u);
    }
}

TEST_F(DeepLinkTest, WithoutALaunchLinkNothingIsProcessed) {
    engine::LogCapture log;
    ProcessDeepLinkMngr processor(Record());
    // The flag is static, so a link seen by an earlier processor must not leave it set.
    EXPECT_FALSE(ProcessDeepLinkMngr::isDeepLink);
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(log.Contains("Zorvik AbsoluteURL: "));
}

TEST_F(DeepLinkTest, MalformedLinksAreLoggedAndIgnored) {
    std::function<void(const std::string&)> deliver;
    ProcessDeepLinkMngr::UseAppLinks(Manual(deliver));
    ProcessDeepLinkMngr processor(Record());
    engine::LogCapture log;
    deliver("plankfall://spin");
    deliver("token=T");
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(log.Count("Zorvik deep link ignored"), 2u);
    // The raw URL is kept even when the link is rejected, so it shows the last one delivered.
    EXPECT_EQ(processor.deeplinkURL, "token=T");
    deliver("plankfall://spin?token=T");
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(DeepLinkTest, ThePlatformsLinksReachTheProcessorUntilItIsGone) {
    ProcessDeepLinkMngr::UsePlatformAppLinks();
    engine::Engine engine;
    engine::Engine::Get().appLinks().SetLaunchLink("plankfall://spin?token=L");
    {
        ProcessDeepLinkMngr processor(Record());
        engine::Engine::Get().appLinks().Raise("plankfall://shop?token=R");
        engine.Frame(1 / 60.f);
    }
    EXPECT_EQ(ProcessDeepLinkMngr::Instance, nullptr);
    engine::Engine::Get().appLinks().Raise("plankfall://late?token=X");
    engine.Frame(1 / 60.f);
    engine::Engine::Get().appLinks().SetLaunchLink("");
    EXPECT_EQ(received, (std::vector<std::pair<std::string, std::string>>{{"spin", "L"}, {"shop", "R"}}));
}

}  // namespace
}  // namespace companion
