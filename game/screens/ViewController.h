#pragma once
#include "engine/ui/ExposedView.h"

namespace Varnel {

// A screen of the view layer: shown by whoever owns it (the view manager, the in-round view),
// which switches its object on and then calls OnShow to play its entry animations. Declare the
// fields the driver reads with Expose… in OnCreate (see engine/ui/ExposedView.h).
class ViewController : public engine::ui::ExposedView {
public:
    virtual void OnShow() {}
};

}  // namespace Varnel
