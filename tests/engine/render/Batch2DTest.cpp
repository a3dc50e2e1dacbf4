/*
 * Checks how the 2D batch turns quads into vertices and draw commands, and how it recognises
 * full-screen colour layers at the start of a frame. Quads are appended in order, and the texture
 * and clip in force at that moment decide whether one joins the last command or starts another. A
 * new engine frame empties the batch, so the tests run a frame first and then submit and inspect
 * without another in between.
 */
#include "engine/core/Engine.h"
#include "engine/render/Batch2D.h"

#include <gtest/gtest.h>

namespace {

using engine::Batch2D;
using engine::Rect2D;

TEST(Batch2D, QuadsShareACommandUntilTheTextureOrClipChanges) {
    engine::Engine engine;
    engine.Frame(0.016f);
    Batch2D& batch = engine.services().Get<Batch2D>();
    auto picture = std::make_shared<engine::Picture>("p", 2, 2);
    batch.Quad({0, 0, 10, 10}, nullptr, {1, 0, 0, 1});
    batch.Quad({10, 0, 10, 10}, Batch2D::White(), {0, 1, 0, 1});  // null means white: same run
    batch.Quad({20, 0, 10, 10}, picture, {1, 1, 1, 1});
    batch.PushClip({0, 0, 50, 50});
    batch.Quad({30, 0, 10, 10}, picture, {1, 1, 1, 1});
    batch.PopClip();
    batch.Quad({40, 0, 10, 10}, picture, {1, 1, 1, 1});

    const auto& commands = batch.Commands();
    // Five quads make four runs: the two white ones share the first, and the other three use one
    // picture but are split by the clip going on and off. At six vertices a quad, the runs hold
    // 12, 6, 6 and 6, which is 30 in all.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].vertexCount, 12u);
    EXPECT_EQ(commands[0].texture, Batch2D::White());
    EXPECT_EQ(commands[1].firstVertex, 12u);
    EXPECT_FALSE(commands[1].clip);
    ASSERT_TRUE(commands[2].clip);
    EXPECT_FALSE(commands[3].clip);
    EXPECT_EQ(batch.Vertices().size(), 30u);
    // Corners run top-left, top-right, bottom-right, bottom-left with matching uvs.
    EXPECT_EQ(batch.Vertices()[2].position, glm::vec2(10, 10));
    EXPECT_EQ(batch.Vertices()[2].uv, glm::vec2(1, 1));
}

// Blends a colour over a pixel the way the UI pass does.
glm::vec3 Over(glm::vec3 pixel, engine::Color c) { return pixel * (1 - c.a) + glm::vec3(c) * c.a; }

TEST(Batch2D, LeadingFullScreenPlainQuadsFoldIntoOneVeil) {
    engine::Engine engine;
    engine.Frame(0.016f);
    Batch2D& batch = engine.services().Get<Batch2D>();
    batch.Clear();
    const glm::vec2 screen(540, 960);
    const engine::Color dim{0, 0, 0, 0.2f}, tint{0.2f, 0.4f, 1, 0.5f};
    batch.Quad({-10, -10, 600, 1000}, nullptr, dim);  // overhanging still covers
    batch.Quad({0, 0, 540, 960}, nullptr, tint);
    batch.Quad({0, 0, 540, 960}, nullptr, {1, 1, 1, 0.3f});
    batch.Quad({0, 0, 540, 960}, nullptr, {1, 1, 1, 0.3f});
    Batch2D::Veil veil = batch.LeadingVeil(screen);
    // Four quads of six vertices. For red the steps are 0.9, 0.72, 0.46, 0.622 and 0.7354, the
    // same as 0.9 x 0.196 + 0.559 in one go.
    EXPECT_EQ(veil.vertices, 24u);
    const glm::vec3 pixel(0.9f, 0.5f, 0.1f);
    const glm::vec3 blended = Over(Over(Over(Over(pixel, dim), tint), {1, 1, 1, 0.3f}), {1, 1, 1, 0.3f});
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(veil.Apply(pixel)[i], blended[i], 1e-5f);

    // The veil stops at the first quad that is not a plain full-screen rectangle.
    struct Case { const char* what; Rect2D rect; bool textured; int expectedQuads; };
    const Case cases[] = {
        {"short of the bottom", {0, 0, 540, 959}, false, 1},
        {"a picture", {0, 0, 540, 960}, true, 1},
        {"a small panel", {100, 100, 50, 50}, false, 1},
    };
    auto picture = std::make_shared<engine::Picture>("p", 2, 2);
    for (const Case& c : cases) {
        batch.Clear();
        batch.Quad({0, 0, 540, 960}, nullptr, dim);
        batch.Quad(c.rect, c.textured ? picture : nullptr, dim);
        // This one covers the screen but comes after the quad that ended the veil, so it must not
        // be counted: six vertices are expected, not twelve.
        batch.Quad({0, 0, 540, 960}, nullptr, dim);
        EXPECT_EQ(batch.LeadingVeil(screen).vertices, 6u * c.expectedQuads) << c.what;
    }
    // A rotated full-screen quad or one with a colour per corner is not a veil; nor is anything clipped.
    batch.Clear();
    // This diamond does cover the screen (at x = 0 its upper edge lies near y = -45), so it is
    // turned down for its shape, not for leaving a gap.
    engine::Vertex2D turned[4] = {{{270, -400}, {0, 0}, dim}, {{1000, 480}, {1, 0}, dim},
                                  {{270, 1400}, {1, 1}, dim}, {{-400, 480}, {0, 1}, dim}};
    batch.Quad(turned, nullptr);
    EXPECT_EQ(batch.LeadingVeil(screen).vertices, 0u);
    batch.Clear();
    // Exactly the screen's rectangle, but the colour runs from dim at the top to tint at the
    // bottom, which no single blend can express.
    engine::Vertex2D shaded[4] = {{{0, 0}, {0, 0}, dim}, {{540, 0}, {1, 0}, dim},
                                  {{540, 960}, {1, 1}, tint}, {{0, 960}, {0, 1}, tint}};
    batch.Quad(shaded, nullptr);
    EXPECT_EQ(batch.LeadingVeil(screen).vertices, 0u);
    batch.Clear();
    // Even a clip as large as the screen rules the quad out.
    batch.PushClip({0, 0, 540, 960});
    batch.Quad({0, 0, 540, 960}, nullptr, dim);
    batch.PopClip();
    EXPECT_EQ(batch.LeadingVeil(screen).vertices, 0u);
    // An empty veil leaves the pixel exactly as it was.
    EXPECT_EQ(batch.LeadingVeil(screen).Apply(pixel), pixel);
}

TEST(Batch2D, NestedClipsIntersect) {
    engine::Engine engine;
    engine.Frame(0.016f);
    Batch2D& batch = engine.services().Get<Batch2D>();
    batch.PushClip({0, 0, 100, 100});
    batch.PushClip({50, 80, 100, 100});
    batch.Quad({0, 0, 1, 1}, nullptr, {1, 1, 1, 1});
    batch.PopClip();
    batch.PopClip();
    batch.PopClip();  // unbalanced pops are harmless
    ASSERT_TRUE(batch.Commands().back().clip);
    // The overlap runs from x 50 to 100 and y 80 to 100, so it is 50 wide and 20 high. The command
    // keeps the clip it was given when the quad was added, although the stack has been popped
    // since.
    EXPECT_EQ(*batch.Commands().back().clip, (Rect2D{50, 80, 50, 20}));
    // Rectangles that do not meet give a size of zero, not the negative 10 - 20 = -10.
    EXPECT_EQ((Rect2D{0, 0, 10, 10}.Intersect({20, 20, 5, 5})), (Rect2D{20, 20, 0, 0}));
}

TEST(Batch2D, ANewFrameStartsEmptyAndKeepsTheBuffers) {
    engine::Engine engine;
    Batch2D& batch = engine.services().Get<Batch2D>();
    engine.Frame(0.016f);
    for (int i = 0; i < 100; ++i) batch.Quad({float(i), 0, 1, 1}, nullptr, {1, 1, 1, 1});
    EXPECT_TRUE(batch.SubmittedThisFrame());
    const size_t capacity = batch.Vertices().capacity();
    engine.Frame(0.016f);
    EXPECT_FALSE(batch.SubmittedThisFrame());
    batch.Quad({0, 0, 1, 1}, nullptr, {1, 1, 1, 1});
    EXPECT_EQ(batch.Vertices().size(), 6u);
    // The 600 vertices of the first frame set the capacity; keeping it spares later frames from
    // allocating again.
    EXPECT_EQ(batch.Vertices().capacity(), capacity);
}

}  // namespace
