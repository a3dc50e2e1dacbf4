/*
 * Composes the short one-shot sounds, each in a function that adds notes to a fresh non-looping
 * Buffer and returns its samples. Levels within a function count only relative to each other,
 * because Done rescales the finished mix. Each buffer must be long enough for its last note's
 * start, duration and release, since samples past the end are dropped. EffectRecipes pairs the
 * functions with names and runs none of them.
 */
#include "content/sounds/Recipes.h"
#include "content/sounds/Synth.h"

#include <initializer_list>
#include <vector>

namespace content::sounds {
namespace {

using namespace synth;

constexpr int kRate = 44100;
constexpr float kPeak = 0.8f;

// With sustain 0 both shapes fade towards silence even while the note is held; kChime takes about
// three times as long.
constexpr Envelope kPluck{0.003f, 0.12f, 0.0f, 0.06f};
constexpr Envelope kChime{0.004f, 0.35f, 0.0f, 0.25f};

// Consumes the buffer, so it has to be the last step of a sound.
std::vector<float> Done(Buffer&& b) { return std::move(b).Normalised(kPeak); }

// Notes one after another, `gap` seconds apart, each ringing for `ring` seconds.
void Arpeggio(Buffer& b, double start, double gap, double ring, std::initializer_list<float> midi, float amp,
              const Timbre& timbre, const Envelope& env) {
    // Only the start moves by gap, so notes overlap when ring plus the release is longer than gap.
    double t = start;
    for (float m : midi) {
        b.Note(t, ring, MidiToHz(m), amp, timbre, env);
        t += gap;
    }
}

// A soft wooden knock: a falling low tone over a short breath of noise.
void Knock(Buffer& b, float amp) {
    // The tone slides from 196 to 140 Hz in its 0.1 s, then fades at 140 Hz.
    b.Note(0, 0.1, 196, amp, kWarm, {0.002f, 0.05f, 0, 0.05f}, 140);
    b.Note(0, 0.06, 294, amp * 0.35f, kSine, {0.002f, 0.04f, 0, 0.04f});
    b.Noise(0, 0.02, amp * 0.5f, {0.001f, 0.01f, 0, 0.02f}, 0.25f);
}

std::vector<float> Button() {
    Buffer b(kRate, 0.12, false);
    b.Note(0, 0.04, 880, 1, kSine, {0.002f, 0.03f, 0, 0.03f}, 620);
    b.Note(0, 0.03, 1760, 0.2f, kSine, {0.002f, 0.015f, 0, 0.02f});
    return Done(std::move(b));
}

std::vector<float> CollectCoin() {
    Buffer b(kRate, 0.5, false);
    b.Note(0, 0.07, MidiToHz(83), 0.8f, kTriangleish, {0.003f, 0.08f, 0, 0.03f});
    b.Note(0.07, 0.22, MidiToHz(88), 1, kTriangleish, {0.003f, 0.15f, 0, 0.12f});
    // Note 100 is 12 semitones above 88, so this adds a faint octave to the second note.
    b.Note(0.07, 0.2, MidiToHz(100), 0.15f, kSine, {0.003f, 0.08f, 0, 0.08f});
    return Done(std::move(b));
}

std::vector<float> BuiltBridge() {
    Buffer b(kRate, 0.3, false);
    Knock(b, 1);
    return Done(std::move(b));
}

std::vector<float> BuiltAtCenterBridge() {
    Buffer b(kRate, 0.85, false);
    Knock(b, 0.8f);
    // Notes start at 0.04, 0.09, 0.14 and 0.19 s; the last ends at 0.19 + 0.3 + 0.25 = 0.74 s,
    // within the 0.85 s buffer.
    Arpeggio(b, 0.04, 0.05, 0.3, {84, 88, 91, 96}, 0.45f, kBell, kChime);
    return Done(std::move(b));
}

std::vector<float> PlayerDied() {
    Buffer b(kRate, 1.2, false);
    Arpeggio(b, 0, 0.15, 0.14, {67, 63, 60}, 0.8f, kTriangleish, {0.01f, 0.2f, 0.3f, 0.08f});
    // Starts at 0.45 s, one gap after the third note, and slides down seven semitones. The last
    // argument sways the pitch by 1 % either way.
    b.Note(0.45, 0.5, MidiToHz(55), 0.9f, kTriangleish, {0.02f, 0.4f, 0.4f, 0.2f}, MidiToHz(48), 0.01f);
    return Done(std::move(b));
}

std::vector<float> PassedLevel() {
    Buffer b(kRate, 1.45, false);
    Arpeggio(b, 0, 0.1, 0.12, {72, 76, 79}, 0.7f, kTriangleish, kPluck);
    // The chord enters at 0.3 s, where a fourth arpeggio note would have come, and ends at 0.3 +
    // 0.6 + 0.4 = 1.3 s.
    for (float m : {72.0f, 76.0f, 79.0f, 84.0f})
        b.Note(0.3, 0.6, MidiToHz(m), 0.4f, kWarm, {0.01f, 0.5f, 0.3f, 0.4f});
    return Done(std::move(b));
}

std::vector<float> Rewarded() {
    Buffer b(kRate, 0.95, false);
    Arpeggio(b, 0, 0.045, 0.2, {76, 79, 81, 83, 86, 88, 91, 93}, 0.5f, kBell, {0.003f, 0.15f, 0, 0.2f});
    b.Note(0, 0.5, MidiToHz(64), 0.3f, kWarm, {0.05f, 0.4f, 0.5f, 0.3f});
    return Done(std::move(b));
}

std::vector<float> Tick() {
    Buffer b(kRate, 0.05, false);
    b.Note(0, 0.012, 1800, 1, kSine, {0.001f, 0.008f, 0, 0.012f});
    return Done(std::move(b));
}

std::vector<float> Unlock() {
    Buffer b(kRate, 1.1, false);
    Arpeggio(b, 0, 0.09, 0.1, {79, 86}, 0.6f, kTriangleish, kPluck);
    // Enters at 0.18 s, two gaps of 0.09 s after the start, so it follows the two plucked notes in
    // step.
    for (float m : {79.0f, 83.0f, 86.0f, 91.0f})
        b.Note(0.18, 0.4, MidiToHz(m), 0.35f, kBell, kChime);
    return Done(std::move(b));
}

}  // namespace

// Built once and kept for the whole run, so pointers to its entries stay valid.
const std::vector<Recipe>& EffectRecipes() {
    static const std::vector<Recipe> recipes{
        {"button", kRate, Button},           {"collectCoin", kRate, CollectCoin},
        {"builtBridge", kRate, BuiltBridge}, {"builtAtCenterBridge", kRate, BuiltAtCenterBridge},
        {"playerDied", kRate, PlayerDied},   {"passedLevel", kRate, PassedLevel},
        {"rewarded", kRate, Rewarded},       {"tick", kRate, Tick},
        {"unlock", kRate, Unlock},
    };
    return recipes;
}

}  // namespace content::sounds
