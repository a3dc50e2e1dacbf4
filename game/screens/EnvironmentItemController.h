#pragma once
#include "engine/core/Object.h"
#include "engine/render/Picture.h"
#include "engine/ui/ExposedView.h"
#include "game/round/GameEnums.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Varnel {

// One entry of the environment picker: bought once with coins, then picked to play a round in
// its surface style with its background. Listed as EnvironmentItemController[i] by entry order.
class EnvironmentItemController : public engine::ui::ExposedView {
public:
    std::string environmentName;
    int unlockPrice = 500;
    Varnel::PillarSurfaceType pillarSurfaceType = Varnel::PillarSurfaceType::GRASS;
    engine::Ref<engine::GameObject> lockView;
    engine::Ref<engine::ui::Button> unlockBtn;
    engine::Ref<engine::ui::Text> unlockPriceTxt;
    engine::PicturePtr background;  // named by its background number
    engine::Ref<engine::ui::RectTransform> leftP;
    engine::Ref<engine::ui::RectTransform> rightP;
    engine::Ref<engine::ui::Button> selectBtn;  // the entry's card, bound to SelectBtn

    bool IsUnlocked() const;
    // The entries live with the view layer for the whole run: a new "Home" scene makes the next
    // frame the entry's first frame in the scene again.
    void OnNewScene() { decided_ = false; }
    void UnlockBtn();
    void SelectBtn();

    static constexpr float kOutsideScale = 0.75f;
    // One frame of the centre emphasis: the entry's scale moves towards full size inside the
    // band between left and right (both excluded), towards three quarters outside it.
    static glm::vec3 EmphasisStep(glm::vec3 scale, float x, float left, float right, float frameSeconds);

    const char* ClassName() const override { return "EnvironmentItemController"; }
    bool IsView() const override { return false; }
    bool IsIndexed() const override { return true; }
    void OnCreate() override;
    void OnUpdate() override;

private:
    void FirstFrame();
    engine::Routine CRUnlockButton();

    bool decided_ = false;
};

}  // namespace Varnel
