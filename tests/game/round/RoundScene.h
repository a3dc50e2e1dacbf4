/*
 * Builds a complete round scene in its constructor and then advances it only through the frame
 * helpers. The objects are created, given their data and only then switched on, and the round
 * controller comes last, once everything else stands. Press and Lift merely pass input to the
 * engine and run no frame, so a test has to run one afterwards to see the effect.
 */
#pragma once
// A small "Ingame" scene for the round pieces' tests: services, pool, effects, character,
// clean-up volume, camera rig and a round controller on a fixed level, with physics.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/Store.h"
#include "game/round/CameraRootController.h"
#include "game/round/EffectManager.h"
#include "game/round/IngameManager.h"
#include "game/round/ObjectResetter.h"
#include "game/round/PlayerController.h"
#include "game/round/PoolManager.h"
#include "game/round/TemplateFactory.h"
#include "game/services/AdManager.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"

#include <memory>

namespace Varnel::test {

constexpr float kFrame = 1.0f / 60.0f;

// One slot per direction given, all at the same distance; one size; a fixed growth speed.
inline LevelConfig FixedLevel(std::vector<PillarDirection> directions, int distance = 12,
                              PillarSizeType size = PillarSizeType::MEDIUM, float speed = 60, int maxCoins = 4) {
    LevelConfig config;
    // Covers levels 1 to 1000, so that a single configuration is enough.
    config.minLevel = 1;
    config.maxLevel = 1000;
    // Equal limits leave no room for chance, so a test can rely on the speed; the distances below
    // are pinned in the same way.
    config.minRoadPathScalingSpeed = config.maxRoadPathScalingSpeed = speed;
    config.maxCoinsOnOneRoad = maxCoins;
    config.listPillarSizeTypeFrequency = {{size, 1.0f}};
    for (PillarDirection d : directions) config.listPillarConfig.push_back({d, distance, distance});
    return config;
}

struct SceneOptions {
    bool guideSeen = true;     // the "GreenHandGuide" key exists
    bool startRound = true;    // add the round controller
    bool rewardedReady = false;
};

class RoundScene {
public:
    explicit RoundScene(LevelConfig level = FixedLevel({PillarDirection::FORWARD, PillarDirection::FORWARD}),
                        SceneOptions options = {}) {
        // Comes before the guide key is set, so that the key lands in the fresh store and nothing
        // saved by an earlier scene is seen.
        engine::PlayerPrefs::Use(engine::Store::InMemory());
        if (options.guideSeen) engine::PlayerPrefs::SetInt(PlayerController::GreenHandGuideKey, 1);
        engine::Random::Seed(7);
        IngameManager::SetPillarSurfaceType(PillarSurfaceType::GRASS);

        services = &ServicesManager::CreateObject();
        if (options.rewardedReady) services->adManager->listRewardedAdType = {RewardedAdType::UNITY};
        services->gameObject().SetActive(true);

        // Created inactive, so that both components have their templates before the object becomes
        // active.
        auto& poolObject = engine::GameObject::Create("PoolManager", nullptr, false);
        pool = &poolObject.AddComponent<PoolManager>();
        prefabs.FillPool(*pool, PillarSurfaceType::GRASS);
        effects = &poolObject.AddComponent<EffectManager>();
        prefabs.FillEffects(*effects);
        poolObject.SetActive(true);

        player = &prefabs.CreatePlayer();
        player->gameObject().SetActive(true);
        volume = &prefabs.CreateCleanUpVolume();
        volume->gameObject().SetActive(true);
        rig = &prefabs.CreateCameraRig();
        rig->gameObject().SetActive(true);

        if (options.startRound) {
            auto& roundObject = engine::GameObject::Create("IngameManager", nullptr, false);
            round = &roundObject.AddComponent<IngameManager>();
            round->listLevelConfig = {std::move(level)};
            roundObject.SetActive(true);
        }
    }

    void Frame() { engine.Frame(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The added half rounds to the nearest frame: 0.65 s gives 39 frames even if the division
    // yields slightly less than 39.
    void Seconds(float s) { Frames(int(s / kFrame + 0.5f)); }
    void Press() { engine.input().PointerDown({270, 480}); }
    void Lift() { engine.input().PointerUp({270, 480}); }

    // Frames until pred holds; false when it did not within the limit.
    template <class Pred>
    bool RunUntil(Pred pred, int maxFrames = 2000) {
        // Asks before each frame, so a condition that already holds costs no frame; the call after
        // the loop covers the final frame.
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }

    // Declared before physics, so it exists when physics is installed on it and is destroyed after
    // it.
    engine::Engine engine;
    std::unique_ptr<engine::PhysicsWorld> physics = engine::PhysicsWorld::Install(engine);
    TemplateFactory prefabs = TemplateFactory::BuiltIn();
    // This class does not delete what these pointers refer to; round stays null when startRound is
    // false.
    ServicesManager* services = nullptr;
    PoolManager* pool = nullptr;
    EffectManager* effects = nullptr;
    PlayerController* player = nullptr;
    ObjectResetter* volume = nullptr;
    CameraRootController* rig = nullptr;
    IngameManager* round = nullptr;
};

}  // namespace Varnel::test
