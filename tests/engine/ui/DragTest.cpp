/*
 * Drives a horizontal scroll view and a slider with simulated pointer input and checks both the
 * resulting state and the events raised. Each pointer call in the drag helper and the slider test
 * is followed by a frame of 1/60 s, in which the UI reacts to it. The scroll tests share one list
 * whose cells count their clicks and whose drag listeners append to a string, so a test can tell
 * whether a press became a click or a drag. The slider test builds its own bar and records the
 * values reported to its listener.
 */
#include "UiFixture.h"

#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace engine::ui {
namespace {

// A 300-unit wide horizontal list of five 100-unit cells in the middle of the screen
// (screen x 120 ... 420), each cell a button.
class ScrollViewTest : public testing::UiTest {
protected:
    ScrollViewTest() {
        RectTransform& viewRect = Element("Scroll", root, {0.5f, 0.5f}, {0, 0}, {300, 100});
        viewRect.gameObject().AddComponent<Image>();
        view = &viewRect.gameObject().AddComponent<ScrollView>();
        RectTransform& contentRect = RectTransform::Create("Content", viewRect);
        // Anchors and pivot all sit at the top-left corner, so an anchoredPosition of 0 means the
        // content starts flush with the view's left edge, and negative x means it is scrolled to
        // the left.
        contentRect.SetAnchors({0, 1}, {0, 1});
        contentRect.pivot = {0, 1};
        contentRect.sizeDelta = {500, 100};
        GridLayout& grid = contentRect.gameObject().AddComponent<GridLayout>();
        grid.cellSize = {100, 100};
        for (int i = 0; i < 5; ++i) MakeButton("Cell", contentRect, {0, 0}, {100, 100}, &clicks[i]);
        view->content = contentRect;
        view->AddBeginDragListener([this] { events += "begin "; });
        view->AddEndDragListener([this] { events += "end "; });
        // One frame runs before the test body so that the grid has placed the cells and their
        // screen rectangles can be read.
        engine.Frame(1 / 60.0f);
    }
    RectTransform& Content() { return *view->content; }
    // Presses at screen (200, 480), which is on cell 0 while the list is unscrolled, then moves in
    // equal steps with a frame after each one. DragBy(-80) makes five moves of 16 units. The
    // release comes in a frame of its own at the last position, so it adds no movement.
    void DragBy(float dx, int steps = 5) {
        glm::vec2 at(200, 480);
        engine.input().PointerDown(at);
        engine.Frame(1 / 60.0f);
        for (int i = 0; i < steps; ++i) {
            at.x += dx / float(steps);
            engine.input().PointerMove(at);
            engine.Frame(1 / 60.0f);
        }
        engine.input().PointerUp(at);
        engine.Frame(1 / 60.0f);
    }

    ScrollView* view = nullptr;
    int clicks[5] = {};
    // Holds both kinds of event in one string, so a single comparison checks their number and
    // their order.
    std::string events;
};

TEST_F(ScrollViewTest, GridPlacesTheCellsInARow) {
    const auto& cells = Content().transform().Children();
    for (int i = 0; i < 5; ++i) {
        const Rect2D r = cells[i]->gameObject().GetComponent<RectTransform>()->ScreenRect();
        EXPECT_FLOAT_EQ(r.x, 120 + 100 * i);
        // The view is 100 high and centred at y 480, so its top edge is at 480 - 50 = 430.
        EXPECT_FLOAT_EQ(r.y, 430);
        EXPECT_FLOAT_EQ(r.width, 100);
    }
}

TEST_F(ScrollViewTest, DraggingMovesTheContentAndTakesThePressFromTheCell) {
    DragBy(-80);
    // The full 80 units count, including those moved before the drag passed its threshold.
    EXPECT_FLOAT_EQ(Content().anchoredPosition.x, -80);
    EXPECT_EQ(events, "begin end ");
    EXPECT_EQ(clicks[0] + clicks[1], 0);  // the cell under the finger was not clicked
    // The release of a drag is kept from the game as well, not just from the cell.
    EXPECT_FALSE(engine.input().GetPointerUp());
    EXPECT_FALSE(view->IsDragging());

    // A tap that moves less than the threshold is still a click on the cell.
    Tap({230, 480});  // screen x 230 is now cell 1 (its left edge moved to 140)
    EXPECT_EQ(clicks[1], 1);
    EXPECT_EQ(events, "begin end ");
}

TEST_F(ScrollViewTest, ContentStaysOverTheView) {
    DragBy(150);  // past the left edge
    EXPECT_FLOAT_EQ(Content().anchoredPosition.x, 0);
    DragBy(-400);  // 500 wide in a 300 view: at most 200 to the left
    EXPECT_FLOAT_EQ(Content().anchoredPosition.x, -200);
    // The content is at the end of its range: 200 units scrolled out of 500 - 300 = 200 gives 1.
    EXPECT_NEAR(view->NormalizedPosition().x, 1, 1e-5);
    EXPECT_EQ(Content().anchoredPosition.y, 0);  // horizontal only
}

TEST_F(ScrollViewTest, CellsOutsideTheViewAreClippedAndCannotBePressed) {
    Tap({440, 480});  // cell 3 lies at 420..520, outside the view
    EXPECT_EQ(clicks[3], 0);
    Batch2D batch;
    UiSystem::LayoutAll();
    UiSystem::DrawAll(batch);
    ASSERT_FALSE(batch.Commands().empty());
    // The last command belongs to the scrolled cells, and its clip must match the view's 300
    // units, not the 500 of the content.
    const auto& clip = batch.Commands().back().clip;
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->x, 120);
    EXPECT_FLOAT_EQ(clip->width, 300);
}

TEST_F(ScrollViewTest, InertiaCoastsAndSlowsDown) {
    view->inertia = true;
    // Three moves of 20 units at 60 frames a second are 1200 units per second during the drag. The
    // check below asks only for more than 100, so it does not depend on the exact way velocity is
    // measured.
    DragBy(-60, 3);
    const float released = Content().anchoredPosition.x;
    const float speed = std::abs(view->Velocity().x);
    EXPECT_GT(speed, 100);
    for (int i = 0; i < 30; ++i) engine.Frame(1 / 60.0f);
    EXPECT_LT(Content().anchoredPosition.x, released);
    EXPECT_LT(std::abs(view->Velocity().x), speed);
}

class SliderTest : public testing::UiTest {};

TEST_F(SliderTest, PressAndDragSetTheValueAndTheFill) {
    RectTransform& bar = Element("Slider", root, {0.5f, 0.5f}, {0, 0}, {200, 40});  // screen x 170 ... 370
    bar.gameObject().AddComponent<Image>();
    Slider& slider = bar.gameObject().AddComponent<Slider>();
    RectTransform& fill = RectTransform::Create("Fill", bar);
    slider.fillRect = fill;
    std::vector<float> seen;
    slider.AddValueChangedListener([&](float v) { seen.push_back(v); });

    // The bar starts at x 170 and is 200 wide, so the value is (220 - 170) / 200 = 0.25. The press
    // alone sets it, before any movement.
    engine.input().PointerDown({220, 480});
    engine.Frame(1 / 60.0f);
    EXPECT_NEAR(slider.Value(), 0.25f, 1e-5);
    EXPECT_FALSE(engine.input().GetPointerDown());
    engine.input().PointerMove({500, 480});  // past the end
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(slider.Value(), 1);
    engine.input().PointerUp({500, 480});
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(fill.anchorMax.x, 1);
    // The release at an unchanged value of 1 adds no third entry.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1}));

    // The fill still follows the value here, but the listener is not called.
    slider.SetValueWithoutNotify(0.5f);
    EXPECT_EQ(fill.anchorMax.x, 0.5f);
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
}  // namespace engine::ui
