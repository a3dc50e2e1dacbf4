/*
 * Covers the camera's mapping from world to screen, the choice of main camera, the test for boxes
 * out of view, the cropping of background pictures, and reading and writing PNG files. None of it
 * needs a window: the expected values follow from geometry, or from a round trip through a
 * temporary file. The last test pins down what a frame leaves behind when nothing can be drawn.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(Camera, WorldToScreenKeepsRightRightAndUpUp) {
    engine::Engine engine;
    auto& camera = engine::GameObject::Create("cam").AddComponent<engine::Camera>();
    const glm::ivec2 screen{540, 960};
    struct Case { glm::vec3 world; int dx, dy; };  // expected side of the screen centre
    const Case cases[] = {
        {{0, 0, 10}, 0, 0},
        {{2, 0, 10}, 1, 0},    // world +x is screen right
        {{0, 2, 10}, 0, -1},   // world +y is screen up (smaller y, origin top left)
        {{-2, -2, 10}, -1, 1},
    };
    for (const Case& c : cases) {
        const glm::vec3 p = camera.WorldToScreenPoint(c.world, screen);
        // z comes back as the distance ahead of the camera in world units, not as a depth between
        // 0 and 1.
        EXPECT_NEAR(p.z, 10, 1e-4);
        // Reduces a coordinate to -1, 0 or 1 for before, at or past the middle, with half a pixel
        // of tolerance.
        auto side = [](float v, float mid) { return std::abs(v - mid) < 0.5f ? 0 : (v > mid ? 1 : -1); };
        EXPECT_EQ(side(p.x, 270), c.dx) << c.world.x << "," << c.world.y;
        EXPECT_EQ(side(p.y, 480), c.dy) << c.world.x << "," << c.world.y;
    }
    // Turned 90 degrees about y the camera looks along world +x.
    camera.transform().SetRotation(engine::math::Euler(0, 90, 0));
    const glm::vec3 ahead = camera.WorldToScreenPoint({10, 0, 0}, screen);
    EXPECT_NEAR(ahead.x, 270, 0.5f);
    EXPECT_NEAR(ahead.z, 10, 1e-4);
    // Half the vertical field of view up lands on the top edge.
    camera.transform().SetRotation(glm::quat(1, 0, 0, 0));
    // With a field of view of 60 degrees this is tan(30) x 10, about 5.77 units above the axis at
    // distance 10.
    const float up = std::tan(glm::radians(camera.fieldOfView * 0.5f)) * 10;
    EXPECT_NEAR(camera.WorldToScreenPoint({0, up, 10}, screen).y, 0, 0.5f);
}

TEST(Camera, MainPrefersTheTaggedActiveCamera) {
    engine::Engine engine;
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    auto& other = engine::GameObject::Create("other").AddComponent<engine::Camera>();
    // Without a tagged camera an untagged one will do.
    EXPECT_EQ(engine::Camera::Main(), &other);
    auto& mainObject = engine::GameObject::Create("main");
    mainObject.SetTag("MainCamera");
    auto& main = mainObject.AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(), &main);
    // An inactive camera is passed over even if it has the tag, and the choice falls back to the
    // other.
    mainObject.SetActive(false);
    EXPECT_EQ(engine::Camera::Main(), &other);
}

// Boxes against the view volume of a camera at the origin looking along +z (60 degrees, far 100).
TEST(Camera, OutsideViewOnlyForBoxesBeyondOneClipPlane) {
    engine::Engine engine;
    auto& camera = engine::GameObject::Create("cam").AddComponent<engine::Camera>();
    camera.farClip = 100;
    const glm::mat4 viewProjection = camera.Projection(1.0f) * camera.View();
    struct Case {
        const char* what;
        engine::Bounds box;
        bool outside;
    } cases[] = {
        {"ahead", {{0, 0, 10}, {1, 1, 1}}, false},
        {"behind", {{0, 0, -10}, {1, 1, 1}}, true},
        {"left", {{-30, 0, 10}, {1, 1, 1}}, true},
        {"above", {{0, 30, 10}, {1, 1, 1}}, true},
        {"past the far plane", {{0, 0, 150}, {1, 1, 1}}, true},
        {"around the camera", {{0, 0, 0}, {5, 5, 5}}, false},
        {"a bar crossing the view, its corners left and right", {{0, 0, 10}, {50, 0.1f, 0.1f}}, false},
        {"a flat box just inside the edge", {{-5.5f, 0, 10}, {0.5f, 0, 0.5f}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::OutsideView(c.box, viewProjection), c.outside) << c.what;
    // The model matrix counts: the box that is ahead, moved behind.
    const glm::mat4 behind = glm::translate(glm::mat4(1), glm::vec3(0, 0, -20));
    // The box at z = 10 is moved by -20 to z = -10, the same place as the case named behind.
    EXPECT_TRUE(engine::OutsideView(cases[0].box, viewProjection * behind));
}

TEST(Background, CoverFitCropsTheOverflowingSideEvenly) {
    // uv holds left, top, right and bottom of the part of the picture that is shown.
    struct Case { glm::ivec2 picture, screen; glm::vec4 uv; };
    const Case cases[] = {
        {{540, 960}, {540, 960}, {0, 0, 1, 1}},           // same shape: all of it
        {{1080, 1920}, {540, 960}, {0, 0, 1, 1}},         // only the scale differs
        {{1000, 1000}, {500, 1000}, {0.25f, 0, 0.75f, 1}}, // wide picture, tall screen: sides cut
        {{100, 400}, {100, 200}, {0, 0.25f, 1, 0.75f}},   // tall picture: top and bottom cut
        {{0, 10}, {100, 200}, {0, 0, 1, 1}},              // empty picture: harmless
    };
    for (const Case& c : cases) {
        // A 1000 x 1000 picture on a 500 x 1000 screen fits by height at scale 1, so half its
        // width shows and a quarter is cut from each side: 0.25 to 0.75. An empty picture gives
        // the full range instead of a division by zero.
        const glm::vec4 uv = engine::CoverUv(c.picture, c.screen);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(uv[i], c.uv[i], 1e-6) << c.picture.x << "x" << c.picture.y << " [" << i << "]";
    }
}

TEST(Png, RoundTripKeepsEveryPixel) {
    engine::Picture image("p", 3, 2);
    // The 24 bytes run from 0 to 23 x 11 = 253 without wrapping, so they all differ and a swapped
    // channel or a lost alpha would show.
    for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = uint8_t(i * 11);
    const auto path = (std::filesystem::temp_directory_path() / "plankfall-png-roundtrip.png").string();
    ASSERT_TRUE(engine::WritePng(path, image));
    const auto back = engine::ReadPng(path);
    // Removed before the checks, so that a failing one does not leave the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->rgba, image.rgba);
    // Dropping alpha leaves three bytes a pixel, so the second pixel starts at 3 instead of 4.
    EXPECT_EQ(engine::ToRgb(image)[3], image.rgba[4]);  // second pixel's red
}

TEST(Png, RefusesWhatItCannotWriteOrRead) {
    // A picture without pixels is refused, as is a folder that does not exist; WritePng does not
    // create one.
    EXPECT_FALSE(engine::WritePng("/tmp/plankfall-empty.png", engine::Picture{}));
    EXPECT_FALSE(engine::WritePng("/no-such-folder/x.png", engine::Picture("p", 1, 1)));
    EXPECT_FALSE(engine::ReadPng("/no-such-folder/x.png"));
}

TEST(Capture, HeadlessThereIsNoFrame) {
    engine::Engine engine;
    // A frame does run here, but without a window it draws nothing, so there is still no picture
    // to capture.
    engine.Frame(0.016f);
    EXPECT_FALSE(engine::Renderer::FrameWasDrawn());
    EXPECT_FALSE(engine::CaptureLastFrame());
}

}  // namespace
