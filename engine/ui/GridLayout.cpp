/*
 * Lays out active children that have a RectTransform in rows of equal cells, overwriting their
 * anchors, size and position; skipped children leave no gap.
 */
#include "engine/ui/GridLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

int GridLayout::ColumnCount(float width) const {
    if (columns > 0) return columns;
    const float step = cellSize.x + spacing.x;
    if (step <= 0) return 1;
    // The last column needs no spacing after it, hence the added spacing.x: width 320, padding 10,
    // cells 100 and spacing 5 give 315 / 105 = 3. The small term keeps rounding from losing a
    // column.
    return std::max(1, int(std::floor((width - padding.x + spacing.x) / step + 1e-4f)));
}

void GridLayout::ArrangeChildren(RectTransform& self) {
    const int perRow = ColumnCount(self.Size().x);
    int index = 0;
    for (Transform* child : transform().Children()) {
        GameObject& object = child->gameObject();
        if (!object.ActiveSelf()) continue;
        auto* cell = object.GetComponent<RectTransform>();
        if (!cell) continue;
        const int col = index % perRow, row = index / perRow;
        cell->SetAnchors({0, 1}, {0, 1});
        cell->sizeDelta = cellSize;
        cell->anchoredPosition = {padding.x + float(col) * (cellSize.x + spacing.x) + cell->pivot.x * cellSize.x,
                                  -(padding.y + float(row) * (cellSize.y + spacing.y) + (1 - cell->pivot.y) * cellSize.y)};
        ++index;
    }
}

}  // namespace engine::ui
