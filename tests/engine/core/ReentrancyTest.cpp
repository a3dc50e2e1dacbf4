// Callbacks, routines and systems that change the engine's state while it walks over it.
#include "Recorder.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// Adds nothing to Component; the tests only need an attached component to call StartRoutine on.
struct Host : Component {};

// Runs an action from OnDisable, the moment deactivation reaches it.
struct OnDisableDoes : Component {
    explicit OnDisableDoes(std::function<void(GameObject&)> a) : action(std::move(a)) {}
    void OnDisable() override { action(gameObject()); }
    std::function<void(GameObject&)> action;
};

// Creates count objects from inside OnDestroy, each with a Recorder on the same journal, so the
// journal has to outlive the engine whose teardown may run this.
struct OnDestroyCreates : Component {
    OnDestroyCreates(std::vector<std::string>& j, int n) : journal(j), count(n) {}
    void OnDestroy() override {
        for (int i = 0; i < count; ++i)
            GameObject::Create("spawned " + std::to_string(i)).AddComponent<Recorder>(journal, "spawned");
    }
    std::vector<std::string>& journal;
    int count;
};
}  // namespace

// The leaver is created before the siblings, so it drops out of the child list or is destroyed
// while later children are still waiting for their turn. A walk that skipped the next child after
// a removal would leave a sibling active.
TEST(Reentrancy, DeactivationReachesEverySiblingWhenOneLeavesInItsOnDisable) {
    Engine e;
    struct Case { const char* name; std::function<void(GameObject&)> leave; };
    const std::vector<Case> cases = {
        {"destroys itself", [](GameObject& o) { GameObject::Destroy(&o); }},
        {"detaches itself", [](GameObject& o) { o.transform().SetParent(nullptr); }},
    };
    for (const Case& c : cases) {
        auto& parent = GameObject::Create("parent");
        auto& leaver = GameObject::Create("leaver", &parent.transform());
        leaver.AddComponent<OnDisableDoes>(c.leave);
        std::vector<GameObject*> siblings;
        for (int i = 0; i < 3; ++i) siblings.push_back(&GameObject::Create("sibling", &parent.transform()));
        parent.SetActive(false);
        for (GameObject* s : siblings) EXPECT_FALSE(s->ActiveInHierarchy()) << c.name;
        // Activation walks the children again, now without a leaver that detached itself, and has
        // to reach the same siblings.
        parent.SetActive(true);
        for (GameObject* s : siblings) EXPECT_TRUE(s->ActiveInHierarchy()) << c.name;
        GameObject::Destroy(&parent);
        // Destroying the parent does not reach a leaver that detached itself, so it is destroyed
        // separately. IsDestroyed can still be read after a destroy because the memory is released
        // in the Frame call below.
        if (!leaver.IsDestroyed()) GameObject::Destroy(&leaver);
        e.Frame(kDt);
    }
}

TEST(Reentrancy, ReparentingIntoOrOutOfADestroyedObjectIsRefused) {
    Engine e;
    LogCapture logs;
    auto& gone = GameObject::Create("gone");
    auto& live = GameObject::Create("live");
    auto& goneChild = GameObject::Create("gone child", &gone.transform());
    GameObject::Destroy(&gone);

    live.transform().SetParent(&gone.transform());
    // The child was destroyed together with its parent, so moving it under a live object is
    // refused as well; otherwise live would keep a link to an object about to be freed.
    goneChild.transform().SetParent(&live.transform());
    // Creation itself succeeds. Only the parent is refused, so the new object becomes an active
    // root.
    auto& created = GameObject::Create("created", &gone.transform());
    e.Frame(kDt);  // frees the destroyed pair

    EXPECT_EQ(live.transform().Parent(), nullptr);
    EXPECT_TRUE(live.ActiveInHierarchy());
    EXPECT_EQ(live.transform().ChildCount(), 0u);
    EXPECT_EQ(created.transform().Parent(), nullptr);
    EXPECT_TRUE(created.ActiveInHierarchy());
    EXPECT_EQ(live.transform().Position(), glm::vec3(0.0f));
    EXPECT_TRUE(logs.Contains("destroyed"));
}

TEST(Reentrancy, ObjectsCreatedWhileTheEngineShutsDownAreTornDownToo) {
    // Declared outside the engine's scope because the engine's destructor still runs OnDestroy
    // callbacks that write here.
    std::vector<std::string> journal;
    {
        Engine e;
        // The 16 objects appear during the teardown itself, so a teardown that covered only the
        // objects present at its start would miss their destroy entries.
        GameObject::Create("creator").AddComponent<OnDestroyCreates>(journal, 16);
        GameObject::Create("bystander").AddComponent<Recorder>(journal, "bystander");
        e.Frame(kDt);
    }
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "spawned destroy"), 16);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "bystander destroy"), 1);
}

TEST(Reentrancy, StoppingAParentStopsTheChildItAwaits) {
    Engine e;
    auto& host = GameObject::Create("host").AddComponent<Host>();
    int childSteps = 0;
    // The counter is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // own frame, while captures stay in the lambda object, which is a temporary gone after this
    // statement.
    auto parent = host.StartRoutine([](int& steps) -> Routine {
        co_await [](int& steps) -> Routine {
            for (;;) {
                ++steps;
                co_await NextFrame{};
            }
        }(steps);
    }(childSteps));
    e.Frame(kDt);
    // One step ran inside StartRoutine, up to the child's first wait, and one in the frame.
    EXPECT_EQ(childSteps, 2);
    // The handle names only the parent, while the child is the one waiting for a frame. Were the
    // child left running, the next two frames would bring the count to 4.
    host.StopRoutine(parent);
    e.Frame(kDt);
    e.Frame(kDt);
    EXPECT_EQ(childSteps, 2);
    EXPECT_EQ(e.routines().Count(), 0u);
}

TEST(Reentrancy, RoutineThatDestroyedItsObjectStartsNoChild) {
    Engine e;
    auto& o = GameObject::Create("self");
    auto& host = o.AddComponent<Host>();
    std::vector<std::string> log;
    host.StartRoutine([](Host& host, std::vector<std::string>& log) -> Routine {
        // This runs inside StartRoutine, before the first wait, so the owner is already marked
        // destroyed when the child is awaited and the child's body must not begin.
        GameObject::Destroy(&host.gameObject());
        co_await [](Host& host, std::vector<std::string>& log) -> Routine {
            log.push_back("child");
            co_await NextFrame{};
            log.push_back("child after its owner was freed: " + host.gameObject().Name());
        }(host, log);
        log.push_back("parent");
    }(host, log));
    // Running several frames goes past the point where the object is freed, where a routine still
    // queued would resume with a dangling host.
    for (int i = 0; i < 3; ++i) e.Frame(kDt);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(e.routines().Count(), 0u);
}

TEST(Reentrancy, SystemsMayAddAndRemoveSystemsWhileTheyRun) {
    for (Phase phase : {Phase::Input, Phase::Fixed, Phase::LateUpdate}) {
        Engine e;
        std::vector<int> ran;
        // Registered first so that removing it shifts the running step and those after it.
        const Engine::SystemId victim = e.AddSystem(phase, [&] { ran.push_back(-1); });
        const int mark = 7;
        bool added = false;
        // The mark is captured by value so that it lives inside the closure; the other captures
        // refer to locals of the test.
        e.AddSystem(phase, [&, mark] {
            if (!added) {
                added = true;
                // Adding this many systems from a running one would make a growing array move its
                // entries, and the closure being executed with them. Reading mark afterwards shows
                // that it survived.
                for (int i = 0; i < 32; ++i) e.AddSystem(Phase::EndOfFrame, [] {});
                e.RemoveSystem(victim);
            }
            ran.push_back(mark);  // the running step's own captures are still intact
        });
        e.AddSystem(phase, [&] { ran.push_back(3); });
        const float step = float(e.time().fixedDeltaTime);  // one fixed step per frame
        e.Frame(step);
        e.Frame(step);
        // In the first frame the victim runs, then removes nothing from the order but itself, so 7
        // is followed by 3 without a skip or a repeat. The second frame has only 7 and 3.
        EXPECT_EQ(ran, (std::vector<int>{-1, 7, 3, 7, 3})) << int(phase);
    }
}
