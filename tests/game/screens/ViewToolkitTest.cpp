/*
 * Steps the game's scenes frame by frame and reads back what the screens show: the active view, a
 * moving element, the loading bar, the round's HUD and the pillar on the home screen. Timed
 * routines advance only when a test steps the engine, so expected values follow from counted
 * frames. A test loads a scene before it touches Views(), which dereferences
 * ViewManager::Instance. References to views stay usable across later scene loads, because the
 * view layer outlives the scenes.
 */
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/round/PillarController.h"
#include "game/round/ScreenHooks.h"
#include "game/scenes/GameRuntime.h"
#include "game/screens/CharacterViewController.h"
#include "game/screens/HomeViewController.h"
#include "game/screens/IngameViewController.h"
#include "game/screens/LoadingViewController.h"
#include "game/screens/PlayingViewController.h"
#include "game/screens/SceneLoader.h"
#include "game/screens/ViewManager.h"
#include "tests/game/round/RoundFixture.h"

#include <gtest/gtest.h>

namespace Varnel::test {
namespace {

// The real scenes on a headless engine; the view layer is made by the first scene built.
class Screens : public RoundFixture {
protected:
    std::unique_ptr<GameRuntime> runtime = RegisterGame(engine);
    ViewManager& Views() { return *ViewManager::Instance; }
    // Makes a new element on each call, so no case inherits a running move or scale from the one
    // before.
    engine::ui::RectTransform& Element() {
        auto& rect = engine::ui::RectTransform::Create("Element", *Views().gameObject().GetComponent<engine::ui::RectTransform>());
        return rect;
    }
    // LoadScene only asks for the change, which takes place at the end of the next frame; the
    // second frame is the first one the new scene runs.
    void Start(const char* scene) {
        engine.LoadScene(scene);
        Frame(2);
    }
};

TEST_F(Screens, TheLoadedScenesNameShowsExactlyItsView) {
    Start("Home");
    auto shown = [&] {
        std::vector<bool> on;
        for (const ViewController* v : {static_cast<const ViewController*>(Views().HomeViewController()),
                                        static_cast<const ViewController*>(Views().LoadingViewController()),
                                        static_cast<const ViewController*>(Views().IngameViewController()),
                                        static_cast<const ViewController*>(Views().CharacterViewController())})
            on.push_back(v->gameObject().ActiveSelf());
        return on;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
    // Rows run in order on the same views: "home" in lower case matches no view, so the Character
    // view of the row before stays on.
    const struct { const char* scene; std::vector<bool> views; } cases[] = {
        {"Character", {false, false, false, true}}, {"home", {false, false, false, true}},
        {"Loading", {false, true, false, false}},  {"Ingame", {false, false, true, false}},
        {"Home", {true, false, false, false}}};
    for (const auto& c : cases) {
        Views().OnLoadingSceneDone(c.scene);
        EXPECT_EQ(shown(), c.views) << c.scene;
    }
}

TEST_F(Screens, MoveRectLeavesAnElementAlreadyInPlaceWhereItIs) {
    Start("Home");
    // The tolerance lies between 0.4 and 0.6 units: at x 10.4 the element counts as being at the
    // target x of 10 and stays, while at 10.6 its y jumps from -70 to about 100 within the call,
    // before a frame has run.
    const struct { float offset; bool moves; } cases[] = {{0, false}, {0.4f, false}, {0.6f, true}};
    for (const auto& c : cases) {
        engine::ui::RectTransform& rect = Element();
        rect.anchoredPosition = {10 + c.offset, -70};
        Views().MoveRect(rect, {10, 100}, {10, -70}, 0.5f);
        if (c.moves) EXPECT_GT(rect.anchoredPosition.y, 99.9f) << c.offset;  // starts over from startPos
        else EXPECT_EQ(rect.anchoredPosition, glm::vec2(10 + c.offset, -70)) << c.offset;
        Seconds(0.6f);
        EXPECT_NEAR(rect.anchoredPosition.y, -70.0f, 0.01f) << c.offset;
    }
}

TEST_F(Screens, ScaleRectIsHalfWayAtHalfTimeWithNoDepth) {
    Start("Home");
    engine::ui::RectTransform& rect = Element();
    Views().ScaleRect(rect, {0, 0}, {0.8f, 0.8f}, 1);
    Frame(29);  // the first step runs at once, in the frame it starts: 30 steps make 0.5 s
    EXPECT_NEAR(rect.transform().LocalScale().x, 0.4f, 1e-4f);
    EXPECT_EQ(rect.transform().LocalScale().z, 0.0f);
    Seconds(0.6f);
    EXPECT_NEAR(rect.transform().LocalScale().y, 0.8f, 1e-4f);
}

TEST_F(Screens, TheNoAdsTipShowsOnceForCallsWithinASecondAndAgainAfterItsShrinkBegan) {
    Start("Home");
    engine::Transform& tip = Views().tipNoAds->transform();
    Views().ShowNoAds();
    Seconds(0.5f);
    Views().ShowNoAds();
    Seconds(0.4f);
    Views().ShowNoAds();
    EXPECT_NEAR(tip.LocalScale().x, 1.0f, 1e-4f);
    Seconds(0.65f);  // 1.55 s after the first call: the shrink of the first showing has begun
    EXPECT_FALSE(Views().isShow);
    Seconds(0.35f);  // 1.9 s
    // Had the call at 0.9 s started a showing of its own, its shrink would begin only around 2.4
    // s, so a scale of 0 here shows that calls made while isShow is set are ignored.
    EXPECT_NEAR(tip.LocalScale().x, 0.0f, 1e-4f);
    Views().ShowNoAds();
    EXPECT_TRUE(Views().isShow);
    Seconds(0.35f);
    EXPECT_NEAR(tip.LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(Screens, LoadingProgressTextAndBar) {
    Start("Home");
    LoadingViewController& loading = *Views().LoadingViewController();
    // The text stops at 100% but has no lower stop, so -0.2 reads -20% while the bar stays at 0;
    // the decimal is dropped when it is zero, as in 95% against 35.7%.
    const struct { float fill; const char* text; float bar; } cases[] = {
        {1.7f, "100%", 1}, {0.357f, "35.7%", 0.357f}, {0.95f, "95%", 0.95f}, {0, "0%", 0}, {-0.2f, "-20%", 0}};
    for (const auto& c : cases) {
        loading.SetLoadingPrg(c.fill);
        EXPECT_EQ(loading.loadingTxt->GetText(), c.text) << c.fill;
        EXPECT_FLOAT_EQ(loading.imgFill->FillAmount(), c.bar) << c.fill;
    }
}

TEST_F(Screens, AnInstantTargetShowsItsStagesAtFixedTimesAndActivatesAt2Point4Seconds) {
    engine.RegisterScene("Instant", [] { engine::GameObject::Create("InstantMarker"); }, 0);
    Start("Home");
    // The target has to be set before Loading starts, because its routine goes on to activate that
    // scene.
    SceneLoader::SetTargetScene("Instant");
    engine.LoadScene("Loading");
    constexpr float dt = 0.01f;
    engine.Frame(dt);  // the switch happens at the end of this frame
    ASSERT_EQ(engine.ActiveSceneName(), "Loading");
    engine.Frame(dt);  // the loading scene's first frame starts the routine
    const double started = engine.time().time;
    LoadingViewController& loading = *Views().LoadingViewController();
    double at95 = -1, atFull = -1, activated = -1;
    for (int i = 0; i < 400 && activated < 0 && engine.ActiveSceneName() == "Loading"; ++i) {
        engine.Frame(dt);
        const double t = engine.time().time - started;
        if (at95 < 0 && loading.imgFill->FillAmount() == 0.95f) at95 = t;
        if (atFull < 0 && loading.imgFill->FillAmount() == 1.0f) atFull = t;
        if (engine.ActiveSceneName() == "Instant") activated = t;
    }
    // Each wait ends in the first frame at or past its time: up to a frame late per wait so far.
    const struct { double seen, expected; int waits; } stages[] = {{at95, 0.9, 2}, {atFull, 1.9, 3}, {activated, 2.4, 4}};
    // That allows 0.90 to 0.92 s for at95, 1.90 to 1.93 s for atFull and 2.40 to 2.44 s for
    // activated; a stage that was never seen still holds -1 and fails the lower bound.
    for (const auto& s : stages) {
        EXPECT_GE(s.seen, s.expected - 1e-6) << s.expected;
        EXPECT_LE(s.seen, s.expected + s.waits * dt + 1e-6) << s.expected;
    }
    EXPECT_EQ(loading.loadingTxt->GetText(), "100%");
}

TEST_F(Screens, AfterAReviveTheHudKeepsItsProgressAndAFreshRoundStartsEmpty) {
    StartRound(Table({Config(1, Slots({"FORWARD", "FORWARD", "FORWARD"}))}));
    SetRewardedReady(true);
    PlayingViewController& hud = *Views().IngameViewController()->PlayingViewControl();
    ASSERT_TRUE(hud.gameObject().ActiveInHierarchy());
    ScreenHooks::updateLevelProgress(0.5f, 0.1f);
    // Lets the bar arrive at 0.5 before the fall, so the same reading after the revive means the
    // value was kept.
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(hud.levelSliderImg->FillAmount(), 0.5f);
    FallAtThisGap();
    ASSERT_EQ(Round().IngameState(), IngameState::Ingame_Revive);
    EXPECT_FALSE(hud.gameObject().ActiveSelf());
    Round().SetContinueGame();
    Frame();
    EXPECT_TRUE(hud.gameObject().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(hud.levelSliderImg->FillAmount(), 0.5f);
    EXPECT_EQ(hud.currentLevelTxt->GetText(), "LEVEL: 1");

    // The hud is the same object in the new round, so the empty bar comes from a reset and not
    // from a new view.
    engine.LoadScene("Ingame");
    Frame(2);
    EXPECT_FLOAT_EQ(hud.levelSliderImg->FillAmount(), 0.0f);
}

TEST_F(Screens, HomePreviewsTheMediumPillarOfTheCurrentSurfaceStyle) {
    for (const PillarSurfaceType surface : {PillarSurfaceType::ICE, PillarSurfaceType::SAND}) {
        IngameManager::SetPillarSurfaceType(surface);
        Start("Home");
        engine::GameObject* pillar = engine.Find("MediumPillar");
        ASSERT_TRUE(pillar);
        const auto& preview = *pillar->GetComponentInChildren<engine::MeshFilter>();
        engine::MeshPtr expected;
        const std::vector<PillarTypeData> datas = RoundPrefabs()->PillarTypeDatas();  // the scene's own templates
        for (const PillarTemplate& t : FindPillarTypeData(datas, surface)->PillarControls())
            if (t.PillarSizeType() == PillarSizeType::MEDIUM) {
                // The mesh is read from an object the template creates, so a throwaway copy is
                // made; instances of one template share a mesh, which makes comparing the pointers
                // enough.
                engine::GameObject& copy = t.create().gameObject();
                expected = copy.GetComponentInChildren<engine::MeshFilter>(true)->sharedMesh;
                engine::GameObject::Destroy(&copy);
                break;
            }
        ASSERT_TRUE(expected);
        EXPECT_EQ(preview.sharedMesh, expected) << int(surface);  // the scene's own pillar is GRASS
    }
    // The style is set through a static call and is not tied to this fixture, so it goes back to
    // GRASS for the tests that follow.
    IngameManager::SetPillarSurfaceType(PillarSurfaceType::GRASS);
}

}  // namespace
}  // namespace Varnel::test
