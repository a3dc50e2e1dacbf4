/*
 * Checks who receives a press: which UI element it hits, and whether the game still sees it. A
 * press taken by the UI disappears from the engine's normal pointer queries but stays visible in
 * the raw input. A click needs both press and release on the same button, so tests run a frame
 * after the press and another after the release. Overlapping elements show the front-to-back
 * order.
 */
#include "UiFixture.h"

#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

class PointerTest : public testing::UiTest {};

// Screen point of a canvas position measured from the canvas centre (y up).
glm::vec2 At(glm::vec2 fromCentre) { return {270 + fromCentre.x, 480 - fromCentre.y}; }

TEST_F(PointerTest, PressOnAButtonIsTheUisAndClicksOnRelease) {
    int clicks = 0;
    MakeButton("Play", root, {0, 0}, {200, 100}, &clicks);

    engine.input().PointerDown(At({10, 10}));
    engine.Frame(1 / 60.0f);
    EXPECT_FALSE(engine.input().GetPointerDown());
    EXPECT_FALSE(engine.input().GetPointerHeld());
    EXPECT_TRUE(engine.input().Raw().pressed);
    // The press alone must not click.
    EXPECT_EQ(clicks, 0);
    engine.input().PointerUp(At({10, 10}));
    engine.Frame(1 / 60.0f);
    EXPECT_FALSE(engine.input().GetPointerUp());
    EXPECT_EQ(clicks, 1);

    engine.input().PointerDown(At({0, 300}));  // nowhere near the button
    engine.Frame(1 / 60.0f);
    EXPECT_TRUE(engine.input().GetPointerDown());
    EXPECT_TRUE(engine.input().GetPointerHeld());
    engine.input().PointerUp(At({0, 300}));
    engine.Frame(1 / 60.0f);
    EXPECT_TRUE(engine.input().GetPointerUp());
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, LaterSiblingsAndChildrenAreInFront) {
    int back = 0, front = 0, child = 0;
    Button& backButton = MakeButton("Back", root, {0, 0}, {200, 200}, &back);
    MakeButton("Front", root, {50, 0}, {100, 100}, &front);
    MakeButton("Child", *backButton.gameObject().GetComponent<RectTransform>(), {-50, 0}, {50, 50}, &child);

    Tap(At({50, 0}));   // front covers back here
    Tap(At({-50, 0}));  // the child of back
    // Back reaches 100 units from the centre each way, Front covers x 0 to 100 and the child x -75
    // to -25, so this point lies outside both of the others.
    Tap(At({-80, 80}));  // only back
    EXPECT_EQ(front, 1);
    EXPECT_EQ(child, 1);
    EXPECT_EQ(back, 1);
}

TEST_F(PointerTest, WhatDoesNotClick) {
    int clicks = 0;
    Button& button = MakeButton("Button", root, {0, 0}, {200, 100}, &clicks);

    // Pressed on the button, released elsewhere: no click, and the game never saw the press.
    engine.input().PointerDown(At({0, 0}));
    engine.Frame(1 / 60.0f);
    engine.input().PointerMove(At({0, 300}));
    engine.input().PointerUp(At({0, 300}));
    engine.Frame(1 / 60.0f);
    // The release belongs to the UI because the press did, even though it happens over empty
    // space.
    EXPECT_FALSE(engine.input().GetPointerUp());

    // Not interactable: still takes the press (it is on screen), but does not click.
    button.interactable = false;
    engine.input().PointerDown(At({0, 0}));
    engine.Frame(1 / 60.0f);
    EXPECT_FALSE(engine.input().GetPointerDown());
    engine.input().PointerUp(At({0, 0}));
    engine.Frame(1 / 60.0f);
    // Calling Click directly follows the same rules as a tap and returns whether it clicked.
    EXPECT_FALSE(button.Click());

    // Hidden: the press goes through to the game.
    button.interactable = true;
    button.gameObject().SetActive(false);
    engine.input().PointerDown(At({0, 0}));
    engine.Frame(1 / 60.0f);
    EXPECT_TRUE(engine.input().GetPointerDown());
    engine.input().PointerUp(At({0, 0}));
    engine.Frame(1 / 60.0f);
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(clicks, 0);

    button.gameObject().SetActive(true);
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, NonRaycastGraphicsLetPressesThrough) {
    RectTransform& label = Element("Label", root, {0.5f, 0.5f}, {0, 0}, {300, 300});
    label.gameObject().AddComponent<Image>().raycastTarget = false;
    engine.input().PointerDown(At({0, 0}));
    engine.Frame(1 / 60.0f);
    EXPECT_TRUE(engine.input().GetPointerDown());
    // The hit test passes over the label as if nothing were there, even though it is drawn at that
    // point.
    EXPECT_EQ(UiSystem::HitTest(At({0, 0})), nullptr);
}

TEST_F(PointerTest, HigherCanvasesAreInFront) {
    int low = 0, high = 0;
    MakeButton("Low", root, {0, 0}, {200, 200}, &low);
    // The new canvas has order 10, and its smaller button must win over the larger one below at
    // the shared centre.
    Canvas& overlay = Canvas::Create("Overlay", 10);
    MakeButton("High", *overlay.gameObject().GetComponent<RectTransform>(), {0, 0}, {100, 100}, &high);
    Tap(At({0, 0}));
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
}

TEST_F(PointerTest, HandlersMayDestroyTheirButton) {
    int clicks = 0;
    Button& button = MakeButton("Once", root, {0, 0}, {200, 100}, &clicks);
    // Destroys the button from inside its own click, while its listeners are being called. The
    // first tap must still count, and the second must find nothing to press.
    button.AddListener([&button] { GameObject::Destroy(&button.gameObject()); });
    Tap(At({0, 0}));
    Tap(At({0, 0}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::ui
