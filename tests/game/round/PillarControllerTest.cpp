/*
 * Checks the pillar, its centre marker and the landing flash on a bare engine, without the round
 * scene. Piece builds a game object around the component under test, and Frames steps the engine
 * by a fixed sixtieth of a second, so the progress of an animation can be worked out from the
 * number of frames. Every test creates its engine before its pieces.
 */
#include "game/round/PillarController.h"

#include "content/meshes/Meshes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/round/CenterPillarController.h"
#include "game/round/FadingSquareController.h"

#include <gtest/gtest.h>

namespace Varnel {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// T must be a component with a meshRenderer field, which is wired up here by hand. Each call makes
// a new material, so pieces do not start out sharing one.
template <class T>
T& Piece(glm::vec3 size, glm::vec3 at) {
    auto& o = engine::GameObject::Create("piece");
    o.AddComponent<engine::MeshFilter>().sharedMesh = content::TopPivotBox(size);
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::make_shared<engine::Material>());
    o.transform().SetPosition(at);
    T& piece = o.AddComponent<T>();
    piece.meshRenderer = &renderer;
    return piece;
}

void Frames(engine::Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
}

TEST(PillarController, CornersFromTheWorldBox) {
    engine::Engine engine;
    auto& pillar = Piece<PillarController>({6, 10, 6}, {0, 0, 30});
    EXPECT_EQ(pillar.GetForwardCornerPosition(), glm::vec3(0, 0, 32));  // a third of the depth
    EXPECT_EQ(pillar.GetBackCornerPosition(), glm::vec3(0, 0, 27));
    // Sideways the width is divided by 2.1, giving about 2.86, just inside the edge at 3. The back
    // corner above sits on the edge itself, 30 - 6/2 = 27.
    EXPECT_NEAR(pillar.GetRightCornerPosition().x, 6.0f / 2.1f, 1e-5f);
    EXPECT_NEAR(pillar.GetLeftCornerPosition().x, -6.0f / 2.1f, 1e-5f);

    auto& marker = Piece<CenterPillarController>({1, 1, 1}, {0, 0, 30});
    // The marker uses half its size in every direction, 30 - 0.5 and 30 + 0.5, unlike the pillar
    // with its uneven corners.
    EXPECT_EQ(marker.GetBackCornerPosition(), glm::vec3(0, 0, 29.5f));
    EXPECT_EQ(marker.GetForwardCornerPosition(), glm::vec3(0, 0, 30.5f));
    EXPECT_EQ(marker.GetRightCornerPosition(), glm::vec3(0.5f, 0, 30));
}

TEST(PillarController, RisesThenLetsGoOfItsCentreSquare) {
    engine::Engine engine;
    auto& pillar = Piece<PillarController>({4, 10, 4}, {3, -20, 5});
    auto& marker = Piece<CenterPillarController>({1, 1, 1}, {3, -20, 5});
    marker.transform().SetParent(&pillar.transform(), true);

    // 0.4 s is 24 frames, so after 12 the pillar is about halfway from -20 to 0, and after 24 it
    // must stand exactly at 0.
    pillar.MoveUp(0.4f);
    Frames(engine, 12);
    EXPECT_NEAR(pillar.transform().Position().y, -10.0f, 0.6f);
    EXPECT_EQ(marker.transform().Parent(), &pillar.transform());  // rises with the pillar
    Frames(engine, 12);
    EXPECT_EQ(pillar.transform().Position(), glm::vec3(3, 0, 5));
    // Allows one more frame for the release; the marker must keep its world position when it loses
    // its parent.
    Frames(engine, 1);
    EXPECT_EQ(marker.transform().Parent(), nullptr);
    EXPECT_EQ(marker.transform().Position(), glm::vec3(3, 0, 5));
}

TEST(CenterPillarController, BlinksUntilAPerfectLandingSwellsItAway) {
    engine::Engine engine;
    auto& marker = Piece<CenterPillarController>({1, 1, 1}, {0, 0, 0});
    marker.StartFading();
    EXPECT_EQ(marker.transform().LocalScale(), glm::vec3(1, 0.05f, 1));
    float lowest = 1;
    for (int i = 0; i < 24; ++i) {
        engine.Frame(kFrame);
        // Keeps the lowest alpha of the 24 frames, so the check does not depend on which frame the
        // blink bottoms out in.
        lowest = std::min(lowest, marker.meshRenderer->OwnMaterial().color.a);
    }
    EXPECT_NEAR(lowest, 0.7f, 0.02f);

    marker.ScaleAndFadeOut();
    // From here alpha may fall or stay level, as it does once it reaches 0; a blink still running
    // would raise it again and fail the loop.
    float previous = marker.meshRenderer->OwnMaterial().color.a;
    for (int i = 0; i < 60; ++i) {
        engine.Frame(kFrame);
        const float a = marker.meshRenderer->OwnMaterial().color.a;
        EXPECT_LE(a, previous) << "the blinking must have stopped, frame " << i;
        previous = a;
    }
    EXPECT_EQ(previous, 0.0f);
    EXPECT_EQ(marker.transform().LocalScale(), glm::vec3(5, 0.05f, 5));
    EXPECT_TRUE(marker.gameObject().ActiveSelf());  // left for the clean-up volume
}

TEST(FadingSquareController, FadesThenRestoresItselfAndSwitchesOff) {
    engine::Engine engine;
    auto& flash = Piece<FadingSquareController>({3, 0.1f, 3}, {0, 0, 0});
    // A starting alpha of 0.6 tells a true restore from a plain reset to opaque.
    flash.meshRenderer->OwnMaterial().color = {1, 1, 1, 0.6f};
    flash.ScaleAndFadeOut();
    // 15 frames bring alpha to half of 0.6, so the whole fade takes about 30; the 31 stepped in
    // total go just past its end.
    Frames(engine, 15);
    EXPECT_NEAR(flash.meshRenderer->OwnMaterial().color.a, 0.3f, 0.03f);
    EXPECT_NEAR(flash.transform().LocalScale().x, 1.25f, 0.03f);
    Frames(engine, 16);
    EXPECT_FALSE(flash.gameObject().ActiveSelf());
    EXPECT_EQ(flash.transform().LocalScale(), glm::vec3(1));
    EXPECT_EQ(flash.meshRenderer->OwnMaterial().color, engine::Color(1, 1, 1, 0.6f));
}

}  // namespace
}  // namespace Varnel
