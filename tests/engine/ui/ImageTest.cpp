/*
 * Draws a single 200 x 100 image into a batch and checks the vertices it produces, with no
 * rendering involved. Each test sets the image's type, fill or sprite, calls the draw helper, and
 * then measures the result by its bounds on screen, its bounds in the picture, or the area of its
 * triangles. The fixture starts as a filled image, so tests of simple and sliced images switch the
 * type first.
 */
#include "UiFixture.h"

#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

class ImageTest : public testing::UiTest {
protected:
    // A 200 x 100 filled bar whose lower-left corner is at screen (100, 600).
    ImageTest() : rect(Element("Bar", root, {0, 0}, {100, 360}, {200, 100})), image(rect.gameObject().AddComponent<Image>()) {
        // With the pivot in the lower-left corner the position names that corner: 360 up from the
        // bottom of a 960 high screen is y 600, so the bar covers y 500 to 600.
        rect.pivot = {0, 0};
        image.type = Image::Type::Filled;
    }
    // Clears the batch, lays out and draws afresh, so changes made to the image since the last
    // call take effect. The returned reference points into the shared batch, and the next call
    // replaces its contents.
    const std::vector<Vertex2D>& Draw() {
        batch.Clear();
        UiSystem::LayoutAll();
        UiSystem::DrawAll(batch);
        return batch.Vertices();
    }
    // Bounds of what was drawn, in screen pixels and in texture coordinates.
    static std::pair<Rect2D, Rect2D> Extent(const std::vector<Vertex2D>& v) {
        // The start values lie far outside the screen, so the first vertex replaces them. An empty
        // list would keep them and give a negative size.
        glm::vec2 lo(1e9f), hi(-1e9f), uvLo(1e9f), uvHi(-1e9f);
        for (const Vertex2D& p : v) {
            lo = glm::min(lo, p.position), hi = glm::max(hi, p.position);
            uvLo = glm::min(uvLo, p.uv), uvHi = glm::max(uvHi, p.uv);
        }
        return {{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, {uvLo.x, uvLo.y, uvHi.x - uvLo.x, uvHi.y - uvLo.y}};
    }
    // Area covered by the triangles (each vertex triple), in square pixels.
    static float Area(const std::vector<Vertex2D>& v) {
        float area = 0;
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            const glm::vec2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
            // Half the cross product of two edges is the area of a triangle. The absolute value
            // makes the winding irrelevant, and triangles that overlap would be counted twice.
            area += std::abs(a.x * b.y - a.y * b.x) / 2;
        }
        return area;
    }

    Batch2D batch;
    // Must be declared before image, because members are initialised in this order and image is
    // created on rect's object.
    RectTransform& rect;
    Image& image;
};

// A fill cuts the texture coordinates in the same proportion as the quad, so the picture is
// cropped rather than squeezed. A quarter from the right is 50 wide and starts at 100 + 200 - 50 =
// 250, showing u from 0.75 to 1.
TEST_F(ImageTest, HorizontalFillCutsTheQuadAndItsPicture) {
    struct Case { float fill; int origin; float x, width, u, uWidth; };
    const Case cases[] = {
        {0.5f, Image::Left, 100, 100, 0, 0.5f},
        {1, Image::Left, 100, 200, 0, 1},
        {0.25f, Image::Right, 250, 50, 0.75f, 0.25f},
    };
    for (const Case& c : cases) {
        image.fillOrigin = c.origin;
        image.SetFillAmount(c.fill);
        const auto& v = Draw();
        // One quad is two triangles of three vertices, with none shared.
        ASSERT_EQ(v.size(), 6u) << c.fill;
        const auto [screen, uv] = Extent(v);
        EXPECT_FLOAT_EQ(screen.x, c.x) << c.fill;
        EXPECT_FLOAT_EQ(screen.width, c.width) << c.fill;
        EXPECT_FLOAT_EQ(screen.y, 500);
        EXPECT_FLOAT_EQ(screen.height, 100);
        EXPECT_FLOAT_EQ(uv.x, c.u) << c.fill;
        EXPECT_FLOAT_EQ(uv.width, c.uWidth) << c.fill;
        EXPECT_FLOAT_EQ(uv.height, 1);
    }
}

TEST_F(ImageTest, EmptyFillDrawsNothingAndAmountsAreClamped) {
    image.SetFillAmount(0);
    EXPECT_TRUE(Draw().empty());
    image.SetFillAmount(-3);
    EXPECT_EQ(image.FillAmount(), 0);
    image.SetFillAmount(1.7f);
    EXPECT_EQ(image.FillAmount(), 1);
    // NaN fails ordinary comparisons, so it could slip through a plain clamp; it has to end up as
    // 0.
    image.SetFillAmount(std::nanf(""));
    EXPECT_EQ(image.FillAmount(), 0);
}

TEST_F(ImageTest, VerticalFillGrowsFromTheBottom) {
    image.fillMethod = Image::FillMethod::Vertical;
    image.SetFillAmount(0.5f);
    const auto [screen, uv] = Extent(Draw());
    EXPECT_FLOAT_EQ(screen.y, 550);  // the lower half: screen y grows downwards
    EXPECT_FLOAT_EQ(screen.height, 50);
    EXPECT_FLOAT_EQ(uv.y, 0.5f);  // the lower half of the picture
    EXPECT_FLOAT_EQ(uv.height, 0.5f);
}

TEST_F(ImageTest, CoveredAreaGrowsWithTheFillForEveryMethod) {
    // Equal angles do not cover equal areas of a 2:1 rectangle, so a radial fill is exact only at
    // the half and the whole; the straight fills are exact everywhere.
    struct Case { Image::FillMethod method; bool proportional; };
    const Case cases[] = {{Image::FillMethod::Horizontal, true}, {Image::FillMethod::Vertical, true},
                          {Image::FillMethod::Radial360, false}};
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        float previous = 0;
        for (float fill : {0.125f, 0.3f, 0.5f, 0.8f, 1.0f}) {
            image.SetFillAmount(fill);
            const float area = Area(Draw());
            // Growth must be clear, not a rounding effect. For the straight fills the full area is
            // 20000, so the steps add 2500, 3500, 4000, 6000 and 4000.
            EXPECT_GT(area, previous + 100) << int(c.method) << " at " << fill;
            // Half is exact for the radial fill too, since a line through the centre splits a
            // rectangle into equal parts.
            if (c.proportional || fill == 0.5f || fill == 1.0f) {
                EXPECT_NEAR(area, 20000 * fill, 0.1) << int(c.method) << " at " << fill;
            }
            previous = area;
        }
    }
}

TEST_F(ImageTest, RadialFillFromTheTopGoesClockwise) {
    image.fillMethod = Image::FillMethod::Radial360;
    image.fillOrigin = Image::RadialTop;
    image.SetFillAmount(0.25f);  // clockwise from the top: the upper-right part
    const auto [screen, uv] = Extent(Draw());
    // The bar's centre is (200, 550), so a quarter turn from the top covers x 200 to 300 and y 500
    // to 550.
    EXPECT_FLOAT_EQ(screen.x, 200);
    EXPECT_FLOAT_EQ(screen.width, 100);
    EXPECT_FLOAT_EQ(screen.y, 500);
    EXPECT_FLOAT_EQ(screen.height, 50);
}

TEST_F(ImageTest, SlicedKeepsItsCornersAndStretchesTheMiddle) {
    image.type = Image::Type::Sliced;
    image.sprite = std::make_shared<engine::Picture>("frame", 64, 32);
    image.border = {16, 8, 16, 8};  // left, bottom, right, top
    const auto& v = Draw();
    // A three by three grid of quads, six vertices each.
    ASSERT_EQ(v.size(), 9u * 6);
    // The first quad is the bottom-left corner: 16 x 8 pixels showing the picture's corner.
    const auto [corner, cornerUv] = Extent({v.begin(), v.begin() + 6});
    EXPECT_FLOAT_EQ(corner.x, 100);
    EXPECT_FLOAT_EQ(corner.width, 16);
    // The bar ends at y 600 and the bottom border is 8, so the corner starts at 592. In the
    // picture the borders are 16 / 64 and 8 / 32, both 0.25.
    EXPECT_FLOAT_EQ(corner.y, 592);
    EXPECT_FLOAT_EQ(corner.height, 8);
    EXPECT_FLOAT_EQ(cornerUv.x, 0);
    EXPECT_FLOAT_EQ(cornerUv.width, 0.25f);
    EXPECT_FLOAT_EQ(cornerUv.y, 0.75f);  // the bottom rows of the picture
    EXPECT_FLOAT_EQ(cornerUv.height, 0.25f);
    // The middle quad takes the rest of the rectangle.
    const auto [middle, middleUv] = Extent({v.begin() + 24, v.begin() + 30});
    EXPECT_FLOAT_EQ(middle.width, 200 - 32);
    EXPECT_FLOAT_EQ(middle.height, 100 - 16);
    EXPECT_FLOAT_EQ(middleUv.width, 0.5f);
}

TEST_F(ImageTest, PreserveAspectFitsThePictureInTheMiddle) {
    image.type = Image::Type::Simple;
    image.preserveAspect = true;
    struct Case { int w, h; float x, y, width, height; };
    // The 2:1 picture fills the bar. The 1:2 one is limited by the height of 100, so it is 50 wide
    // and starts at 100 + 75 = 175. The 4:1 one is limited by the width of 200, so it is 50 high
    // and starts at 500 + 25 = 525.
    const Case cases[] = {{100, 50, 100, 500, 200, 100}, {50, 100, 175, 500, 50, 100}, {400, 100, 100, 525, 200, 50}};
    for (const Case& c : cases) {
        image.sprite = std::make_shared<engine::Picture>("p", c.w, c.h);
        const auto [screen, uv] = Extent(Draw());
        EXPECT_FLOAT_EQ(screen.x, c.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(screen.y, c.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(screen.width, c.width) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(screen.height, c.height) << c.w << "x" << c.h;
        // The picture is shrunk to fit, not cropped.
        EXPECT_FLOAT_EQ(uv.width, 1);
    }
}

TEST_F(ImageTest, GreyedWhenItsButtonIsNotInteractable) {
    image.type = Image::Type::Simple;
    Button& button = rect.gameObject().AddComponent<Button>();
    image.color = Color(1, 0.5f, 1, 1);
    EXPECT_EQ(Draw()[0].color, Color(1, 0.5f, 1, 1));
    button.interactable = false;
    // The tint multiplies the image's own colour and leaves image.color as it was set.
    EXPECT_EQ(Draw()[0].color, Color(1, 0.5f, 1, 1) * button.disabledTint);
}

}  // namespace
}  // namespace engine::ui
