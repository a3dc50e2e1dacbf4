#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

#include <glm/vec2.hpp>
#include "game/round/RoundStateFields.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace engine { class GameObject; }
namespace Varnel {
class IngameManager;
class RoadPathController;
}  // namespace Varnel

namespace Varnel {

// Where the autoplay aims the road's end: the centre square, anywhere on the pillar, or a
// random mix that also misses.
enum class Accuracy { Perfect, Landed, Random };
std::optional<Accuracy> ParseAccuracy(std::string_view text);

struct AutoplayOptions {
    long levels = 1;  // rounds to play
    Accuracy accuracy = Accuracy::Perfect;
    bool revive = false;  // take the revive offer and watch its video instead of closing it
};

struct AutoplaySummary {
    long rounds = 0, completed = 0, fell = 0, stuck = 0, perfects = 0, coins = 0;
    uint64_t frames = 0;
    int wallet = 0;  // the wallet's total when the autoplay stopped
};

// Plays rounds of "Ingame" as a player would, only through the pointer and the screens'
// buttons: it closes the first-run guide, answers the revive offer, closes full-screen ads once
// their countdown has run out and presses the end-of-round play button. It decides once per
// frame, after the frame, and its pointer events take effect in the next frame, so it runs
// under any driver. It prints one JSON line per round and a summary line when done.
class Autoplayer {
public:
    Autoplayer(engine::Engine& engine, AutoplayOptions options, std::ostream& out);
    ~Autoplayer();
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    bool Done() const { return done_; }
    const AutoplaySummary& Summary() const { return summary_; }

private:
    void Step();
    void BeginRound(Varnel::IngameManager& round);
    void PlayGap(Varnel::IngameManager& round);
    void Press();
    void Release();
    // Presses the active button of a screen at its centre when it is there to be hit and has
    // stood still for a frame; the release follows in the next frame.
    bool PressButton(std::string_view screen, std::string_view handler);
    bool PressAt(engine::GameObject& button);
    void AnswerRevive();
    void LeaveEndOfRound();
    void Finish();
    void GiveUp(const char* why);  // counts the round as stuck and stops
    void JudgeLastRoad();
    void EndRound(const char* result);
    void PrintLine();  // line_ and a newline, flushed
    float Aim() const;

    engine::Engine& engine_;
    AutoplayOptions options_;
    std::ostream& out_;
    // The lines hold only numbers and fixed words, so they are formatted straight into one buffer.
    std::string line_;
    engine::Engine::SystemId system_ = 0;
    AutoplaySummary summary_;
    bool done_ = false;

    uint64_t stateHandler_ = 0;
    engine::Ref<Varnel::IngameManager> started_;  // the controller whose round has begun
    engine::Ref<Varnel::IngameManager> round_;
    engine::Ref<Varnel::RoadPathController> road_;  // the road being held or laid last
    uint64_t roundStartFrame_ = 0;
    double roundStartTime_ = 0;
    int level_ = 0;
    long perfects_ = 0;
    bool holding_ = false;
    bool tapping_ = false;
    glm::vec2 tapPoint_{0.0f};
    glm::vec2 lastCentre_{-1.0f};  // of the button the autoplay is waiting to press
    double lastButtonPressAt_ = -1e9;
    bool roundEnded_ = false;  // the round's line is out; the end-of-round screen is next
    bool lastRound_ = false;
    bool judgePending_ = false;
    float aimLength_ = 0;
    float lastLength_ = 0;
    float growthPerFrame_ = 0.2f;
    double lastTapAt_ = -1e9;
    uint64_t framesWithoutRound_ = 0;
    uint64_t framesWaitingForButton_ = 0;
    Varnel::RoundTarget target_;  // of the road held or laid last
};

// The headless autoplay: loads "Ingame" and runs fixed frames until the rounds are played.
// Returns the exit code (0 when every round ended, 1 when one got stuck).
int RunAutoplay(engine::Engine& engine, const AutoplayOptions& options, float dt, std::ostream& out);

}  // namespace Varnel
