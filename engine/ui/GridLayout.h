#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

#include <glm/vec2.hpp>

namespace engine::ui {

// Places the active children in cells, left to right and then down from the top-left
// corner. columns 0: as many as fit the width (at least one).
class GridLayout : public Component, public LayoutHooks {
public:
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    glm::vec2 padding{0.0f};  // left, top
    int columns = 0;

    int ColumnCount(float width) const;
    void ArrangeChildren(RectTransform& self) override;
};

}  // namespace engine::ui
