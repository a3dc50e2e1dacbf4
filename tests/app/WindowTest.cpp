// Runs the real binary in a window under Xvfb, drives the demo scene and checks screenshots.
#include "RunBinary.h"
#include "content/demo/DemoScene.h"
#include "engine/render/Png.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>

namespace {

RunResult RunWindowScript(const std::filesystem::path& dir, const std::string& script) {
    const auto scriptFile = dir / "script.txt";
    std::ofstream(scriptFile) << script;
    return RunShell(InVirtualDisplay() + std::string(PLANKFALL_BINARY) + " --window --scene Demo --data-dir " + (dir / "data").string() +
                        " --script " + scriptFile.string(),
                    dir / "stderr.txt");
}

bool Near(const uint8_t* p, engine::Color32 c, int tolerance) {
    return std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance && std::abs(p[2] - c.b) <= tolerance;
}

// Pixels of a region (fractions of the picture) close to a colour.
int CountNear(const engine::Picture& image, const float rect[4], engine::Color32 c, int tolerance) {
    int count = 0;
    const int x0 = int(rect[0] * image.width), y0 = int(rect[1] * image.height);
    const int x1 = int((rect[0] + rect[2]) * image.width), y1 = int((rect[1] + rect[3]) * image.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) count += Near(image.Pixel(x, y), c, tolerance);
    return count;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
        dir_ = FreshDir("window");
    }
    void TearDown() override {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(WindowTest, DrawsTheDemoWithItsBackgroundMeshesAndTitle) {
    const auto idle = dir_ / "idle.png", held = dir_ / "held.png";
    const RunResult r = RunWindowScript(dir_, "frames 20\nscreenshot " + idle.string() + "\npress 270 700\nframes 30\n" +
                                                  "screenshot " + held.string() + "\nrelease\nquit\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("screenshot " + idle.string() + " 540x960"), std::string::npos) << r.out;

    const auto picture = engine::ReadPng(idle.string());
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 540);
    ASSERT_EQ(picture->height, 960);

    // The sky's top colour fills the top corners, which nothing else covers.
    EXPECT_TRUE(Near(picture->Pixel(3, 3), content::kDemoSkyTop, 3));
    EXPECT_TRUE(Near(picture->Pixel(536, 3), content::kDemoSkyTop, 3));

    // Not blank: the sky is blue all the way down, so warm pixels in the lower half are the
    // lit orange pillar and the red car.
    int warm = 0;
    for (int y = 480; y < 960; ++y)
        for (int x = 0; x < 540; ++x) warm += picture->Pixel(x, y)[0] > picture->Pixel(x, y)[2] + 40;
    EXPECT_GT(warm, 540 * 480 / 5);

    // The white title sits inside its rectangle and nowhere above it.
    const int titlePixels = CountNear(*picture, content::kDemoTitleRect, content::kDemoTitleColor, 30);
    EXPECT_GT(titlePixels, 500);
    const float aboveTitle[4] = {0, 0, 1, content::kDemoTitleRect[1]};
    EXPECT_EQ(CountNear(*picture, aboveTitle, content::kDemoTitleColor, 30), 0);

    // Holding the pointer grows the road and bursts sparks: the scene over the first pillar changes.
    const auto pressed = engine::ReadPng(held.string());
    ASSERT_TRUE(pressed);
    int changed = 0;
    for (int y = 300; y < 700; ++y)
        for (int x = 100; x < 440; ++x) {
            const uint8_t *a = picture->Pixel(x, y), *b = pressed->Pixel(x, y);
            changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 40;
        }
    EXPECT_GT(changed, 300);
}

TEST_F(WindowTest, AResizedWindowDrawsAtItsNewSizeWithTheUiScaled) {
    const auto small = dir_ / "small.png";
    const RunResult r = RunWindowScript(dir_, "frames 5\nresize 360 640\nframes 5\nscreenshot " + small.string() + "\nquit\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto picture = engine::ReadPng(small.string());
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 360);
    ASSERT_EQ(picture->height, 640);
    EXPECT_TRUE(Near(picture->Pixel(2, 2), content::kDemoSkyTop, 3));
    EXPECT_GT(CountNear(*picture, content::kDemoTitleRect, content::kDemoTitleColor, 30), 200);
    const float aboveTitle[4] = {0, 0, 1, content::kDemoTitleRect[1]};
    EXPECT_EQ(CountNear(*picture, aboveTitle, content::kDemoTitleColor, 30), 0);
}

// A store that can save nothing says so once, in a band across the top of the window.
TEST_F(WindowTest, AStoreThatCannotSaveIsShownOnScreen) {
    std::filesystem::create_directories(dir_ / "data" / "prefs.db" / "inside");
    const auto shot = dir_ / "notice.png";
    const RunResult r = RunWindowScript(dir_, "frames 5\nscreenshot " + shot.string() + "\nquit\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("may not be saved"), std::string::npos) << r.err;
    const auto picture = engine::ReadPng(shot.string());
    ASSERT_TRUE(picture);
    for (const int x : {3, 536}) {
        const uint8_t* p = picture->Pixel(x, 3);
        EXPECT_TRUE(p[0] < 60 && p[1] < 60 && p[2] < 60) << x;  // the band's shade, not the sky
    }
    const float band[4] = {0, 0, 1, 0.05f};
    EXPECT_GT(CountNear(*picture, band, {255, 217, 102, 255}, 60), 100);  // its text
}

TEST_F(WindowTest, ScriptErrorsExitWithTheLineNumber) {
    const RunResult r = RunWindowScript(dir_, "frames 2\nscreenshot\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
}

}  // namespace
