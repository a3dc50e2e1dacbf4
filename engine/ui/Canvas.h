#pragma once
#include "engine/core/Component.h"
#include "engine/render/Batch2D.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {

class Graphic;
class RectTransform;

// The root of a screen-space UI tree. Its reference resolution is scaled to the window:
// matchWidthOrHeight 0 follows the width, 1 the height, values between blend the two
// (logarithmically, so that halving one and doubling the other cancel out).
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{540.0f, 960.0f};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;  // higher canvases draw later and take presses first

    // A root object with a RectTransform and a Canvas.
    static Canvas& Create(std::string name, int sortOrder = 0);

    // A graphic in draw order, with what its parents apply to it.
    struct Item {
        Graphic* graphic;
        RectTransform* rect;
        Color tint;
        std::optional<Rect2D> clip;
    };

    // Lays out every element for a screen size and lists the graphics in draw order.
    void Layout(glm::ivec2 screen);
    const std::vector<Item>& Items() const { return items_; }
    float ScaleFactor() const { return scale_; }
    glm::vec2 Size() const { return size_; }  // in canvas units

    // Enabled canvases, lowest sort order first (creation order among equals).
    static const std::vector<Canvas*>& All();

    void OnEnable() override;
    void OnDisable() override;

private:
    // A parent rectangle: its mapping to the screen, lower-left corner and size in its units.
    struct Frame {
        glm::mat3 toScreen;
        glm::vec2 min, size;
    };
    void Visit(GameObject& object, const Frame& parent, bool isRoot, Color tint, std::optional<Rect2D> clip);

    std::vector<Item> items_;
    size_t objectsSeen_ = SIZE_MAX;  // the engine's object count when room for items_ was last made
    float scale_ = 1;
    glm::vec2 size_{0.0f};
};

}  // namespace engine::ui
