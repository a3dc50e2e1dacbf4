/*
 * Plays rounds by itself through simulated pointer events, with one decision in Step after each
 * frame. Step goes by priority: finish a tap, sit out a full-screen ad, leave the end-of-round
 * screen, wait for a round, then act on the round's state. PlayGap holds the pointer until the
 * road reaches its aimed length, and EndRound prints the result and adds it to the summary.
 * Waiting for a round, for an ad to close or for the play button is limited in frames, after which
 * GiveUp stops the run.
 */
#include "game/autoplay/Autoplay.h"

#include "ads/testads/TestAdScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/ExposedView.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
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
constexpr double kRoundTimeLimit = 600.0;     // game seconds after which a round counts as stuck
constexpr uint64_t kFramesWithoutRoundLimit = 1200;
constexpr uint64_t kFramesWaitingForButtonLimit = 3600;
constexpr double kGuideTapInterval = 0.5;
constexpr double kButtonRetryInterval = 1.0;  // a press a moving button slipped away from is tried again
constexpr double kSettlingTime = 1.0;         // the end-of-round coin count: 0.3 s wait and 0.5 s counting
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
    // A round already playing announced its state before the handler was added, so it is picked up
    // here.
    if (IngameManager* round = IngameManager::Instance.Get(); round && round->IngameState() == IngameState::Ingame_Playing)
        started_ = round;
}

// Both callbacks hold this object's address and must go before it does.
Autoplayer::~Autoplayer() {
    engine_.RemoveSystem(system_);
    IngameManager::GameStateChanged.Remove(stateHandler_);
}

void Autoplayer::Press() {
    tapPoint_ = glm::vec2(engine_.ScreenSize()) * 0.5f;
    engine_.input().PointerDown(tapPoint_);
}

// Lifts at the point stored by the press, so the pointer does not move in between.
void Autoplayer::Release() {
    engine_.input().PointerUp(tapPoint_);
    holding_ = false;
}

// False means no press was sent this time; the callers simply ask again in the next frame.
bool Autoplayer::PressButton(std::string_view screen, std::string_view handler) {
    for (engine::ui::ExposedView* view : engine::ui::ExposedView::Active()) {
        if (screen != view->ClassName()) continue;
        for (const auto& [field, ref] : view->Buttons())
            if (engine::ui::Button* b = ref.Get(); b && field == handler && b->gameObject().ActiveInHierarchy() && b->interactable)
                return PressAt(b->gameObject());
    }
    return false;
}

bool Autoplayer::PressAt(engine::GameObject& button) {
    // Real time: a full-screen ad holds the game's clock.
    if (engine_.time().realtimeSinceStartup - lastButtonPressAt_ < kButtonRetryInterval) return false;
    const auto* rect = button.GetComponent<engine::ui::RectTransform>();
    if (!rect) return false;
    // The step runs after the frame, so the rectangles are brought up to date before they are
    // read.
    engine::ui::UiSystem::LayoutAll();
    const engine::Rect2D area = rect->ScreenRect();
    const glm::vec2 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    // Two checks in a row must find the same centre. A button seen at (200,90) and then (200,100)
    // is refused, and pressed once it is at (200,100) again. The centre is stored even on refusal,
    // or it could never match.
    const bool still = centre == lastCentre_;
    lastCentre_ = centre;
    if (!still || area.width <= 0 || area.height <= 0) return false;
    engine::ui::Graphic* hit = engine::ui::UiSystem::HitTest(centre);
    // The hit must be the button or something inside it, such as its label; if anything else
    // covers it, the press waits.
    if (!hit || (&hit->gameObject() != &button && !hit->transform().IsChildOf(button.transform()))) return false;
    tapPoint_ = centre;
    engine_.input().PointerDown(centre);
    tapping_ = true;
    lastButtonPressAt_ = engine_.time().realtimeSinceStartup;
    // A press that went out restarts the waiting limit.
    framesWaitingForButton_ = 0;
    return true;
}

void Autoplayer::Step() {
    if (done_) return;
    // The release gets a step of its own, so the engine runs one frame with the pointer down.
    if (tapping_) {
        Release();
        tapping_ = false;
        return;
    }
    // A full-screen ad covers everything: watch it to its end, then close it.
    if (const auto ad = ads::TestAdScreen::Get().FullScreen()) {
        if (ad->completed)
            if (engine::GameObject* close = engine_.Find("TestAdClose")) PressAt(*close);
        // The count also covers the time the ad is being watched; at 60 frames a second the limit
        // is one minute.
        if (++framesWaitingForButton_ > kFramesWaitingForButtonLimit) {
            GiveUp("a full-screen ad would not close");
        }
        return;
    }
    // Comes before the state switch, so a finished round still showing its end state is not
    // reported twice.
    if (roundEnded_) {
        LeaveEndOfRound();
        return;
    }
    IngameManager* round = started_.Get();
    if (!round) {
        if (++framesWithoutRound_ > kFramesWithoutRoundLimit) {
            GiveUp("no round started");
        }
        return;
    }
    framesWithoutRound_ = 0;
    // A controller other than the last one played means a new round.
    if (round != round_.Get()) BeginRound(*round);

    switch (round->IngameState()) {
        case IngameState::Ingame_Revive:
            AnswerRevive();
            return;
        case IngameState::Ingame_GameOver:
            EndRound("fell");
            return;
        case IngameState::Ingame_CompletedLevel:
            EndRound("completed");
            return;
        case IngameState::Ingame_Playing:
            framesWaitingForButton_ = 0;
            if (engine_.time().time - roundStartTime_ > kRoundTimeLimit) {
                EndRound("stuck");
                return;
            }
            PlayGap(*round);
            return;
    }
}

// Prints the summary but no line for the round, and leaves the round count alone.
void Autoplayer::GiveUp(const char* why) {
    engine::Log("autoplay: {}; giving up", why);
    ++summary_.stuck;
    Finish();
}

void Autoplayer::AnswerRevive() {
    // A held road press is let go first, so that the button gets a fresh press.
    if (holding_) Release();
    PressButton("ReviveViewController", options_.revive ? "ReviveBtn" : "CloseReviveViewBtn");
}

// Presses play on the end-of-round screen; after the last round, waits for the coins to settle.
void Autoplayer::LeaveEndOfRound() {
    // While the old controller lives, its end screen is still there and play is pressed again;
    // once it is gone, the next scene is on its way.
    if (round_) {
        PressButton("EndGameViewController", "PlayBtn");
        if (++framesWaitingForButton_ > kFramesWaitingForButtonLimit) {
            GiveUp("the end-of-round play button never came");
        }
        return;
    }
    if (!lastRound_) {
        roundEnded_ = false;  // the next round is loading
        return;
    }
    if (engine_.time().realtimeSinceStartup - lastButtonPressAt_ >= kSettlingTime) Finish();
}

// The measured growth per frame is kept from the round before, as a better first guess than the
// default.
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
        // If the held road is gone or a newer one exists, there is nothing left to time.
        if (!road_ || road != road_.Get()) {
            Release();
            return;
        }
        const float length = road_->Length();
        // Frames without growth keep the last estimate. With an aim of 5 and a growth of 0.2, a
        // length of 4.85 is held on (4.95), while 4.95 is let go (5.05).
        if (length > lastLength_) growthPerFrame_ = length - lastLength_;
        lastLength_ = length;
        // Let go when one more frame of growth would overshoot by more than it now falls short.
        if (length + growthPerFrame_ * 0.5f >= aimLength_) Release();
        return;
    }
    // An open guide is tapped away, at most once per interval of game time.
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
    // Must run before target_ and road_ are overwritten, since it judges the previous road by
    // them.
    JudgeLastRoad();
    target_ = target;
    road_ = road;
    // Aim returns a position, so the road's start is taken off: an aim of 8 with a start of 3
    // gives a length of 5.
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
            // Keeps one frame of growth away from both corners: 10 and 12 with a growth of 0.2
            // give 10.2 to 11.8. A pillar too narrow for that is aimed at its centre.
            const float lo = target.backCorner + growthPerFrame_, hi = target.forwardCorner - growthPerFrame_;
            return hi > lo ? engine::Random::Range(lo, hi) : centre;
        }
        case Accuracy::Random:
            // Reaches 3 units past both corners, so some roads miss.
            return engine::Random::Range(target.backCorner - 3.0f, target.forwardCorner + 3.0f);
    }
    return centre;
}

// Called late, at the next press or the round's end, when the road has its final length. The
// pending flag keeps a road from counting twice, and a road destroyed before then is not counted.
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
    // Any result other than these two words counts as stuck.
    if (std::string_view(result) == "completed") ++summary_.completed;
    else if (std::string_view(result) == "fell") ++summary_.fell;
    else ++summary_.stuck;
    // Makes Step wait for the next controller to announce itself; round_ stays set so that
    // LeaveEndOfRound can tell when the old one is gone.
    started_.Reset();
    roundEnded_ = true;
    // Checked after the round, so one round is played even for a limit of zero.
    lastRound_ = summary_.rounds >= options_.levels;
    framesWaitingForButton_ = 0;
}

void Autoplayer::Finish() {
    done_ = true;
    const Varnel::CoinManager* wallet = Varnel::Wallet();
    summary_.wallet = wallet ? wallet->TotalCoins() : 0;
    line_.clear();
    fmt::format_to(std::back_inserter(line_),
                   R"({{"summary":{{"rounds":{},"completed":{},"fell":{},"stuck":{},"perfects":{},"coins":{},"frames":{},"wallet":{}}}}})",
                   summary_.rounds, summary_.completed, summary_.fell, summary_.stuck, summary_.perfects, summary_.coins,
                   summary_.frames, summary_.wallet);
    PrintLine();
}

// Flushed at once, so a reader of the output sees each round as it ends.
void Autoplayer::PrintLine() {
    out_.write(line_.data(), std::streamsize(line_.size()));
    out_.put('\n');
    out_.flush();
}

int RunAutoplay(engine::Engine& engine, const AutoplayOptions& options, float dt, std::ostream& out) {
    if (!engine.HasScene("Ingame")) {
        engine::Log("autoplay: no scene named 'Ingame'");
        // A separate exit code for a missing scene, apart from the 1 for a stuck round.
        return 2;
    }
    engine.LoadScene("Ingame");
    // Created after the scene is loaded; its constructor copes with a round that is already
    // playing.
    Autoplayer player(engine, options, out);
    while (!player.Done()) engine.Frame(dt);
    engine::PlayerPrefs::Save();
    return player.Summary().stuck > 0 ? 1 : 0;
}

}  // namespace Varnel
