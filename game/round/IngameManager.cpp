/*
 * Runs one round from loading the saved level to game over or completion. OnStart picks the
 * level's configuration, draws the course as a list of creation records and puts the first pillar
 * under the player. CreateNextPillar then turns the front record into a pillar with its centre
 * mark and road, and completes the level once the list is empty. State changes go through
 * SetState, which notifies the GameStateChanged handlers. A death leads to Revive or GameOver, and
 * SetContinueGame resumes a revived round on its newest road instead of adding a pillar.
 */
#include "game/round/IngameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneSingleton.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Store.h"
#include "game/round/CenterPillarController.h"
#include "game/round/EffectManager.h"
#include "game/round/FadingSquareController.h"
#include "game/round/ItemController.h"
#include "game/round/LevelTable.h"
#include "game/round/PillarController.h"
#include "game/round/PlayerController.h"
#include "game/round/PoolManager.h"
#include "game/round/RoadPathController.h"
#include "game/round/ScreenHooks.h"
#include "game/round/ServiceAccess.h"
#include "game/services/AdManager.h"
#include "game/services/CoinManager.h"
#include "game/services/PrefsKey.h"
#include "game/services/ShareManager.h"
#include "game/services/SoundManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Varnel {

engine::Ref<IngameManager> IngameManager::Instance;
engine::Event<IngameState> IngameManager::GameStateChanged;

namespace {

constexpr float kRiseDepth = 20;  // new pillars start this far below their resting height

// Moves the object before switching it on, so that it is never active at the place left from an
// earlier use.
void Activate(engine::Component& component, const glm::vec3& position) {
    component.transform().SetPosition(position);
    component.gameObject().SetActive(true);
}

}  // namespace

void IngameManager::OnCreate() {
    ClaimInstance(Instance, *this);
    if (ScreenHooks::getColor) {
        const engine::Color background = ScreenHooks::getColor().ToColor();
        // One colour replaces the authored background of every configuration, so whichever one
        // OnStart picks carries it to the material.
        for (LevelConfig& config : listLevelConfig) config.SetBackgroundColor(background);
    }
}

void IngameManager::OnDestroy() { ReleaseInstance(Instance, *this); }

void IngameManager::OnStart() {
    auto& engine = engine::Engine::Get();
    engine.SetTargetFrameRate(60);
    if (ScreenHooks::onLoadingSceneDone) ScreenHooks::onLoadingSceneDone(engine.ActiveSceneName());
    if (CoinManager* wallet = Wallet()) wallet->ResetCollectedCoins();
    if (completeLevelEffectsTrans) completeLevelEffectsTrans->SetActive(false);

    int savedLevel = 1;
    if (engine::PlayerPrefs::HasKey(PrefsKey::SAVED_LEVEL_PPK))
        savedLevel = std::max(1, engine::PlayerPrefs::GetInt(PrefsKey::SAVED_LEVEL_PPK));  // levels start at 1
    else
        engine::PlayerPrefs::SetInt(PrefsKey::SAVED_LEVEL_PPK, 1);
    // A nonzero testing level overrides the saved one without being stored; CompletedLevel leaves
    // the saved level alone in that case too.
    currentLevel_ = testingLevel != 0 ? testingLevel : savedLevel;

    if (const LevelConfig* config = FindLevelConfig(listLevelConfig, currentLevel_)) {
        // This points into listLevelConfig, so that list must not be resized or replaced while the
        // round runs.
        currentLevelConfig_ = config;
        maxCoinsInOneRoad_ = config->maxCoinsOnOneRoad;
        // Drawn once here and reused for every road of the round, including one restarted after a
        // revive.
        roadPathScaleUpSpeed_ = engine::Random::Range(config->minRoadPathScalingSpeed, config->maxRoadPathScalingSpeed);
        totalPillars_ = int(config->listPillarConfig.size());
        if (backgroundMaterial) backgroundMaterial->SetColor("_TintColor", config->backgroundColor);
        listPillarCreationData_ = BuildCreationData(*config, DrawSlotOrder(*config));
    }

    if (PoolManager* pool = PoolManager::Instance.Get()) {
        PillarController& first = pool->GetPillarControl(surfaceType_, Varnel::PillarSizeType::NORMAL);
        glm::vec3 at(0.0f);
        if (PlayerController* player = PlayerController::Instance.Get()) at = player->transform().Position();
        // Only x and z follow the player; the first pillar stands at height 0, and later positions
        // are derived from it.
        Activate(first, {at.x, 0.0f, at.z});
        previousPillarControl_ = first;
    }
    // Must come last: it creates the next pillar, which needs the creation list and the previous
    // pillar set above.
    PlayingGame();
}

// The first match wins when ranges overlap. With a range of 1 to 10, level 9 matches and level 10
// does not, unless the upper bound is the open-ended marker. Returns null when nothing covers the
// level.
const LevelConfig* IngameManager::FindLevelConfig(const std::vector<LevelConfig>& configs, int level) {
    for (const LevelConfig& config : configs)
        if (config.minLevel <= level && (level < config.maxLevel || config.maxLevel == kOpenEndedLevel)) return &config;
    return nullptr;
}

// Draws a random permutation of the slot indices whose first entry is a FORWARD slot. Draws that
// repeat an index or break the first-slot rule are thrown away and drawn again. Without a FORWARD
// slot the loop could never end, so the result is then empty, which leaves no pillars to create.
std::vector<int> IngameManager::DrawSlotOrder(const LevelConfig& config) {
    const auto& slots = config.listPillarConfig;
    const int n = int(slots.size());
    std::vector<int> order;
    // Refused when the table loads; checked again so that no data can stall the round start.
    const bool anyForward = std::any_of(slots.begin(), slots.end(), [](const PillarConfig& slot) {
        return slot.pillarDirection == Varnel::PillarDirection::FORWARD;
    });
    if (!anyForward) return order;
    order.reserve(size_t(n));
    while (int(order.size()) < n) {
        const int k = engine::Random::Range(0, n);
        if (std::find(order.begin(), order.end(), k) != order.end()) continue;
        if (order.empty() && slots[size_t(k)].pillarDirection != Varnel::PillarDirection::FORWARD) continue;
        order.push_back(k);
    }
    return order;
}

// Shuffles only the directions: distances stay with the position in the course. With order {2, 0,
// 1}, the first record takes its direction from slot 2 but its distance from slot 0. The order
// must hold valid slot indices.
std::vector<PillarCreationData> IngameManager::BuildCreationData(const LevelConfig& config,
                                                                 const std::vector<int>& order) {
    std::vector<PillarCreationData> records;
    records.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const PillarConfig& range = config.listPillarConfig[i];
        PillarCreationData record;
        record.SetPillarDirection(config.listPillarConfig[size_t(order[i])].pillarDirection);
        // The upper bound is exclusive, so 10 and 15 give 10 to 14; equal bounds would leave an
        // empty range and are taken as a fixed distance.
        const int distance = range.minPillarDistance == range.maxPillarDistance
                                 ? range.minPillarDistance
                                 : engine::Random::Range(range.minPillarDistance, range.maxPillarDistance);
        record.SetPillarDistance(float(distance));
        records.push_back(record);
    }
    return records;
}

// Returns the size whose frequency lies farthest from r, a later entry winning a tie. With
// frequencies 0.2 and 0.6 and r = 0.3, the distances are 0.1 and 0.3, so the second entry is
// chosen. An empty list gives SMALL.
PillarSizeType IngameManager::PickPillarSizeType(const std::vector<PillarSizeTypeFrequency>& weights, float r) {
    Varnel::PillarSizeType result = Varnel::PillarSizeType::SMALL;
    float best = 0;
    for (const PillarSizeTypeFrequency& entry : weights) {
        const float d = std::fabs(entry.appearanceFrequency - r);
        if (d >= best) {
            result = entry.pillarSizeType;
            best = d;
        }
    }
    return result;
}

// Draws r between 0 and the sum of the frequencies, so they need not add up to 1.
PillarSizeType IngameManager::GetPillarSizeType() const {
    if (!currentLevelConfig_) return Varnel::PillarSizeType::SMALL;
    const auto& weights = currentLevelConfig_->listPillarSizeTypeFrequency;
    float total = 0;
    for (const PillarSizeTypeFrequency& entry : weights) total += entry.appearanceFrequency;
    return PickPillarSizeType(weights, engine::Random::Range(0.0f, total));
}

void IngameManager::SetState(Varnel::IngameState state) {
    if (state == gameState_) return;
    // Stored before the event is raised, so handlers that query the manager already see the new
    // state. Setting the current state again raises nothing.
    gameState_ = state;
    GameStateChanged.Raise(state);
}

void IngameManager::PlayingGame() {
    SetState(Varnel::IngameState::Ingame_Playing);
    // After a revive the course already has its next pillar, so only the road is reset and set up
    // again; creating another pillar here would use up a record.
    if (isRevived_) {
        ResumeBackgroundMusic(0.5f);
        if (RoadPathController* road = newestRoadPathControl_.Get()) {
            road->gameObject().SetActive(true);
            road->OnReset();
            road->OnSetup(roadPathScaleUpSpeed_, 0.1f);
        }
    } else {
        CreateNextPillar();
        PlayBackgroundMusic(0.5f);
    }
}

void IngameManager::Revive() {
    SetState(Varnel::IngameState::Ingame_Revive);
    PauseBackgroundMusic(0.5f);
}

void IngameManager::GameOver() {
    SetState(Varnel::IngameState::Ingame_GameOver);
    StopBackgroundMusic(0);
}

void IngameManager::CompletedLevel() {
    SetState(Varnel::IngameState::Ingame_CompletedLevel);
    StopBackgroundMusic(0);
    if (SoundManager* sound = Sound()) sound->PlayOneSound(sound->passedLevel);
    if (ShareManager* share = Share()) share->CreateScreenshot();
    // Saved at completion, so the next OnStart without a testing level begins at the following
    // level.
    if (testingLevel == 0) engine::PlayerPrefs::SetInt(PrefsKey::SAVED_LEVEL_PPK, NextLevel(currentLevel_));
    if (completeLevelEffectsTrans) {
        completeLevelEffectsTrans->SetActive(true);
        // CreateNextPillar has already advanced this reference, so it is the last pillar created.
        if (previousPillarControl_)
            completeLevelEffectsTrans->transform().SetPosition(previousPillarControl_->transform().Position());
        for (const auto& effect : completeLevelEffects)
            if (effect) effect->Play();
    }
}

// Offers a revive only when a rewarded video is ready and none was used this round; otherwise the
// round ends.
void IngameManager::HandlePlayerDied() {
    AdManager* ads = Ads();
    if (isRevived_ || !ads || !ads->IsRewardedVideoAdReady())
        GameOver();
    else
        Revive();
}

void IngameManager::SetContinueGame() {
    // A late or repeated video report must not restart a round that has already moved on.
    if (gameState_ != Varnel::IngameState::Ingame_Revive) {
        engine::Log("continue ignored: the round is in {}, not reviving", Name(gameState_));
        return;
    }
    // Set before PlayingGame, which chooses its branch by this flag; it also makes the next death
    // final.
    isRevived_ = true;
    PlayingGame();
}

// Reports progress as a fraction: 3 pillars passed out of 12 gives 0.25.
void IngameManager::UpdatePillarPassed(float fillingTime) {
    ++totalPillarsPassed_;
    if (ScreenHooks::updateLevelProgress)
        ScreenHooks::updateLevelProgress(float(totalPillarsPassed_) / float(totalPillars_), fillingTime);
}

void IngameManager::CreateNextPillar() {
    if (listPillarCreationData_.empty()) {
        CompletedLevel();
        return;
    }
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool || !previousPillarControl_) {
        engine::Log("the course cannot grow: no pool or no previous pillar");
        return;
    }
    Varnel::PillarSizeType size = GetPillarSizeType();
    PillarController* pillar = nullptr;
    // The last record becomes the finish pillar and counts as MEDIUM for its centre mark. If the
    // pool has no finish pillar, an ordinary MEDIUM one takes its place.
    if (listPillarCreationData_.size() == 1) {
        pillar = pool->GetFinishedPillarControl(surfaceType_);
        size = Varnel::PillarSizeType::MEDIUM;
    }
    if (!pillar) pillar = &pool->GetPillarControl(surfaceType_, size);

    // Copied, because the list entry is erased at the end.
    const PillarCreationData record = listPillarCreationData_.front();
    const bool right = record.PillarDirection() == Varnel::PillarDirection::RIGHT;
    const glm::vec3 direction = right ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
    // The start lies along x or z at the drawn distance and 20 below the previous pillar's current
    // height, so that pillar should have finished rising by now.
    const glm::vec3 start = previousPillarControl_->transform().Position() + direction * record.PillarDistance() +
                            glm::vec3(0, -kRiseDepth, 0);
    // Depth divided by speed: at a speed of 40 the 20 units take 0.5 seconds.
    const float riseTime = kRiseDepth / platformMovingUpSpeed;
    Activate(*pillar, start);
    pillar->MoveUp(riseTime);

    CenterPillarController& centre = pool->GetCenterPillarControl(GetCenterPillarSizeType(size));
    centre.transform().SetPosition(pillar->transform().Position());
    // Parented to the pillar so that the mark rises along with it.
    centre.transform().SetParent(&pillar->transform(), true);
    centre.gameObject().SetActive(true);
    centre.StartFading();
    newestCenterPillarControl_ = centre;

    if (PlayerController* player = PlayerController::Instance.Get()) player->RotatePlayer(start);
    newestPillarControl_ = pillar;

    RoadPathController& road = right ? pool->GetRightRoadPathControl() : pool->GetForwardRoadPathControl();
    // The road begins at the corner of the pillar being left, so previousPillarControl_ must not
    // advance until this is done.
    road.transform().SetPosition(right ? previousPillarControl_->GetRightCornerPosition()
                                       : previousPillarControl_->GetForwardCornerPosition());
    road.transform().SetLocalEulerAngles(right ? glm::vec3(0, 0, 90) : glm::vec3(270, 0, 0));
    road.gameObject().SetActive(true);
    road.OnSetup(roadPathScaleUpSpeed_, riseTime + 0.05f);
    newestRoadPathControl_ = road;

    previousPillarControl_ = pillar;
    listPillarCreationData_.erase(listPillarCreationData_.begin());
}

// The pillar's size selects the square's size. The square switches itself off after fading, so no
// reference is kept.
void IngameManager::CreateFadingSquare(const glm::vec3& position, Varnel::PillarSizeType pillarSizeType) {
    EffectManager* effects = EffectManager::Instance.Get();
    if (!effects) return;
    FadingSquareController& square = effects->GetFadingSquareControl(GetFadingSquareSizeType(pillarSizeType));
    Activate(square, position);
    square.ScaleAndFadeOut();
}

// The coin is placed and active before OnSetup runs; without a pool no coin appears.
void IngameManager::CreateCoin(const glm::vec3& position) {
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) return;
    ItemController& coin = pool->GetCoinControl();
    Activate(coin, position);
    coin.OnSetup();
}

void IngameManager::RotateDownLastRoadPath() {
    if (RoadPathController* road = newestRoadPathControl_.Get()) road->RotateDown();
}

// These getters return null until the object has been created, so callers have to check.
PillarController* IngameManager::GetNewestPillarControl() const { return newestPillarControl_.Get(); }
CenterPillarController* IngameManager::GetNewestCenterPillarControl() const { return newestCenterPillarControl_.Get(); }
RoadPathController* IngameManager::GetNewestRoadPathControl() const { return newestRoadPathControl_.Get(); }
PillarController* IngameManager::GetPreviousPillarControl() const { return previousPillarControl_.Get(); }

void IngameManager::PlayBackgroundMusic(float delay) { StartMusic(MusicOp::Play, delay); }
void IngameManager::StopBackgroundMusic(float delay) { StartMusic(MusicOp::Stop, delay); }
void IngameManager::PauseBackgroundMusic(float delay) { StartMusic(MusicOp::Pause, delay); }
void IngameManager::ResumeBackgroundMusic(float delay) { StartMusic(MusicOp::Resume, delay); }

void IngameManager::StartMusic(MusicOp op, float delay) {
    // Sound and clip are looked up when the action runs, not when it is scheduled. Without a clip
    // for the surface, none of the four operations takes place, not even stopping.
    auto act = [op] {
        SoundManager* sound = Sound();
        const SoundClip* clip = sound ? sound->BackgroundClip(int(surfaceType_)) : nullptr;
        if (!clip || !*clip) return;
        switch (op) {
            case MusicOp::Play: sound->PlayMusic(*clip, 2); break;
            case MusicOp::Stop: sound->StopMusic(1); break;
            case MusicOp::Pause: sound->PauseMusic(); break;
            case MusicOp::Resume: sound->ResumeMusic(); break;
        }
    };
    // A zero delay acts within the call itself, as the stops at game over and completion do.
    if (delay <= 0)
        act();
    else
        Invoke(delay, act);
}

}  // namespace Varnel
