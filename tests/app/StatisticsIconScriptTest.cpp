// The home screen's statistics icon through the real binary: a launch link's token shows it.
#include "tests/app/RunBinary.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// Each run looks at the icon twice. After 1 s it is hidden in all three cases; after 3 s only the
// link with a non-empty token has brought it up, so an empty token counts the same as no link.
TEST(StatisticsIconScript, ALaunchLinksTokenShowsTheIconAtItsCheckAndNeverReachesTheLog) {
    struct Case {
        const char* name;
        std::string link;
        bool shown;
    };
    // The links carry their own single quotes because the command line goes through a shell, where
    // a bare ? is a file name pattern.
    const Case cases[] = {
        {"token link", " --link 'plankfall://spin?token=S3CRET55'", true},
        {"no link", "", false},
        {"empty token", " --link 'plankfall://spin?token='", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = RunPlankfall("--headless --seed 3 --scene Home --script -" + DataDir("stats-icon") + c.link,
                                         "wait 1\nstate\nwait 2\nstate\n");
        ASSERT_EQ(r.code, 0) << r.err;
        const auto lines = JsonLines(r.out);
        ASSERT_EQ(lines.size(), 2u) << r.out;
        EXPECT_EQ(lines[0]["ui"]["objects"]["StatisticsIcon.Icon"], false) << "hidden until its check";
        EXPECT_EQ(lines[1]["ui"]["objects"]["StatisticsIcon.Icon"], c.shown);
        // Both streams are searched, and the run is made without --quiet so that the usual
        // messages are there to search.
        EXPECT_EQ(r.out.find("S3CRET55"), std::string::npos);
        EXPECT_EQ(r.err.find("S3CRET55"), std::string::npos);
    }
}

}  // namespace
