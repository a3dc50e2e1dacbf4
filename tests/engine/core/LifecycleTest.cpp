/*
 * Follows objects and components through creation, activation, updates, destruction and scene
 * changes, frame by frame. Recorder components append each callback to a shared Journal, so
 * comparing the journal proves both which callbacks ran and in what order. The journal is declared
 * before the engine in each test that uses one, so it outlives the components that write to it.
 * Some effects happen inside the call itself and others wait for the next Frame, and many checks
 * sit on either side of a Frame to tell the two apart.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using Journal = std::vector<std::string>;

namespace {
constexpr float kDt = 1.0f / 60.0f;
}

TEST(Lifecycle, CreateEnableThenStartBeforeFirstUpdate) {
    Journal j;
    Engine e;
    GameObject::Create("a").AddComponent<Recorder>(j, "a");
    // Create and enable run inside AddComponent, while start waits for the first frame.
    EXPECT_EQ(j, (Journal{"a create", "a enable"}));
    e.Frame(kDt);
    EXPECT_EQ(j, (Journal{"a create", "a enable", "a start", "a update", "a late"}));
}

TEST(Lifecycle, InactiveObjectWaitsForActivation) {
    Journal j;
    Engine e;
    // The last argument creates the object inactive, which holds back even the create callback
    // until SetActive(true).
    auto& o = GameObject::Create("a", nullptr, false);
    o.AddComponent<Recorder>(j, "a");
    e.Frame(kDt);
    EXPECT_TRUE(j.empty());
    o.SetActive(true);
    EXPECT_EQ(j, (Journal{"a create", "a enable"}));
    e.Frame(kDt);
    EXPECT_EQ(j.back(), "a late");
    o.SetActive(false);
    EXPECT_EQ(j.back(), "a disable");
    e.Frame(kDt);
    EXPECT_EQ(j.back(), "a disable");  // no updates while inactive
}

TEST(Lifecycle, ComponentCreatedDuringUpdateStartsBeforeItsFirstUpdate) {
    Journal j;
    Engine e;
    auto& spawner = GameObject::Create("spawner").AddComponent<Recorder>(j, "s");
    bool spawned = false;
    spawner.onUpdate = [&](Recorder&) {
        // The flag limits this to one spawn; without it every frame would add another b.
        if (!spawned) GameObject::Create("b").AddComponent<Recorder>(j, "b");
        spawned = true;
    };
    e.Frame(kDt);
    // Clearing here means the search below only finds b's start if it happens in the frame after
    // the one that spawned it.
    j.clear();
    e.Frame(kDt);
    const auto start = std::find(j.begin(), j.end(), "b start");
    const auto update = std::find(j.begin(), j.end(), "b update");
    ASSERT_NE(start, j.end());
    EXPECT_LT(start, update);
}

TEST(Lifecycle, ExecutionOrderDecidesWhoStartsAndUpdatesFirst) {
    Journal j;
    Engine e;
    // Added in the opposite order to the one expected, so creation order cannot make the test pass
    // by luck: -10 goes before 10 in start, update and late update alike.
    GameObject::Create("round").AddComponent<Recorder>(j, "round", 10);
    GameObject::Create("player").AddComponent<Recorder>(j, "player", -10);
    j.clear();
    e.Frame(kDt);
    EXPECT_EQ(j, (Journal{"player start", "round start", "player update", "round update", "player late", "round late"}));
}

TEST(Lifecycle, ParentActivationCascadesToChildren) {
    Journal j;
    Engine e;
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<Recorder>(j, "child");
    parent.SetActive(false);
    // The child keeps its own flag; only the combined state with its parent changes. That is why
    // switching the parent back on is enough to enable the child again.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(j.back(), "child disable");
    parent.SetActive(true);
    EXPECT_TRUE(child.ActiveInHierarchy());
    EXPECT_EQ(j.back(), "child enable");
}

TEST(Destroy, GoneAtOnceForQueriesAndFreedAtFrameEnd) {
    Journal j;
    Engine e;
    auto& o = GameObject::Create("victim");
    o.SetTag("Player");
    auto& child = GameObject::Create("kid", &o.transform());
    child.AddComponent<Recorder>(j, "kid");
    Ref<GameObject> ref(o);
    Ref<Recorder> kid(child.GetComponent<Recorder>());
    e.Frame(kDt);
    j.clear();

    GameObject::Destroy(&o);
    // Both callbacks run inside Destroy and reach the children, without waiting for the frame to
    // end.
    EXPECT_EQ(j, (Journal{"kid disable", "kid destroy"}));
    EXPECT_EQ(e.Find("victim"), nullptr);
    EXPECT_EQ(e.FindWithTag("Player"), nullptr);
    EXPECT_EQ(e.FindIncludingInactive("kid"), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(kid);
    // Using an empty reference throws, even though the object's memory is not freed until the next
    // frame ends.
    EXPECT_THROW(ref->Name(), engine::MissingReference);
    EXPECT_THROW(kid->Enabled(), engine::MissingReference);
    e.Frame(kDt);
    EXPECT_EQ(e.ObjectCount(), 0u);
    EXPECT_FALSE(ref);  // still empty once the memory is gone
}

TEST(Destroy, SelfDestroyInCreateStopsEnableAndStart) {
    Journal j;
    Engine e;
    auto& o = GameObject::Create("copy", nullptr, false);
    auto& r = o.AddComponent<Recorder>(j, "copy");
    // Setting the hook after AddComponent is early enough only because the object is inactive and
    // its create callback has not run yet.
    r.onCreate = [](Recorder& self) { GameObject::Destroy(&self.gameObject()); };
    o.SetActive(true);
    e.Frame(kDt);
    // Enable never ran, so there is no disable to match it; destroy pairs with create.
    EXPECT_EQ(j, (Journal{"copy create", "copy destroy"}));
}

TEST(Destroy, DestroyingDuringUpdateSkipsTheRestOfTheFrame) {
    Journal j;
    Engine e;
    auto& b = GameObject::Create("b");
    // Order -1 puts a's update ahead of b's, although b's object was created first. Otherwise b
    // would have updated before being destroyed.
    auto& a = GameObject::Create("a").AddComponent<Recorder>(j, "a", -1);
    b.AddComponent<Recorder>(j, "b");
    a.onUpdate = [&](Recorder&) { GameObject::Destroy(&b); };
    e.Frame(kDt);
    EXPECT_EQ(std::count(j.begin(), j.end(), "b update"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "b late"), 0);
}

TEST(Queries, FindByNameTagAndType) {
    Journal j;
    Engine e;
    auto& root = GameObject::Create("root");
    auto& hidden = GameObject::Create("hidden", &root.transform(), false);
    hidden.AddComponent<Recorder>(j, "h");
    hidden.SetTag("Coin");
    // Searches pass over inactive objects unless asked to include them, by a separate method or a
    // true argument. The component is found that way even though its create callback has not run.
    EXPECT_EQ(e.Find("hidden"), nullptr);
    EXPECT_EQ(e.FindIncludingInactive("hidden"), &hidden);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(e.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(e.FindObjectsOfType<Recorder>(true).size(), 1u);
    hidden.SetActive(true);
    EXPECT_EQ(e.FindWithTag("Coin"), &hidden);
    EXPECT_EQ(root.transform().Find("hidden"), &hidden.transform());
}

TEST(Scenes, LoadSwitchesAtFrameEndAndKeepsPersistentObjects) {
    Journal j;
    Engine e;
    int built = 0;
    e.RegisterScene("A", [&] { GameObject::Create("fromA"); ++built; });
    e.RegisterScene("B", [&] { GameObject::Create("fromB"); ++built; });
    auto& keeper = GameObject::Create("keeper");
    keeper.DontDestroyOnLoad();
    e.LoadScene("A");
    // LoadScene only makes a request; the name and the objects change during the next Frame.
    EXPECT_EQ(e.ActiveSceneName(), "");
    e.Frame(kDt);
    EXPECT_EQ(e.ActiveSceneName(), "A");
    ASSERT_NE(e.Find("fromA"), nullptr);
    e.LoadScene("B");
    e.Frame(kDt);
    EXPECT_EQ(e.Find("fromA"), nullptr);
    EXPECT_NE(e.Find("fromB"), nullptr);
    EXPECT_NE(e.Find("keeper"), nullptr);
    EXPECT_EQ(built, 2);
}

TEST(Scenes, AsyncLoadHoldsAtPointNineUntilActivationIsAllowed) {
    Engine e;
    e.RegisterScene("Loading", [] {});
    // The 0.2 spreads the load over several frames, so progress can be seen part of the way after
    // the fourth one. The 30 frames below, half a second, are enough for it to reach the hold at
    // 0.9.
    e.RegisterScene("Target", [] { GameObject::Create("target"); }, 0.2);
    auto load = e.LoadSceneAsync("Target");
    load->allowSceneActivation = false;
    std::vector<float> seen;
    for (int i = 0; i < 30; ++i) {
        e.Frame(kDt);
        seen.push_back(load->progress);
    }
    // Progress must never step backwards, as a loading bar would show it.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen[3], 0.0f);
    EXPECT_LT(seen[3], 0.9f);
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(e.Find("target"), nullptr);
    load->allowSceneActivation = true;
    e.Frame(kDt);
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(e.ActiveSceneName(), "Target");
    EXPECT_NE(e.Find("target"), nullptr);
}

TEST(Time, ClocksAndFixedSteps) {
    Engine e;
    int fixed = 0;
    e.AddSystem(engine::Phase::Fixed, [&] { ++fixed; });
    e.SetTimeScale(0.5f);
    for (int i = 0; i < 60; ++i) e.Frame(kDt);
    // 60 frames of 1/60 s at half scale give 0.5 s of game time, while real time below counts the
    // full second.
    EXPECT_NEAR(e.time().time, 0.5, 1e-6);
    EXPECT_NEAR(e.time().realtimeSinceStartup, 1.0, 1e-6);
    EXPECT_EQ(fixed, 25);  // 0.5 s of game time in 0.02 s steps
    EXPECT_EQ(e.time().frameCount, 60u);
}
