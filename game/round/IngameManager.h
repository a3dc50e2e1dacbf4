#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "game/round/GameEnums.h"
#include "game/round/LevelConfig.h"
#include "game/round/PillarCreationData.h"

#include <glm/vec3.hpp>

#include <climits>
#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace Varnel {

class PillarController;
class CenterPillarController;
class RoadPathController;

// The round controller of the "Ingame" scene: picks the level configuration, draws the
// course, holds the round state and builds the course one gap at a time.
class IngameManager : public engine::Component {
public:
    static engine::Ref<IngameManager> Instance;
    static engine::Event<Varnel::IngameState> GameStateChanged;
    static Varnel::PillarSurfaceType PillarSurfaceType() { return surfaceType_; }
    static void SetPillarSurfaceType(Varnel::PillarSurfaceType type) { surfaceType_ = type; }

    // Runs after the character's first-frame set-up (which must not undo Player_Living).
    static constexpr int kExecutionOrder = 100;
    int ExecutionOrder() const override { return kExecutionOrder; }

    // Scene settings.
    int testingLevel = 0;
    float reviveWaitTime = 5;
    float roadPlacingSpeed = 300;
    float platformMovingUpSpeed = 50;
    std::vector<LevelConfig> listLevelConfig;
    engine::MaterialPtr backgroundMaterial;
    engine::Ref<engine::GameObject> completeLevelEffectsTrans;
    std::vector<engine::Ref<engine::ParticleSystem>> completeLevelEffects;

    Varnel::IngameState IngameState() const { return gameState_; }
    float ReviveWaitTime() const { return reviveWaitTime; }
    float RoadPlacingSpeed() const { return roadPlacingSpeed; }
    int CurrentLevel() const { return currentLevel_; }
    // The level after this one; the last level there is stays the last instead of wrapping round.
    static int NextLevel(int level) { return level < INT_MAX ? level + 1 : INT_MAX; }
    int MaxCoinsInOneRoad() const { return maxCoinsInOneRoad_; }
    bool IsRevived() const { return isRevived_; }
    int TotalPillars() const { return totalPillars_; }
    int TotalPillarsPassed() const { return totalPillarsPassed_; }
    float RoadPathScaleUpSpeed() const { return roadPathScaleUpSpeed_; }
    const LevelConfig* CurrentLevelConfig() const { return currentLevelConfig_; }
    const std::vector<PillarCreationData>& ListPillarCreationData() const { return listPillarCreationData_; }

    // State operations.
    void PlayingGame();
    void Revive();
    void GameOver();
    void CompletedLevel();
    void HandlePlayerDied();
    void SetContinueGame();
    void UpdatePillarPassed(float fillingTime);

    // Course generation.
    void CreateNextPillar();
    void CreateFadingSquare(const glm::vec3& position, Varnel::PillarSizeType pillarSizeType);
    void CreateCoin(const glm::vec3& position);
    void RotateDownLastRoadPath();
    PillarController* GetNewestPillarControl() const;
    CenterPillarController* GetNewestCenterPillarControl() const;
    RoadPathController* GetNewestRoadPathControl() const;
    PillarController* GetPreviousPillarControl() const;
    static FadingSquareSizeType GetFadingSquareSizeType(Varnel::PillarSizeType size) { return ToFadingSquareSizeType(size); }
    static CenterPillarSizeType GetCenterPillarSizeType(Varnel::PillarSizeType size) { return ToCenterPillarSizeType(size); }

    // Music, each after a delay in seconds, chosen by the current surface style.
    void PlayBackgroundMusic(float delay);
    void StopBackgroundMusic(float delay);
    void PauseBackgroundMusic(float delay);
    void ResumeBackgroundMusic(float delay);

    // The slot-order draw and the creation records of a configuration (steps of the round start).
    static std::vector<int> DrawSlotOrder(const LevelConfig& config);
    static std::vector<PillarCreationData> BuildCreationData(const LevelConfig& config, const std::vector<int>& order);
    // The size draw: the weight farthest from r wins, the later one on a tie.
    static Varnel::PillarSizeType PickPillarSizeType(const std::vector<PillarSizeTypeFrequency>& weights, float r);
    // The first configuration covering level, or null.
    static const LevelConfig* FindLevelConfig(const std::vector<LevelConfig>& configs, int level);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    enum class MusicOp { Play, Stop, Pause, Resume };
    void SetState(Varnel::IngameState state);
    void StartMusic(MusicOp op, float delay);
    Varnel::PillarSizeType GetPillarSizeType() const;

    static inline Varnel::PillarSurfaceType surfaceType_ = Varnel::PillarSurfaceType::GRASS;

    int currentLevel_ = 0;
    int maxCoinsInOneRoad_ = 0;
    bool isRevived_ = false;
    Varnel::IngameState gameState_ = Varnel::IngameState::Ingame_GameOver;
    std::vector<PillarCreationData> listPillarCreationData_;
    const LevelConfig* currentLevelConfig_ = nullptr;
    engine::Ref<PillarController> previousPillarControl_;
    engine::Ref<PillarController> newestPillarControl_;
    engine::Ref<RoadPathController> newestRoadPathControl_;
    engine::Ref<CenterPillarController> newestCenterPillarControl_;
    float roadPathScaleUpSpeed_ = 0;
    int totalPillars_ = 0;
    int totalPillarsPassed_ = 0;
};

}  // namespace Varnel
