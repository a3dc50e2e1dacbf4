/*
 * Maps a local rectangle's four corners to the screen and hands them to the batch as one textured
 * quad.
 */
#include "engine/ui/Graphic.h"

namespace engine::ui {

void DrawLocalQuad(Batch2D& batch, const glm::mat3& toScreen, glm::vec2 lo, glm::vec2 hi,
                   glm::vec2 uv0, glm::vec2 uv1, const Color& color, const PicturePtr& texture) {
    const auto map = [&](float x, float y) { return glm::vec2(toScreen * glm::vec3(x, y, 1)); };
    // Clockwise from the top-left; hi.y pairs with uv0.y because y grows up and v down.
    const Vertex2D corners[4] = {
        {map(lo.x, hi.y), {uv0.x, uv0.y}, color},
        {map(hi.x, hi.y), {uv1.x, uv0.y}, color},
        {map(hi.x, lo.y), {uv1.x, uv1.y}, color},
        {map(lo.x, lo.y), {uv0.x, uv1.y}, color},
    };
    batch.Quad(corners, texture);
}

}  // namespace engine::ui
