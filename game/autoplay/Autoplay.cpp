#include "game/autoplay/Autoplay.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Store.h"
#include "game/round/IngameManager.h"
#include "game/round/PlayerController.h"
#include "game/round/RoadPathController.h"
#include "game/round/RoundStateFields.h"
#include "game/round/ServiceAccess.h"
#include "game/services/CoinManager.h"

#include <fmt/format.h>

#include <iterator>
#include <ostream>

namespace Varnel {

using Varnel::IngameManager;
using Varnel::IngameState;

namespace {
constexpr double kSecondsBetweenRounds = 1.0;  // as long as the end-of-round screen waits
constexpr double kRoundTimeLimit = 600.0;     // game seconds after which a round counts as stuck
constexpr uint64_t kFramesWithoutRoundLimit = 600;
constexpr double kGuideTapInterval = 0.5;
}  // namespace

std::optional<Accuracy> ParseAccuracy(std::string_view text) {
    if (text == "perfect") return Accuracy::Perfect;
    if (text == "landed") return Accuracy::Landed;
    if (text == "random") return Accuracy::Random;
    return std::nullopt;
}

Autoplayer::Autoplayer(engine::Engine& engine, AutoplayOptions options, std::ostream& out)
    : engine_(engine), options_(options), out_(out) {
    line_.reserve(160);
    system_ = engine_.AddSystem(engine::Phase::EndOfFrame, [this] { Step(); });
    // A round has started once its controller announces its first state.
    stateHandler_ = IngameManager::GameStateChanged.Add([this](IngameState) { started_ = IngameManager::Instance; });
    if (IngameManager* round = IngameManager::Instance.Get(); round && round->IngameState() == IngameState::Ingame_Playing)
        started_ = round;
}

Autoplayer::~Autoplayer() {
    engine_.RemoveSystem(system_);
    IngameManager::GameStateChanged.Remove(stateHandler_);
}

void Autoplayer::Press() {
    engine_.input().PointerDown(glm::vec2(engine_.ScreenSize()) * 0.5f);
}

void Autoplayer::Release() {
    engine_.input().PointerUp(glm::vec2(engine_.ScreenSize()) * 0.5f);
    holding_ = false;
}

void Autoplayer::Step() {
    if (done_) return;
    if (tapping_) {
        Release();
        tapping_ = false;
        return;
    }
    if (nextRoundAt_ >= 0) {
        if (engine_.time().time >= nextRoundAt_) {
            nextRoundAt_ = -1;
            engine_.LoadScene("Ingame");
        }
        return;
    }
    IngameManager* round = started_.Get();
    if (!round) {
        if (++framesWithoutRound_ > kFramesWithoutRoundLimit) {
            engine::Log("autoplay: no round started; giving up");
            ++summary_.stuck;
            done_ = true;
        }
        return;
    }
    framesWithoutRound_ = 0;
    if (round != round_.Get()) BeginRound(*round);

    switch (round->IngameState()) {
        case IngameState::Ingame_Revive:
            round->GameOver();  // what the revive screen's close button does
            [[fallthrough]];
        case IngameState::Ingame_GameOver:
            EndRound("fell");
            return;
        case IngameState::Ingame_CompletedLevel:
            EndRound("completed");
            return;
        case IngameState::Ingame_Playing:
            if (engine_.time().time - roundStartTime_ > kRoundTimeLimit) {
                EndRound("stuck");
                return;
            }
            PlayGap(*round);
            return;
    }
}

void Autoplayer::BeginRound(IngameManager& round) {
    round_ = round;
    road_.Reset();
    roundStartFrame_ = engine_.time().frameCount;
    roundStartTime_ = engine_.time().time;
    level_ = round.CurrentLevel();
    perfects_ = 0;
    holding_ = false;
    judgePending_ = false;
}

void Autoplayer::PlayGap(IngameManager& round) {
    const Varnel::PlayerController* player = Varnel::PlayerController::Instance.Get();
    Varnel::RoadPathController* road = round.GetNewestRoadPathControl();
    if (!player) return;
    if (holding_) {
        if (!road_ || road != road_.Get()) {
            Release();
            return;
        }
        const float length = road_->Length();
        if (length > lastLength_) growthPerFrame_ = length - lastLength_;
        lastLength_ = length;
        // Let go when one more frame of growth would overshoot by more than it now falls short.
        if (length + growthPerFrame_ * 0.5f >= aimLength_) Release();
        return;
    }
    if (player->IsOpenGuide()) {
        if (engine_.time().time - lastTapAt_ >= kGuideTapInterval) {
            Press();
            tapping_ = true;
            lastTapAt_ = engine_.time().time;
        }
        return;
    }
    if (!road || !road->TouchEnabled() || player->PlayerState() != Varnel::PlayerState::Player_Living) return;
    Varnel::RoundTarget target;
    if (!Varnel::CurrentTarget(target)) return;
    JudgeLastRoad();
    target_ = target;
    road_ = road;
    aimLength_ = Aim() - road->Start();
    lastLength_ = road->Length();
    judgePending_ = true;
    Press();
    holding_ = true;
}

float Autoplayer::Aim() const {
    const Varnel::RoadLanding& target = target_.limits;
    const float centre = (target.centreBack + target.centreForward) * 0.5f;
    switch (options_.accuracy) {
        case Accuracy::Perfect:
            return centre;
        case Accuracy::Landed: {
            const float lo = target.backCorner + growthPerFrame_, hi = target.forwardCorner - growthPerFrame_;
            return hi > lo ? engine::Random::Range(lo, hi) : centre;
        }
        case Accuracy::Random:
            return engine::Random::Range(target.backCorner - 3.0f, target.forwardCorner + 3.0f);
    }
    return centre;
}

void Autoplayer::JudgeLastRoad() {
    if (!judgePending_ || !road_) return;
    judgePending_ = false;
    Varnel::RoadLanding landing = target_.limits;
    landing.end = road_->Start() + road_->Length();
    if (Varnel::RoadPathController::Judge(landing) == Varnel::RoadOutcome::Perfect) ++perfects_;
}

void Autoplayer::EndRound(const char* result) {
    if (holding_) Release();
    JudgeLastRoad();
    const Varnel::CoinManager* wallet = Varnel::Wallet();
    const int coins = wallet ? wallet->CollectedCoins() : 0;
    const uint64_t frames = engine_.time().frameCount - roundStartFrame_;
    const int pillars = round_ ? round_->TotalPillarsPassed() : 0;
    line_.clear();
    fmt::format_to(std::back_inserter(line_),
                   R"({{"level":{},"result":"{}","pillars":{},"perfects":{},"coins":{},"frames":{}}})", level_, result,
                   pillars, perfects_, coins, frames);
    PrintLine();
    ++summary_.rounds;
    summary_.perfects += perfects_;
    summary_.coins += coins;
    summary_.frames += frames;
    if (std::string_view(result) == "completed") ++summary_.completed;
    else if (std::string_view(result) == "fell") ++summary_.fell;
    else ++summary_.stuck;
    round_.Reset();
    started_.Reset();
    if (summary_.rounds >= options_.levels) {
        done_ = true;
        line_.clear();
        fmt::format_to(std::back_inserter(line_),
                       R"({{"summary":{{"rounds":{},"completed":{},"fell":{},"stuck":{},"perfects":{},"coins":{},"frames":{}}}}})",
                       summary_.rounds, summary_.completed, summary_.fell, summary_.stuck, summary_.perfects,
                       summary_.coins, summary_.frames);
        PrintLine();
        return;
    }
    nextRoundAt_ = engine_.time().time + kSecondsBetweenRounds;
}

void Autoplayer::PrintLine() {
    out_.write(line_.data(), std::streamsize(line_.size()));
    out_.put('\n');
    out_.flush();
}

int RunAutoplay(engine::Engine& engine, const AutoplayOptions& options, float dt, std::ostream& out) {
    if (!engine.HasScene("Ingame")) {
        engine::Log("autoplay: no scene named 'Ingame'");
        return 2;
    }
    engine.LoadScene("Ingame");
    Autoplayer player(engine, options, out);
    while (!player.Done()) engine.Frame(dt);
    engine::PlayerPrefs::Save();
    return player.Summary().stuck > 0 ? 1 : 0;
}

}  // namespace Varnel
