#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/Store.h"
#include "game/round/IngameManager.h"
#include "game/round/PlayerController.h"
#include "game/round/RoadPathController.h"
#include "game/scenes/IngameScene.h"
#include "game/services/AdManager.h"
#include "game/services/ServicesManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace round_test {

using nlohmann::json;

// A slot list of the given directions, all with one distance range.
inline json Slots(std::initializer_list<const char*> directions, int min = 12, int max = 12) {
    json slots = json::array();
    for (const char* d : directions) slots.push_back({{"pillarDirection", d}, {"minPillarDistance", min}, {"maxPillarDistance", max}});
    return slots;
}

inline json Config(int minLevel, json slots, int maxLevel = 0) {
    json c = {{"minLevel", minLevel},
              {"minRoadPathScalingSpeed", 60},
              {"maxRoadPathScalingSpeed", 60},
              {"listPillarSizeTypeFrequency", {{{"pillarSizeType", "HUGE"}, {"appearanceFrequency", 0.9}}}},
              {"listPillarConfig", std::move(slots)}};
    if (maxLevel) c["maxLevel"] = maxLevel;
    return c;
}

inline std::string Table(json configs, int testingLevel = 0) {
    return json{{"testingLevel", testingLevel}, {"listLevelConfig", std::move(configs)}}.dump();
}

// A headless engine with a fresh store, a fixed seed and the "Ingame" scene built from a table.
class RoundFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    RoundFixture() {
        engine::SetLogToStderr(false);
        engine::PlayerPrefs::Use(engine::Store::InMemory());
        engine::Random::Seed(7);
        Varnel::IngameManager::SetPillarSurfaceType(Varnel::PillarSurfaceType::GRASS);
    }

    // Loads "Ingame" built from the table and runs the frame in which the round starts.
    void StartRound(const std::string& table) {
        LoadRound(table);
        Frame();
    }
    // Loads "Ingame" and stops before its first frame, so that settings can still be changed.
    void LoadRound(const std::string& table) {
        engine.RegisterScene("Ingame", [table] { Varnel::BuildIngameScene(table, "test.json"); });
        engine.LoadScene("Ingame");
        Frame();
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }
    void Seconds(float s) { Frame(int(s / kDt + 0.5f)); }
    // Runs frames until the predicate holds; false after the limit.
    template <class P>
    bool FramesUntil(P predicate, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (predicate()) return true;
            Frame();
        }
        return predicate();
    }

    Varnel::IngameManager& Round() { return *Varnel::IngameManager::Instance; }
    Varnel::PlayerController& Player() { return *Varnel::PlayerController::Instance; }
    Varnel::RoadPathController& Road() { return *Round().GetNewestRoadPathControl(); }
    void SetRewardedReady(bool ready) {
        Varnel::ServicesManager::Instance->AdManager()->listRewardedAdType =
            ready ? std::vector<Varnel::RewardedAdType>{Varnel::RewardedAdType::UNITY} : std::vector<Varnel::RewardedAdType>{};
    }
    // Taps once: a press in one frame, the release in the next.
    void Tap() {
        engine.input().PointerDown({270, 480});
        Frame();
        engine.input().PointerUp({270, 480});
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
    // Holds the pointer for n frames of growth and lets go.
    void Hold(int frames) {
        engine.input().PointerDown({270, 480});
        Frame(frames);
        engine.input().PointerUp({270, 480});
        Frame();
    }
    // Lays a road that ends in the middle of the gap (at 60 scale units per second, 0.1 units a
    // frame) and waits until the character has dropped out of sight.
    void FallAtThisGap() {
        ReadyToPlay();
        Hold(40);
        ASSERT_TRUE(FramesUntil([&] { return Round().IngameState() != Varnel::IngameState::Ingame_Playing; }, 2000));
    }

    engine::Engine engine;
    std::unique_ptr<engine::PhysicsWorld> physics = engine::PhysicsWorld::Install(engine);
    engine::LogCapture log;
};

}  // namespace round_test
