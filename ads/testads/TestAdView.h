#pragma once
#include "engine/core/Component.h"

namespace engine::ui {
class Text;
}

namespace ads {

// Draws the TestAdScreen on top of everything: a full-screen test ad (network and kind,
// countdown, "Learn more" and close buttons) and the banner strip at the bottom of the
// screen. Lives on its own persistent canvas.
class TestAdView : public engine::Component {
public:
    static constexpr int kSortOrder = 10000;

    // The persistent canvas with the view, built once per engine.
    static TestAdView& Ensure();

    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Build();

    engine::GameObject* fullScreen_ = nullptr;
    engine::GameObject* banner_ = nullptr;
    engine::ui::Text* title_ = nullptr;
    engine::ui::Text* countdown_ = nullptr;
    engine::ui::Text* closeLabel_ = nullptr;
    engine::ui::Text* bannerText_ = nullptr;
};

}  // namespace ads
