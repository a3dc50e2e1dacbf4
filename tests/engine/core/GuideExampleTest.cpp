// The example of engine/README.md, kept compiling and true here: copy it from marker to marker.
// ---- example: begin
#include "engine/core/Engine.h"

using engine::Engine, engine::Routine, engine::Seconds, engine::NextFrame;

// Counts blinks, one every half second of game time, until the player presses.
class Blinker : public engine::Component {
public:
    int blinks = 0;

    void OnStart() override { StartRoutine(Blink()); }
    void OnUpdate() override {
        if (Engine::Get().input().GetPointerDown()) StopAllRoutines();
    }

private:
    Routine Blink() {
        for (;;) {
            co_await Seconds{0.5};
            ++blinks;
            co_await NextFrame{};
        }
    }
};
// ---- example: end

#include <gtest/gtest.h>

namespace {

TEST(GuideExample, BlinksEveryHalfSecondUntilThePress) {
    Engine engine;
    engine::Ref<Blinker> blinker = engine::GameObject::Create("lamp").AddComponent<Blinker>();
    for (int i = 0; i < 12; ++i) engine.Frame(0.125f);  // blinks in frames 5 and 10
    EXPECT_EQ(blinker->blinks, 2);
    engine.input().PointerDown({10, 10});
    for (int i = 0; i < 12; ++i) engine.Frame(0.125f);
    EXPECT_EQ(blinker->blinks, 2);
    engine::GameObject::Destroy(&blinker->gameObject());
    EXPECT_FALSE(blinker);  // a checked reference reads as empty once its object is gone
}

}  // namespace
