#include "content/sounds/Recipes.h"
#include "content/sounds/Synth.h"

#include <array>
#include <vector>

namespace content::sounds {
namespace {

using namespace synth;

constexpr int kRate = 24000;  // soft music has nothing above 12 kHz; half the memory of 48 kHz
constexpr float kPeak = 0.7f;
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};

// One environment's loop: key, tempo, chords and the sound of its three voices.
struct Style {
    int root;                        // midi note of the key's tonic
    bool minor;
    float bpm;
    int bars;                        // 4/4 bars in the loop
    std::array<int, 8> progression;  // scale degree of each bar's chord
    std::array<int, 8> arpPattern;   // chord tone of each eighth note (3, 4: an octave up), -1 rests
    Timbre pad, arp, bass;
    Envelope arpEnvelope;
    float padLevel, arpLevel, bassLevel, kickLevel, shakerLevel;
};

// Semitones above the tonic of tone k (0 root, 1 third, 2 fifth, ...) of the chord on degree d.
int ChordTone(const Style& s, int degree, int k) {
    const auto& scale = s.minor ? kMinor : kMajor;
    const int index = degree + 2 * k;
    return scale[size_t(index % 7)] + 12 * (index / 7);
}

std::vector<float> Compose(const Style& s) {
    const double beat = 60.0 / s.bpm;
    const double bar = 4 * beat;
    Buffer b(kRate, bar * s.bars, true);
    auto hz = [&](int semitones) { return MidiToHz(float(s.root + semitones)); };
    for (int i = 0; i < s.bars; ++i) {
        const int degree = s.progression[size_t(i % 8)];
        const double t0 = i * bar;
        for (int k = 0; k < 3; ++k)
            b.Note(t0, bar, hz(ChordTone(s, degree, k)), s.padLevel, s.pad, {0.25f, 1.5f, 0.6f, 0.5f});
        for (int half = 0; half < 2; ++half)
            b.Note(t0 + half * 2 * beat, beat * 1.5, hz(ChordTone(s, degree, 0) - 24), s.bassLevel, s.bass,
                   {0.01f, 0.4f, 0.3f, 0.1f});
        for (int e = 0; e < 8; ++e) {
            const int tone = s.arpPattern[size_t(e)];
            if (tone >= 0)
                b.Note(t0 + e * beat / 2, beat * 0.45, hz(ChordTone(s, degree, tone) + 12), s.arpLevel, s.arp,
                       s.arpEnvelope);
        }
        for (int q = 0; q < 4; ++q) {
            const double t = t0 + q * beat;
            if (s.kickLevel > 0 && q % 2 == 0) b.Note(t, 0.12, 110, s.kickLevel, kSine, {0.002f, 0.08f, 0, 0.06f}, 45);
            if (s.shakerLevel > 0) b.Noise(t + beat / 2, 0.03, s.shakerLevel, {0.005f, 0.02f, 0, 0.03f}, 0.8f);
        }
    }
    return std::move(b).Normalised(kPeak);
}

constexpr Envelope kPluckArp{0.004f, 0.18f, 0.0f, 0.1f};
constexpr Envelope kRingArp{0.006f, 0.6f, 0.1f, 0.5f};

// grass, rock, sand, ice, cyan, red
const std::array<Style, 6> kStyles{{
    {60, false, 100, 4, {0, 4, 5, 3}, {0, 1, 2, 1, 3, 2, 1, 2}, kWarm, kTriangleish, kTriangleish, kPluckArp,
     0.10f, 0.30f, 0.35f, 0.30f, 0.04f},
    {57, true, 84, 4, {0, 5, 2, 6}, {0, -1, 2, -1, 1, -1, 2, 3}, kReed, kWarm, kWarm, kPluckArp,
     0.08f, 0.35f, 0.45f, 0.40f, 0.0f},
    {62, true, 112, 6, {0, 6, 5, 4, 0, 6}, {0, 2, 1, 2, 0, 3, 2, 1}, kSine, kReed, kTriangleish, kPluckArp,
     0.10f, 0.22f, 0.35f, 0.20f, 0.05f},
    {64, false, 72, 4, {0, 3, 5, 4}, {3, 2, 4, 1, 3, 2, 0, 2}, kSine, kBell, kSine, kRingArp,
     0.12f, 0.22f, 0.30f, 0.0f, 0.0f},
    {65, false, 120, 8, {0, 5, 3, 4, 0, 5, 1, 4}, {0, 1, 2, 3, 2, 1, 0, 1}, kTriangleish, kTriangleish, kWarm,
     kPluckArp, 0.09f, 0.28f, 0.35f, 0.30f, 0.05f},
    {55, true, 132, 6, {0, 0, 5, 6, 3, 4}, {0, 0, 2, 0, 3, 0, 2, 1}, kWarm, kWarm, kReed, kPluckArp,
     0.08f, 0.30f, 0.45f, 0.45f, 0.04f},
}};

template <size_t I>
std::vector<float> Track() { return Compose(kStyles[I]); }

}  // namespace

const std::vector<Recipe>& MusicRecipes() {
    static const std::vector<Recipe> recipes{
        {"background_1", kRate, Track<0>}, {"background_2", kRate, Track<1>}, {"background_3", kRate, Track<2>},
        {"background_4", kRate, Track<3>}, {"background_5", kRate, Track<4>}, {"background_6", kRate, Track<5>},
    };
    return recipes;
}

}  // namespace content::sounds
