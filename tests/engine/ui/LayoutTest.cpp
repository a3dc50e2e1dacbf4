/*
 * Checks how anchors, canvas scale and transforms turn into screen rectangles. Tests set up
 * elements, call the canvas layout with a screen size and only then read the rectangles, because
 * the values depend on that pass. Canvas units have y going up from the bottom, while screen
 * rectangles have y going down from the top, so the expected numbers flip the vertical axis.
 */
#include "UiFixture.h"

namespace engine::ui {
namespace {

using testing::UiTest;

// Compares with a tolerance of a thousandth of a pixel, since scales and rotations leave rounding
// errors. The label tells which element failed.
void ExpectRect(const Rect2D& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, 1e-3) << what;
    EXPECT_NEAR(r.y, y, 1e-3) << what;
    EXPECT_NEAR(r.width, w, 1e-3) << what;
    EXPECT_NEAR(r.height, h, 1e-3) << what;
}

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, AnchorsFollowTheWindowAtTwoSizes) {
    // Top bar stretched across the top, a centred button and a bottom-right corner badge.
    RectTransform& bar = RectTransform::Create("Bar", root);
    bar.SetAnchors({0, 1}, {1, 1});
    bar.pivot = {0.5f, 1};
    // With the anchors stretched across the width, a width of 0 means no difference from the
    // parent, so the bar is as wide as the screen.
    bar.sizeDelta = {0, 100};
    RectTransform& centre = Element("Centre", root, {0.5f, 0.5f}, {0, 0}, {200, 100});
    RectTransform& corner = Element("Corner", root, {1, 0}, {-40, 40}, {40, 40});
    RectTransform& child = Element("Child", centre, {0, 0}, {0, 0}, {20, 20});  // on its parent's corner

    // At 0 only the width sets the scale. That is why the 1080 x 1000 screen still gets 1080 / 540
    // = 2.
    canvas.matchWidthOrHeight = 0;
    struct Case { glm::ivec2 screen; float scale; };
    for (const Case& c : {Case{{540, 960}, 1}, Case{{1080, 1920}, 2}, Case{{1080, 1000}, 2}}) {
        engine.SetScreenSize(c.screen);
        canvas.Layout(c.screen);
        const float s = c.scale, W = float(c.screen.x), H = float(c.screen.y);
        EXPECT_FLOAT_EQ(canvas.ScaleFactor(), s);
        ExpectRect(bar.ScreenRect(), 0, 0, W, 100 * s, "bar");
        ExpectRect(centre.ScreenRect(), W / 2 - 100 * s, H / 2 - 50 * s, 200 * s, 100 * s, "centre");
        // The badge's centre is 40 units in from both edges and its half size is 20, so its far
        // sides are 60 units from the edges.
        ExpectRect(corner.ScreenRect(), W - 60 * s, H - 60 * s, 40 * s, 40 * s, "corner");
        ExpectRect(child.ScreenRect(), W / 2 - 110 * s, H / 2 + 40 * s, 20 * s, 20 * s, "child");
    }
}

TEST_F(LayoutTest, MatchingBlendsWidthAndHeightScales) {
    struct Case { float match; glm::ivec2 screen; float scale; };
    const Case cases[] = {
        {0, {1080, 960}, 2}, {1, {1080, 960}, 1}, {0.5f, {1080, 960}, std::sqrt(2.0f)}, {0.5f, {270, 480}, 0.5f},
    };
    for (const Case& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        canvas.Layout(c.screen);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5) << c.match;
        EXPECT_NEAR(canvas.Size().x * c.scale, c.screen.x, 1e-3);
    }
}

TEST_F(LayoutTest, ScaleAndTurnOfTheTransformApplyAroundThePivot) {
    RectTransform& panel = Element("Panel", root, {0.5f, 0.5f}, {0, 0}, {200, 100});
    panel.SetLocalScale({0.5f, 0});  // the screens scale with z = 0; only x and y count
    canvas.Layout({540, 960});
    // Around the centre pivot, 200 x 0.5 leaves 100 wide from x 220, and the zero y scale
    // collapses the height to a line at y 480.
    ExpectRect(panel.ScreenRect(), 270 - 50, 480, 100, 0, "scaled");

    panel.pivot = {0, 0};
    panel.SetLocalScale({1, 1});
    panel.transform().SetLocalEulerAngles({0, 0, 90});  // counter-clockwise on screen
    canvas.Layout({540, 960});
    // The pivot is now at (270, 480). The turn points the 200 long side up and the 100 long side
    // left, so the rectangle runs from (170, 280) to (270, 480).
    ExpectRect(panel.ScreenRect(), 270 - 100, 480 - 200, 100, 200, "turned");
    const auto corners = panel.ScreenCorners();
    EXPECT_NEAR(corners[3].x, 270, 1e-3);  // the pivot corner stays put
    EXPECT_NEAR(corners[3].y, 480, 1e-3);
}

TEST_F(LayoutTest, AnElementCanBeSentToAnotherOnesScreenPosition) {
    RectTransform& counter = Element("Counter", root, {1, 1}, {-60, -40}, {80, 40});
    RectTransform& panel = Element("Panel", root, {0.5f, 0.5f}, {0, -100}, {300, 300});
    panel.SetLocalScale({0.5f, 0.5f});
    RectTransform& coin = Element("Coin", panel, {0, 0}, {10, 10}, {20, 20});
    canvas.Layout({1080, 1920});
    // The coin sits in a panel at half scale on a canvas at scale 2, so the screen position must
    // be converted back through both. It is compared after another layout to show that the stored
    // position holds.
    coin.SetScreenPosition(counter.ScreenPosition());
    canvas.Layout({1080, 1920});
    EXPECT_NEAR(coin.ScreenPosition().x, counter.ScreenPosition().x, 1e-3);
    EXPECT_NEAR(coin.ScreenPosition().y, counter.ScreenPosition().y, 1e-3);
    // 60 units from the right edge at scale 2 are 120 pixels.
    EXPECT_NEAR(counter.ScreenPosition().x, 1080 - 120, 1e-3);
}

}  // namespace
}  // namespace engine::ui
