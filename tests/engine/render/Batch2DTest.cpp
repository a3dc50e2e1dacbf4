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
    auto picture = std::make_shared<engine::Image>("p", 2, 2);
    batch.Quad({0, 0, 10, 10}, nullptr, {1, 0, 0, 1});
    batch.Quad({10, 0, 10, 10}, Batch2D::White(), {0, 1, 0, 1});  // null means white: same run
    batch.Quad({20, 0, 10, 10}, picture, {1, 1, 1, 1});
    batch.PushClip({0, 0, 50, 50});
    batch.Quad({30, 0, 10, 10}, picture, {1, 1, 1, 1});
    batch.PopClip();
    batch.Quad({40, 0, 10, 10}, picture, {1, 1, 1, 1});

    const auto& commands = batch.Commands();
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
    EXPECT_EQ(*batch.Commands().back().clip, (Rect2D{50, 80, 50, 20}));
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
    EXPECT_EQ(batch.Vertices().capacity(), capacity);
}

}  // namespace
