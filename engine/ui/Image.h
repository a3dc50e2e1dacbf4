#pragma once
#include "engine/render/Picture.h"
#include "engine/ui/Graphic.h"

#include <glm/vec4.hpp>

namespace engine::ui {

// A picture (or a plain colour when it has none) drawn in the element's rectangle.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top.
    // Radial: Bottom, Right, Top, Left.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    PicturePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Sliced: picture pixels kept unstretched at each edge (left, bottom, right, top).
    glm::vec4 border{0.0f};

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1

    // Sizes the rectangle to the picture's pixels (one pixel per canvas unit).
    void SetNativeSize();

    void Draw(Batch2D& batch, const DrawContext& context) override;

private:
    void DrawSliced(Batch2D& batch, const glm::mat3& toScreen, glm::vec2 lo, glm::vec2 hi, const Color& color);
    void DrawFilled(Batch2D& batch, const glm::mat3& toScreen, glm::vec2 lo, glm::vec2 hi, const Color& color);
    void DrawRadial(Batch2D& batch, const glm::mat3& toScreen, glm::vec2 lo, glm::vec2 hi, const Color& color);
    float fillAmount_ = 1;
};

}  // namespace engine::ui
