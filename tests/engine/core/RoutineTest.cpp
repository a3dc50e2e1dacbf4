/*
 * Pins down when routines run: up to their first wait inside StartRoutine, then onwards from
 * engine frames until they finish or are stopped. Steps logs the frame number at its resumes and
 * Loop counts its passes, so a test can advance Frame by hand and compare exact values. Both read
 * time through Engine::Get, so they need a live Engine while they run.
 */
#include "Recorder.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
constexpr float kDt = 1.0f / 60.0f;

struct Host : Component {};

Routine Steps(std::vector<std::string>& log) {
    log.push_back("begin");
    co_await NextFrame{};
    log.push_back("frame " + std::to_string(Engine::Get().time().frameCount));
    co_await Seconds{0.5};
    log.push_back("after 0.5 at frame " + std::to_string(Engine::Get().time().frameCount));
}

Routine Loop(int& steps, float duration) {
    // The usual "each frame while t < d" loop: first step in the frame it starts in.
    float t = 0;
    while (t < duration) {
        // Adds the delta of the frame in progress before waiting, so the pass made at the start
        // already counts towards the duration.
        t += Engine::Get().time().deltaTime;
        ++steps;
        co_await NextFrame{};
    }
}
}  // namespace

TEST(Routines, RunToFirstWaitAtOnceThenResumeOnTime) {
    Engine e;
    std::vector<std::string> log;
    // Puts the start of the routine in frame 1, so the NextFrame wait has to resume in frame 2.
    e.Frame(kDt);  // frame 1
    auto& host = GameObject::Create("host").AddComponent<Host>();
    host.StartRoutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    e.Frame(kDt);  // frame 2
    EXPECT_EQ(log.back(), "frame 2");
    for (int i = 0; i < 29; ++i) e.Frame(kDt);
    EXPECT_EQ(log.size(), 2u);  // 29 frames = 0.483 s: not yet
    e.Frame(kDt);              // frame 32: 0.5 s after frame 2
    EXPECT_EQ(log.back(), "after 0.5 at frame 32");
}

TEST(Routines, FrameLoopTakesItsFirstStepAtOnce) {
    Engine e;
    // Gives the loop a current frame delta to add at once. If its first pass added nothing, six
    // passes would reach only 5/60 = 0.083 and a seventh would follow.
    e.Frame(kDt);
    auto& host = GameObject::Create("host").AddComponent<Host>();
    int steps = 0;
    host.StartRoutine(Loop(steps, 0.1f));
    EXPECT_EQ(steps, 1);
    // Ten frames are more than the loop needs, which shows that it ends by itself.
    for (int i = 0; i < 10; ++i) e.Frame(kDt);
    EXPECT_EQ(steps, 6);  // 6 × 1/60 ≥ 0.1
}

TEST(Routines, StoppedByDeactivationDestroyAndStopAll) {
    Engine e;
    struct Case { const char* name; std::function<void(GameObject&, Host&)> stop; };
    const std::vector<Case> cases = {
        {"deactivate", [](GameObject& o, Host&) { o.SetActive(false); }},
        {"destroy", [](GameObject& o, Host&) { GameObject::Destroy(&o); }},
        {"stop all", [](GameObject&, Host& h) { h.StopAllRoutines(); }},
        {"disable component", [](GameObject&, Host& h) { h.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        auto& o = GameObject::Create(c.name);
        // Tells afterwards whether the object still exists; in the destroy case o dangles once the
        // frames have run and must not be touched.
        Ref<GameObject> alive(o);
        auto& host = o.AddComponent<Host>();
        int steps = 0;
        // Ten seconds is far more than the few frames run here, so only the stop under test can
        // end the loop.
        host.StartRoutine(Loop(steps, 10.0f));
        e.Frame(kDt);
        c.stop(o, host);
        e.Frame(kDt);
        e.Frame(kDt);
        // One step at the start and one in the frame before the stop; the two frames after it add
        // none.
        EXPECT_EQ(steps, 2) << c.name;
        if (alive) {
            // Turns both switches back on, whichever of them the case turned off.
            o.SetActive(true);
            host.SetEnabled(true);
            e.Frame(kDt);
            EXPECT_EQ(steps, 2) << c.name << ": a stopped routine stays stopped";
        }
    }
    EXPECT_EQ(e.routines().Count(), 0u);
}

TEST(Routines, StopOneAndCannotStartOnInactiveObject) {
    Engine e;
    LogCapture logs;
    auto& o = GameObject::Create("host");
    auto& host = o.AddComponent<Host>();
    int a = 0, b = 0;
    auto ha = host.StartRoutine(Loop(a, 10.0f));
    host.StartRoutine(Loop(b, 10.0f));
    host.StopRoutine(ha);
    e.Frame(kDt);
    // The first routine was stopped before any frame, so it has only its step from StartRoutine;
    // the second also got one from the frame.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    o.SetActive(false);
    int c = 0;
    // A refused start returns a handle that tests false and does not run even the stretch before
    // the first wait, so c stays 0.
    EXPECT_FALSE(host.StartRoutine(Loop(c, 1.0f)));
    EXPECT_EQ(c, 0);
    EXPECT_TRUE(logs.Contains("inactive"));
}

TEST(Routines, RoutineMayDeactivateItsOwnObject) {
    Engine e;
    auto& o = GameObject::Create("self");
    auto& host = o.AddComponent<Host>();
    int after = 0;
    host.StartRoutine([](GameObject& obj, int& after) -> Routine {
        co_await NextFrame{};
        // This stops the very routine that is executing, so its coroutine frame has to stay alive
        // until it suspends: the next line still reads a parameter stored there.
        obj.SetActive(false);
        ++after;  // runs on until the next wait, as game engines do
        co_await NextFrame{};
        ++after;
    }(o, after));
    for (int i = 0; i < 4; ++i) e.Frame(kDt);
    EXPECT_EQ(after, 1);
}

TEST(Routines, WaitsOnRealTimeDrawnFramesPredicatesAndChildren) {
    Engine e;
    auto& host = GameObject::Create("host").AddComponent<Host>();
    std::vector<std::string> log;
    bool flag = false;
    e.SetTimeScale(0);
    host.StartRoutine([](std::vector<std::string>& log, bool& flag) -> Routine {
        co_await RealSeconds{0.1};
        log.push_back("real");
        co_await FrameDrawn{};
        log.push_back("drawn");
        co_await Until{[&flag] { return flag; }};
        log.push_back("until");
        co_await [](std::vector<std::string>& log) -> Routine {
            log.push_back("child");
            co_await NextFrame{};
            log.push_back("child done");
        }(log);
        log.push_back("parent");
    }(log, flag));
    for (int i = 0; i < 5; ++i) e.Frame(kDt);
    EXPECT_TRUE(log.empty());
    e.Frame(kDt);  // 6 real frames = 0.1 s while game time is frozen; drawn resumes after that frame's render
    EXPECT_EQ(log, (std::vector<std::string>{"real", "drawn"}));
    // The predicate is still false, so this frame adds no entry.
    e.Frame(kDt);
    EXPECT_EQ(log.size(), 2u);
    flag = true;
    // The passing predicate, the parent's next stretch and the child's first stretch all run in
    // this one frame, so "until" and "child" are logged together.
    e.Frame(kDt);
    EXPECT_EQ(log.back(), "child");
    // When the child finishes, its parent resumes in the same frame instead of waiting for
    // another.
    e.Frame(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "drawn", "until", "child", "child done", "parent"}));
}

TEST(Routines, InvokeRunsAfterDelay) {
    Engine e;
    auto& host = GameObject::Create("host").AddComponent<Host>();
    int calls = 0;
    host.Invoke(0.5, [&] { ++calls; });
    for (int i = 0; i < 29; ++i) e.Frame(kDt);
    EXPECT_EQ(calls, 0);
    // 31 frames make 0.517 s, past the delay even if the summed deltas round slightly low. A count
    // of 1 also shows that the call does not repeat.
    for (int i = 0; i < 2; ++i) e.Frame(kDt);
    EXPECT_EQ(calls, 1);
}
