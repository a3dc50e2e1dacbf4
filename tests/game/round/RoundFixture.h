#pragma once
// The round's test scene: a headless engine with a fresh store, a fixed seed and physics, and
// either the round's pieces built here on a fixed level or the real "Ingame" scene loaded from
// a level table.
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/Store.h"
#include "game/round/CameraRootController.h"
#include "game/round/EffectManager.h"
#include "game/round/IngameManager.h"
#include "game/round/LevelTable.h"
#include "game/round/ObjectResetter.h"
#include "game/round/PillarTypeData.h"
#include "game/round/PlayerController.h"
#include "game/round/PoolManager.h"
#include "game/round/RoadPathController.h"
#include "game/round/TemplateFactory.h"
#include "game/scenes/IngameScene.h"
#include "game/services/AdManager.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"
#include "game/services/SoundManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Varnel::test {

using nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;

// One slot per direction given, all at the same distance; one size; a fixed growth speed.
inline LevelConfig FixedLevel(std::vector<PillarDirection> directions, int distance = 12,
                              PillarSizeType size = PillarSizeType::MEDIUM, float speed = 60, int maxCoins = 4) {
    LevelConfig config;
    config.minLevel = 1;
    config.maxLevel = 1000;
    config.minRoadPathScalingSpeed = config.maxRoadPathScalingSpeed = speed;
    config.maxCoinsOnOneRoad = maxCoins;
    config.listPillarSizeTypeFrequency = {{size, 1.0f}};
    for (PillarDirection d : directions) config.listPillarConfig.push_back({d, distance, distance});
    return config;
}

// The authored form of a level table, for the real scene: a slot list of the given directions,
// all with one distance range; a configuration; the table.
inline json Slots(std::initializer_list<const char*> directions, int min = 12, int max = 12) {
    json slots = json::array();
    for (const char* d : directions) slots.push_back({{"pillarDirection", d}, {"minPillarDistance", min}, {"maxPillarDistance", max}});
    return slots;
}

inline json Config(int minLevel, json slots, int maxLevel = kOpenEndedLevel) {
    json c = {{"minLevel", minLevel},
              {"maxLevel", maxLevel},
              {"minRoadPathScalingSpeed", 60},
              {"maxRoadPathScalingSpeed", 60},
              {"listPillarSizeTypeFrequency", {{{"pillarSizeType", "HUGE"}, {"appearanceFrequency", 0.9}}}},
              {"listPillarConfig", std::move(slots)}};
    return c;
}

inline std::string Table(json configs, int testingLevel = 0) {
    return json{{"testingLevel", testingLevel}, {"listLevelConfig", std::move(configs)}}.dump();
}

// Templates of every style in every size, less the ones named; the factories are never called.
inline std::vector<PillarTypeData> PillarTemplates(PillarSurfaceType without = PillarSurfaceType::GRASS,
                                      std::initializer_list<PillarSizeType> missing = {}) {
    std::vector<PillarTypeData> table;
    for (int s = 0; s < 6; ++s) {
        PillarTypeData data;
        data.pillarSurfaceType = PillarSurfaceType(s);
        auto never = []() -> Varnel::PillarController& { throw std::logic_error("not built in this test"); };
        data.finishedPillarControl = {data.pillarSurfaceType, PillarSizeType::MEDIUM, never};
        for (int z = 0; z < 5; ++z) {
            const auto size = PillarSizeType(z);
            if (data.pillarSurfaceType == without && std::find(missing.begin(), missing.end(), size) != missing.end()) continue;
            data.pillarControls.push_back({data.pillarSurfaceType, size, never});
        }
        table.push_back(data);
    }
    return table;
}

struct SceneOptions {
    bool pieces = true;         // build services, pool, effects, character, volume and rig here
    bool guideSeen = true;      // the "GreenHandGuide" key exists
    bool startRound = true;     // with the pieces, add a round controller on the level given
    bool rewardedReady = false;
};

class RoundScene {
public:
    explicit RoundScene(LevelConfig level = FixedLevel({PillarDirection::FORWARD, PillarDirection::FORWARD}),
                        SceneOptions options = {}) {
        if (options.guideSeen) engine::PlayerPrefs::SetInt(PlayerController::GreenHandGuideKey, 1);
        engine::Random::Seed(7);
        IngameManager::SetPillarSurfaceType(PillarSurfaceType::GRASS);
        if (!options.pieces) return;

        services = &ServicesManager::CreateObject();
        services->SoundManager()->AssignClips([](std::string_view name) { return content::Sounds::Get(name); });
        services->gameObject().SetActive(true);
        if (options.rewardedReady) SetRewardedReady(true);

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

    // Loads the real "Ingame" scene built from the table and runs the frame in which the round starts.
    void StartRound(const std::string& table) {
        LoadRound(table);
        Frame();
    }
    // Loads "Ingame" and stops before its first frame, so that settings can still be changed.
    void LoadRound(const std::string& table) {
        engine.RegisterScene("Ingame", [table] { BuildIngameScene(table, "test.json"); });
        engine.LoadScene("Ingame");
        Frame();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(kFrame);
            NoteSounds();
        }
    }
    // The round's sound effects heard since the scene began, by clip name.
    std::set<std::string> heard;
    void NoteSounds() {
        const ServicesManager* services = ServicesManager::Instance.Get();
        const SoundManager* sound = services ? services->SoundManager() : nullptr;
        if (!sound || !sound->soundSource) return;
        const std::pair<const char*, const SoundClip*> clips[] = {
            {"builtBridge", &sound->builtBridge}, {"builtAtCenterBridge", &sound->builtAtCenterBridge},
            {"collectCoin", &sound->collectCoin}, {"playerDied", &sound->playerDied}, {"passedLevel", &sound->passedLevel}};
        for (const auto& [name, clip] : clips)
            if (sound->soundSource->IsSounding(clip->audioClip)) heard.insert(name);
    }
    void Seconds(float s) { Frame(int(s / kFrame + 0.5f)); }
    // Runs frames until the predicate holds; false after the limit.
    template <class P>
    bool FramesUntil(P predicate, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (predicate()) return true;
            Frame();
        }
        return predicate();
    }

    void Press() { engine.input().PointerDown({270, 480}); }
    void Lift() { engine.input().PointerUp({270, 480}); }
    // Taps once: a press in one frame, the release in the next.
    void Tap() {
        Press();
        Frame();
        Lift();
        Frame();
    }
    // Holds the pointer for n frames of growth and lets go.
    void Hold(int frames) {
        Press();
        Frame(frames);
        Lift();
        Frame();
    }
    // Closes the first-run guide and waits until the newest road accepts touch.
    void ReadyToPlay() {
        if (Player().IsOpenGuide()) {
            Tap();
            Seconds(0.2f);
        }
        ASSERT_TRUE(FramesUntil([&] { return Road().TouchEnabled(); }));
    }
    // Lays a road that ends in the middle of the gap (at 60 scale units per second, 0.1 units a
    // frame) and waits until the character has dropped out of sight.
    void FallAtThisGap() {
        ReadyToPlay();
        Hold(40);
        ASSERT_TRUE(FramesUntil([&] { return Round().IngameState() != IngameState::Ingame_Playing; }, 2000));
    }

    IngameManager& Round() { return *IngameManager::Instance; }
    PlayerController& Player() { return *PlayerController::Instance; }
    RoadPathController& Road() { return *Round().GetNewestRoadPathControl(); }
    void SetRewardedReady(bool ready) {
        ServicesManager::Instance->AdManager()->listRewardedAdType =
            ready ? std::vector<RewardedAdType>{RewardedAdType::UNITY} : std::vector<RewardedAdType>{};
    }

    engine::Engine engine;
    std::unique_ptr<engine::PhysicsWorld> physics = engine::PhysicsWorld::Install(engine);
    engine::LogCapture log;
    TemplateFactory prefabs = TemplateFactory::BuiltIn();
    // Set with the pieces only.
    ServicesManager* services = nullptr;
    PoolManager* pool = nullptr;
    EffectManager* effects = nullptr;
    PlayerController* player = nullptr;
    ObjectResetter* volume = nullptr;
    CameraRootController* rig = nullptr;
    IngameManager* round = nullptr;
};

// A test of the real "Ingame" scene: nothing is built until the test loads it, and the first-run
// guide is still to be seen.
class RoundFixture : public ::testing::Test, public RoundScene {
protected:
    RoundFixture() : RoundScene(LevelConfig{}, {.pieces = false, .guideSeen = false}) {}
};

}  // namespace Varnel::test
