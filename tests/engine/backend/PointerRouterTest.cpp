/*
 * Feeds raw key, mouse and finger events to a PointerRouter, which passes them on to the Input of
 * the engine it was built with, then runs a frame and reads what a game would see. The engine must
 * exist before the router and outlive it. Presses and releases show up as flags of a single frame,
 * so the place of each Frame call among the events decides what is seen. The last test stands
 * apart and checks how FileUrl escapes a path.
 */
#include "engine/backend/PointerRouter.h"
#include "engine/backend/SdlPlatform.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSpace = 0, kEnter = 1;

// Runs one frame and returns what the game saw of the pointer.
engine::PointerState Frame(engine::Engine& engine) {
    engine.Frame(1 / 60.0f);
    const engine::Input& input = engine.input();
    return {input.GetPointerHeld(), input.GetPointerDown(), input.GetPointerUp(), input.PointerPosition()};
}

TEST(PointerRouter, EverySourceHoldsTheOnePointerUntilTheLastLetsGo) {
    engine::Engine engine;
    engine::PointerRouter router(engine.input());
    // No mouse or finger has given a position yet, so this centre is what the first key press
    // reports.
    router.SetCenter({270, 480});

    router.KeyDown(kSpace);
    auto p = Frame(engine);
    EXPECT_TRUE(p.pressed);
    EXPECT_EQ(p.position, glm::vec2(270, 480));  // keys press where the pointer last was

    router.MouseDown({10, 20});  // already held: no second press
    router.KeyDown(kSpace);      // key repeat
    p = Frame(engine);
    EXPECT_TRUE(p.held);
    EXPECT_FALSE(p.pressed);

    router.KeyUp(kSpace);
    EXPECT_TRUE(Frame(engine).held);  // the mouse still holds it
    router.MouseUp({12, 22});
    p = Frame(engine);
    EXPECT_TRUE(p.released);
    EXPECT_FALSE(p.held);

    // Keys are held one by one, so letting go of Enter while Space is still down must not end the
    // press.
    router.KeyDown(kEnter);
    router.KeyDown(kSpace);
    router.KeyUp(kEnter);
    EXPECT_TRUE(Frame(engine).held);
    router.KeyUp(kSpace);
    EXPECT_TRUE(Frame(engine).released);
}

TEST(PointerRouter, OnlyTheFirstFingerIsThePrimaryPointer) {
    engine::Engine engine;
    engine::PointerRouter router(engine.input());
    router.FingerDown(7, {100, 100});
    router.FingerDown(8, {400, 400});
    router.FingerMove(8, {410, 410});  // ignored
    router.FingerMove(7, {120, 130});
    auto p = Frame(engine);
    EXPECT_TRUE(p.pressed);
    EXPECT_EQ(engine.input().PointerPosition(), glm::vec2(120, 130));
    router.FingerUp(8, {410, 410});
    EXPECT_TRUE(Frame(engine).held);
    router.FingerUp(7, {120, 130});
    EXPECT_TRUE(Frame(engine).released);
}

TEST(PointerRouter, LosingFocusReleasesAHeldPointer) {
    engine::Engine engine;
    engine::PointerRouter router(engine.input());
    router.MouseDown({5, 5});
    router.KeyDown(kSpace);
    Frame(engine);
    // One call drops both the mouse and the key, though neither has sent its own release.
    router.ReleaseAll();
    EXPECT_TRUE(Frame(engine).released);
    router.KeyUp(kSpace);  // the key's own release later changes nothing
    router.MouseUp({5, 5});
    const auto p = Frame(engine);
    EXPECT_FALSE(p.held);
    EXPECT_FALSE(p.released);
}

TEST(SdlPlatform, FileUrlsEscapeEverythingButPlainPathCharacters) {
    EXPECT_EQ(engine::FileUrl("/tmp/Screen shot.png"), "file:///tmp/Screen%20shot.png");
    // Escapes are the byte in upper-case hex: & is 0x26, ; is 0x3B and ' is 0x27, while slashes
    // and dots stay as they are.
    EXPECT_EQ(engine::FileUrl("/tmp/a&b;c'd.png"), "file:///tmp/a%26b%3Bc%27d.png");
    // The two UTF-8 bytes of one accented letter are escaped separately.
    EXPECT_EQ(engine::FileUrl("/tmp/\xC3\xA9.png"), "file:///tmp/%C3%A9.png");
}

}  // namespace
