/*
 * Checks the background colour that GetColor gives for each bgIndx from 0 to 7. Index 0 and index
 * 7 both give the same blue as index 1, and the five between have their own.
 */
#include "game/screens/ViewManager.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewManager, BackgroundColourByNumber) {
    const struct { int index; engine::Color32 colour; } cases[] = {
        {0, {82, 154, 231, 255}}, {1, {82, 154, 231, 255}}, {2, {23, 155, 60, 255}}, {3, {185, 122, 192, 255}},
        {4, {112, 173, 104, 255}}, {5, {231, 112, 114, 255}}, {6, {219, 135, 0, 255}}, {7, {82, 154, 231, 255}}};
    engine::Engine engine;  // every screen registers with the running engine
    Varnel::ViewManager view;
    for (const auto& c : cases) {
        view.bgIndx = c.index;
        EXPECT_EQ(view.GetColor(), c.colour) << c.index;
    }
}

}  // namespace
