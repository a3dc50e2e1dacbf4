/*
 * Gives UI tests a running engine, a canvas and helpers that build elements under it and feed it
 * pointer input.
 */
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace engine::ui::testing {

// An engine with a 540 x 960 screen and one canvas.
class UiTest : public ::testing::Test {
protected:
    // Relies on the member order below: engine is built before Canvas::Create runs, and root is
    // taken from the finished canvas.
    UiTest() : canvas(Canvas::Create("Canvas")), root(*canvas.gameObject().GetComponent<RectTransform>()) {}

    // A child element at an anchor point of its parent, sized in canvas units.
    RectTransform& Element(const char* name, RectTransform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        RectTransform& r = RectTransform::Create(name, parent);
        // Both anchors share one point, so the parent's size adds nothing and sizeDelta is the
        // element's full size.
        r.SetAnchors(anchor, anchor);
        r.anchoredPosition = position;
        r.sizeDelta = size;
        return r;
    }
    // The listener keeps the clicks pointer, so the counter must live as long as the button can be
    // pressed.
    Button& MakeButton(const char* name, RectTransform& parent, glm::vec2 position, glm::vec2 size, int* clicks) {
        RectTransform& r = Element(name, parent, {0.5f, 0.5f}, position, size);
        r.gameObject().AddComponent<Image>();
        Button& b = r.gameObject().AddComponent<Button>();
        b.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Press and release get a frame each, so the UI sees the pointer down before it goes up.
    void Tap(glm::vec2 at) {
        engine.input().PointerDown(at);
        engine.Frame(1 / 60.0f);
        engine.input().PointerUp(at);
        engine.Frame(1 / 60.0f);
    }

    // Must stay the first member: it is built before the canvas and destroyed after the references
    // to it.
    Engine engine;
    Canvas& canvas;
    RectTransform& root;
};

}  // namespace engine::ui::testing
