/*
 * Draws an element's rectangle as a plain quad, a nine-part stretched frame or a partial fill.
 * Draw applies the tint, fits the rectangle to the picture's aspect if asked, and picks the path
 * by type. The fill paths compute texture coordinates against the whole rectangle, so a partial
 * fill cuts the picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui {
namespace {

// Texture coordinate of a local point inside the drawn rectangle (v grows downwards).
glm::vec2 UvAt(glm::vec2 p, glm::vec2 lo, glm::vec2 hi) {
    // The lower bound avoids dividing by zero on an empty rectangle.
    const glm::vec2 f = (p - lo) / glm::max(hi - lo, glm::vec2(1e-6f));
    return {f.x, 1 - f.y};
}

}  // namespace

// NaN would pass through clamp unchanged, so it is turned into an empty fill first.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rect = gameObject().GetComponent<RectTransform>()) {
        // With both anchors equal the parent's size adds nothing, so sizeDelta alone is the
        // element's size.
        rect->anchorMax = rect->anchorMin;
        rect->sizeDelta = {float(sprite->width), float(sprite->height)};
    }
}

void Image::Draw(Batch2D& batch, const DrawContext& context) {
    const Color tinted = color * context.tint;
    if (tinted.a <= 0) return;
    const RectTransform& rect = context.rect;
    glm::vec2 lo = rect.RectMin(), hi = lo + rect.Size();
    if (preserveAspect && sprite && sprite->width > 0 && sprite->height > 0) {
        const glm::vec2 size = hi - lo;
        const float aspect = float(sprite->width) / float(sprite->height);
        // The fitted rectangle is then centred: a square picture in 200x100 becomes 100x100, and
        // lo moves right by 50.
        const glm::vec2 fit = size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y) : glm::vec2(size.x, size.x / aspect);
        lo += (size - fit) * 0.5f;
        hi = lo + fit;
    }
    const glm::mat3& toScreen = rect.LocalToScreen();
    switch (type) {
        case Type::Simple: DrawLocalQuad(batch, toScreen, lo, hi, {0, 0}, {1, 1}, tinted, sprite); break;
        case Type::Sliced: DrawSliced(batch, toScreen, lo, hi, tinted); break;
        case Type::Filled: DrawFilled(batch, toScreen, lo, hi, tinted); break;
    }
}

void Image::DrawSliced(Batch2D& batch, const glm::mat3& toScreen, glm::vec2 lo, glm::vec2 hi, const Color& c) {
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) {
        DrawLocalQuad(batch, toScreen, lo, hi, {0, 0}, {1, 1}, c, sprite);
        return;
    }
    const glm::vec2 pictureSize(sprite->width, sprite->height);
    // Edges shrink together when the rectangle is smaller than the two borders.
    const glm::vec2 size = hi - lo;
    const glm::vec2 edges(border.x + border.z, border.y + border.w);
    // Borders of 20 and 20 in a width of 30 give 0.75, so each edge is drawn 15 wide. One factor
    // serves both axes, which keeps the corners' proportions.
    const float shrink = std::min({1.0f, edges.x > 0 ? size.x / edges.x : 1.0f, edges.y > 0 ? size.y / edges.y : 1.0f});
    const float xs[4] = {lo.x, lo.x + border.x * shrink, hi.x - border.z * shrink, hi.x};
    const float ys[4] = {lo.y, lo.y + border.y * shrink, hi.y - border.w * shrink, hi.y};
    const float us[4] = {0, border.x / pictureSize.x, 1 - border.z / pictureSize.x, 1};
    const float vs[4] = {1, 1 - border.y / pictureSize.y, border.w / pictureSize.y, 0};  // v down, y up
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Skips parts without area, such as a column with a zero border or a middle squeezed
            // away by shrinking.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            DrawLocalQuad(batch, toScreen, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]},
                          {us[col], vs[row + 1]}, {us[col + 1], vs[row]}, c, sprite);
        }
}

void Image::DrawFilled(Batch2D& batch, const glm::mat3& toScreen, glm::vec2 lo, glm::vec2 hi, const Color& c) {
    if (fillAmount_ <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
        DrawRadial(batch, toScreen, lo, hi, c);
        return;
    }
    glm::vec2 a = lo, b = hi;
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    // At 0.25 a 200-wide rectangle shows 50 units: from the left or bottom for origin 0, otherwise
    // from the right or top.
    const float extent = (hi[axis] - lo[axis]) * fillAmount_;
    if (fillOrigin == 0) b[axis] = lo[axis] + extent;
    else a[axis] = hi[axis] - extent;
    const glm::vec2 uvA = UvAt(a, lo, hi), uvB = UvAt(b, lo, hi);
    // a is the lower-left corner but uv0 means top-left, so the two v values swap places.
    DrawLocalQuad(batch, toScreen, a, b, {uvA.x, uvB.y}, {uvB.x, uvA.y}, c, sprite);
}

// Builds a triangle fan around the centre. Stops are angles travelled from the start in the fill
// direction: zero, the corners passed, then the sweep. A quarter fill of a square from the bottom
// has stops at 0, 45 and 90 degrees, so two triangles.
void Image::DrawRadial(Batch2D& batch, const glm::mat3& toScreen, glm::vec2 lo, glm::vec2 hi, const Color& c) {
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    static constexpr float kStart[4] = {-kTurn / 4, 0, kTurn / 4, kTurn / 2};  // bottom, right, top, left
    const glm::vec2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    const float start = kStart[std::clamp(fillOrigin, 0, 3)];
    const float dir = fillClockwise ? -1.0f : 1.0f;  // y is up, so clockwise turns negative
    const float sweep = fillAmount_ * kTurn;

    // Perimeter point in a direction; between two stops there is no corner, so fans are exact.
    const auto edgePoint = [&](float angle) {
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        // Distance along d to the vertical and horizontal sides; the nearer one is the edge. A
        // direction parallel to a side never meets it, hence infinity.
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : INFINITY;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : INFINITY;
        return centre + d * std::min(tx, ty);
    };
    float stops[6];
    int count = 0;
    stops[count++] = 0;
    float corners[4];
    for (int k = 0; k < 4; ++k) {
        const float angle = std::atan2(k < 2 ? half.y : -half.y, (k == 0 || k == 3) ? half.x : -half.x);
        // The second fmod brings negative angles into 0 to one turn. Clockwise from the bottom of
        // a square, the lower-left corner gives 45 degrees and the lower-right -45, which becomes
        // 315.
        corners[k] = std::fmod(std::fmod((angle - start) * dir, kTurn) + kTurn, kTurn);
    }
    std::sort(corners, corners + 4);
    // Corners exactly at the start or end are left out, since they would only add empty triangles.
    for (float s : corners)
        if (s > 0 && s < sweep) stops[count++] = s;
    stops[count++] = sweep;

    const glm::vec2 uvCentre = UvAt(centre, lo, hi);
    const Vertex2D middle{glm::vec2(toScreen * glm::vec3(centre, 1)), uvCentre, c};
    for (int i = 0; i + 1 < count; ++i) {
        const glm::vec2 p = edgePoint(start + dir * stops[i]), q = edgePoint(start + dir * stops[i + 1]);
        batch.Triangle(middle, {glm::vec2(toScreen * glm::vec3(p, 1)), UvAt(p, lo, hi), c},
                       {glm::vec2(toScreen * glm::vec3(q, 1)), UvAt(q, lo, hi), c}, sprite);
    }
}

}  // namespace engine::ui
