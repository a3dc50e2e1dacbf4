/*
 * Checks text from the string to the vertices, and the font atlas underneath it. Some tests go
 * through Draw, which lays out and draws the whole UI into a batch, and read back vertices; others
 * call Layout directly with a size and scale and measure the quads. LineCount and UsedFontSize
 * describe the latest Layout, so they are read after one. The FontTest cases load fonts themselves
 * and need no canvas.
 */
#include "UiFixture.h"

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

class TextTest : public testing::UiTest {
protected:
    // A skip in SetUp also keeps the test body from running, so the tests can use Font::Default()
    // without checking it.
    void SetUp() override {
        if (!Font::Default()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    }
    // Puts the text in a rectangle centred on the canvas, at font size 40, which the best-fit test
    // later uses as its upper limit.
    Text& MakeText(const char* content, glm::vec2 size) {
        RectTransform& r = Element("Text", root, {0.5f, 0.5f}, {0, 0}, size);
        Text& t = r.gameObject().AddComponent<Text>();
        t.SetText(content);
        t.SetFontSize(40);
        return t;
    }
    // Layout has to run before drawing so that the rectangles are current. The returned reference
    // points into batch, so the next Draw overwrites what it shows.
    const std::vector<Vertex2D>& Draw() {
        batch.Clear();
        UiSystem::LayoutAll();
        UiSystem::DrawAll(batch);
        return batch.Vertices();
    }
    static Rect2D Bounds(const std::vector<Text::Quad>& quads) {
        // The corners start inverted, so the first quad sets both of them.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const Text::Quad& q : quads) lo = glm::min(lo, q.lo), hi = glm::max(hi, q.hi);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    Batch2D batch;
};

TEST_F(TextTest, GlyphsAreRasterisedIntoTheAtlasAndDrawnInsideTheRectangle) {
    Text& text = MakeText("Plankfall 执", {400, 100});
    const auto& v = Draw();
    ASSERT_EQ(v.size(), 10u * 6);  // one quad per glyph (a missing one draws the font's box), none for the space
    const PicturePtr& atlas = Font::Default()->Atlas();
    EXPECT_EQ(batch.Commands().at(0).texture, atlas);
    int covered = 0;
    // Starting at 3 and stepping by 4 visits the alpha byte of each RGBA pixel; the count shows
    // that glyph shapes really reached the atlas.
    for (size_t i = 3; i < atlas->rgba.size(); i += 4) covered += atlas->rgba[i] > 128;
    EXPECT_GT(covered, 300);

    const Rect2D box = text.gameObject().GetComponent<RectTransform>()->ScreenRect();
    for (const Vertex2D& p : v) {
        // The margin of 1 lets a glyph's edge spill slightly over the rectangle.
        EXPECT_GE(p.position.x, box.x - 1);
        EXPECT_LE(p.position.x, box.x + box.width + 1);
        EXPECT_GE(p.position.y, box.y - 1);
        EXPECT_LE(p.position.y, box.y + box.height + 1);
        EXPECT_TRUE(p.uv.x >= 0 && p.uv.x <= 1 && p.uv.y >= 0 && p.uv.y <= 1);
    }
}

TEST_F(TextTest, AlignmentPlacesTheLineInItsRectangle) {
    Text& text = MakeText("Hi", {400, 200});
    // 0 means the line touches that side, -1 leaves the side unchecked, and -2 means the space
    // equals that on the opposite side.
    struct Case { Text::HAlign h; Text::VAlign v; float left, right, top, bottom; };  // free space per side
    const Case cases[] = {
        {Text::HAlign::Left, Text::VAlign::Top, 0, -1, 0, -1},
        {Text::HAlign::Right, Text::VAlign::Bottom, -1, 0, -1, 0},
        {Text::HAlign::Center, Text::VAlign::Middle, -2, -2, -2, -2},
    };
    for (const Case& c : cases) {
        text.SetAlignment(c.h, c.v);
        const Rect2D b = Bounds(text.Layout({400, 200}, 1));
        // Layout coordinates have y growing upwards, so b.y is the space below the line and the
        // space above is what remains of the 200.
        const float left = b.x, right = 400 - (b.x + b.width), bottom = b.y, top = 200 - (b.y + b.height);
        if (c.left == 0) { EXPECT_LT(left, 6); }
        if (c.right == 0) { EXPECT_LT(right, 6); }
        if (c.top == 0) { EXPECT_LT(top, 12); }
        if (c.bottom == 0) { EXPECT_LT(bottom, 12); }
        if (c.left == -2) { EXPECT_NEAR(left, right, 4); }
        if (c.top == -2) { EXPECT_NEAR(top, bottom, 12); }
    }
}

TEST_F(TextTest, WrapsAtSpacesAndBestFitShrinks) {
    Text& text = MakeText("one two three four five", {150, 400});
    text.Layout({150, 400}, 1);
    EXPECT_GE(text.LineCount(), 3);
    EXPECT_LE(Bounds(text.Layout({150, 400}, 1)).width, 150.5f);
    // The width of 600 leaves room for both words, so the second line comes from the newline
    // alone.
    text.SetText("line\nbreak");
    text.Layout({600, 400}, 1);
    EXPECT_EQ(text.LineCount(), 2);

    text.SetText("a rather long sentence");
    // With wrapping off, the sentence can only fit the 200 width by shrinking from 40 towards the
    // minimum of 8.
    text.SetWrap(false);
    text.SetBestFit(true, 8);
    text.Layout({200, 60}, 1);
    EXPECT_LT(text.UsedFontSize(), 40);
    EXPECT_LE(Bounds(text.Layout({200, 60}, 1)).width, 200.5f);
}

TEST_F(TextTest, SpansAndShadowColourTheGlyphs) {
    Text& text = MakeText("<color=#FF0000>a</color>b", {400, 100});
    text.color = Color(0, 0, 1, 0.5f);
    text.SetShadow(Color(0, 0, 0, 1), {3, -3});
    const auto& v = Draw();
    // Six vertices per quad: the shadows of a and b start at 0 and 6, the glyphs themselves at 12
    // and 18.
    ASSERT_EQ(v.size(), 4u * 6);  // two shadows, then two glyphs
    EXPECT_EQ(v[0].color, Color(0, 0, 0, 0.5f));   // shadow alpha follows the glyph's
    EXPECT_EQ(v[12].color, Color(1, 0, 0, 0.5f));  // the span keeps the text's alpha
    EXPECT_EQ(v[18].color, Color(0, 0, 1, 0.5f));
    EXPECT_NEAR(v[0].position.x - v[12].position.x, 3, 1e-3);
    // The shadow offset is given with y up and vertices have y down, so -3 becomes +3.
    EXPECT_NEAR(v[0].position.y - v[12].position.y, 3, 1e-3);  // down on screen
}

TEST_F(TextTest, LayoutIsKeptUntilSomethingChanges) {
    Text& text = MakeText("steady", {400, 100});
    const Text::Quad* first = text.Layout({400, 100}, 1).data();
    const size_t count = text.Layout({400, 100}, 1).size();
    // An unchanged data pointer shows that the stored quads were handed back.
    EXPECT_EQ(text.Layout({400, 100}, 1).data(), first);
    text.SetText("steadier");
    // Eight letters instead of six: a stale layout would still have the old count.
    EXPECT_GT(text.Layout({400, 100}, 1).size(), count);
}

TEST(FontTest, MissingOrBrokenFilesAreClearErrors) {
    EXPECT_THROW(Font::Load("/nonexistent/font.ttf"), std::runtime_error);
    // A file that exists but holds no font has to fail in the same way as a missing one.
    EXPECT_THROW(Font::Load(PLANKFALL_SOURCE_DIR "/CMakeLists.txt"), std::runtime_error);
    EXPECT_FALSE(Font::FindSystemFont("NoSuchFont-Regular.ttf"));
}

TEST(FontTest, AFullAtlasStartsOverAndSaysSo) {
    const auto path = Font::FindSystemFont("DejaVuSans.ttf");
    if (!path) GTEST_SKIP();
    // A 128 pixel atlas cannot hold 26 capitals at size 40, so the loop forces at least one
    // restart, which Generation reports.
    auto font = Font::Load(*path, 128);
    const uint32_t before = font->Generation();
    for (char32_t c = 'A'; c <= 'Z'; ++c) font->GetGlyph(c, 40);
    EXPECT_GT(font->Generation(), before);
    // The last letter requested must still be usable after the restart.
    EXPECT_GT(font->GetGlyph('Z', 40).size.x, 0);
    EXPECT_EQ(font->GetGlyph('W', 500).size.x, 0);  // larger than the atlas: skipped, not a crash
}

}  // namespace
}  // namespace engine::ui
