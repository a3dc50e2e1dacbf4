// A window that cannot open says so on stderr, even with --quiet, and exits 2.
#include "RunBinary.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(NoDisplayTest, TheReasonAndWhatToDoInsteadReachTheUser) {
    // The second string of each case is pasted after env's -u options and before the binary. It is
    // either an assignment that env makes once the old value is gone, or empty, which leaves the
    // choice of driver to SDL.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"no display at all", ""},
        {"the X11 driver without a display", "SDL_VIDEODRIVER=x11"},
        {"a video driver that does not exist", "SDL_VIDEODRIVER=nowhere"},
    };
    for (const auto& [name, driver] : cases) {
        SCOPED_TRACE(name);
        const auto dir = FreshDir("nodisplay");
        const RunResult r = RunShell(std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + driver +
                                         " SDL_AUDIODRIVER=dummy " + PLANKFALL_BINARY + " --window --quiet --data-dir " +
                                         (dir / "data").string() + " </dev/null",
                                     dir / "stderr.txt");
        // RunShell has already read standard error into r.err, so the folder can go before the
        // checks; a failing ASSERT below returns from the test at once.
        std::filesystem::remove_all(dir);
        EXPECT_EQ(r.code, 2) << r.err;
        std::vector<std::string> ours;  // SDL may add lines of its own
        std::istringstream lines(r.err);
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("plankfall:")) ours.push_back(line);
        // This has to be an ASSERT: the checks below read ours[0], which does not exist when the
        // list is empty.
        ASSERT_EQ(ours.size(), 1u) << r.err;
        EXPECT_TRUE(ours[0].starts_with("plankfall: cannot open a window: ")) << ours[0];
        EXPECT_NE(ours[0].find("--headless"), std::string::npos) << ours[0];
        EXPECT_NE(ours[0].find("xvfb-run"), std::string::npos) << ours[0];
    }
}

}  // namespace
