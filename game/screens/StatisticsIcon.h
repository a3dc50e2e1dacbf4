#pragma once
#include "engine/core/Object.h"
#include "engine/ui/ExposedView.h"

namespace engine::ui {
class Image;
}

namespace Varnel {

// The home screen's statistics icon: hidden at first, shown 2 s after it starts exactly when
// the companion SDK holds a statistics token then. It checks once; a later token changes nothing.
class StatisticsIcon : public engine::ui::ExposedView {
public:
    static constexpr double kCheckDelay = 2;

    engine::Ref<engine::ui::Image> Icon;

    const char* ClassName() const override { return "StatisticsIcon"; }
    bool IsView() const override { return false; }
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine CRCheckToken();
};

}  // namespace Varnel
