/*
 * Synthesises notes and noise by adding them into a float buffer. Note and Noise each supply a
 * generator of raw samples, and Render places it in time, shapes it with the envelope and either
 * wraps it round the loop or cuts it at the buffer's ends. Sums may pass 1 while sounds pile up;
 * Normalised sets the final level and gives the samples away, so it comes last.
 */
#include "content/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace content::synth {
namespace {

constexpr int kTableBits = 12;
constexpr size_t kTableSize = size_t(1) << kTableBits;
constexpr int kFractionBits = 32 - kTableBits;
constexpr double kPhaseUnit = 4294967296.0;  // one cycle of a 32-bit phase

// One period of a sine, with a guard sample so that interpolation never wraps.
const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (size_t i = 0; i <= kTableSize; ++i) t[i] = float(std::sin(2 * std::numbers::pi * double(i) / kTableSize));
        return t;
    }();
    return table;
}

// phase: a 32-bit fraction of a cycle, so that it wraps by itself
inline float Sine(uint32_t phase) {
    // The top 12 bits pick the table entry and the low 20 bits blend towards the next. Phase
    // 0x40000000, a quarter cycle, gives entry 1024 with no blend, the sine's peak.
    const auto& t = SineTable();
    const uint32_t i = phase >> kFractionBits;
    const float f = float(phase & ((1u << kFractionBits) - 1)) * (1.0f / float(1u << kFractionBits));
    return t[i] + (t[i + 1] - t[i]) * f;
}

}  // namespace

// Note 69 is 440 Hz and 12 semitones double it, so 81 gives 880 Hz.
float MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

Buffer::Buffer(int sampleRate, double seconds, bool looping)
    : sampleRate_(sampleRate), looping_(looping), samples_(size_t(std::lround(seconds * sampleRate)), 0.0f) {}

size_t Buffer::Wrap(long long index) const {
    const long long n = static_cast<long long>(samples_.size());
    // In C++ the remainder of a negative index is negative, hence the added n: with n = 10, -1
    // becomes 9. The buffer must not be empty.
    return size_t(((index % n) + n) % n);
}

template <class Sample>
void Buffer::Render(double start, double duration, const Envelope& env, Sample&& sample) {
    if (samples_.empty()) return;
    const double rate = sampleRate_;
    const long long first = std::llround(start * rate);
    const size_t held = size_t(std::max(0.0, duration * rate));
    const size_t total = held + size_t(std::max(0.0f, env.release) * rate);
    const size_t attack = std::max<size_t>(1, size_t(env.attack * rate));
    // Factor per sample that leaves about 37 % of the decaying part after env.decay seconds. A
    // decay of 0 drops straight to sustain.
    const float fall = env.decay > 0 ? float(std::exp(-1.0 / (env.decay * rate))) : 0.0f;
    const size_t releaseLength = std::max<size_t>(1, total - held);

    float above = 1.0f - env.sustain;  // the decaying part of the level
    float level = 0, releaseFrom = 0;
    size_t index = Wrap(first);
    for (size_t i = 0; i < total; ++i) {
        if (i < held) {
            level = i < attack ? float(i) / float(attack) : env.sustain + (above *= fall);
            // Remembers the last held level, so the release starts there without a jump even when
            // the note ends during its attack.
            releaseFrom = level;
        } else {
            level = releaseFrom * (1.0f - float(i - held) / float(releaseLength));
        }
        const long long at = first + static_cast<long long>(i);
        if (looping_) {
            samples_[index] += level * sample(i);
            if (++index == samples_.size()) index = 0;
        } else if (at >= 0 && at < static_cast<long long>(samples_.size())) {
            samples_[size_t(at)] += level * sample(i);
        }
    }
}

void Buffer::Note(double start, double duration, float freq, float amp, const Timbre& timbre,
                  const Envelope& env, float glideTo, float vibrato) {
    const double rate = sampleRate_;
    struct Partial { float gain; uint32_t harmonic; uint32_t phase; };
    std::array<Partial, std::tuple_size_v<Timbre>> partials{};
    size_t count = 0;
    for (size_t h = 0; h < timbre.size(); ++h)
        if (timbre[h] != 0 && std::max(freq, glideTo) * double(h + 1) < rate * 0.5)
            partials[count++] = {timbre[h] * amp, uint32_t(h + 1), 0};

    const double held = duration * rate;
    double step = freq / rate * kPhaseUnit;
    // Phase step change per sample. From 880 to 620 Hz over 0.04 s at 44100 Hz, it spreads -260 Hz
    // over 1764 samples.
    const double glide = glideTo > 0 && held > 0 ? (glideTo - freq) / rate * kPhaseUnit / held : 0.0;
    const uint32_t vibratoStep = uint32_t(5.5 / rate * kPhaseUnit);
    uint32_t vibratoPhase = 0;
    Render(start, duration, env, [&](size_t i) {
        double wobbled = step;
        if (vibrato > 0) {
            wobbled *= 1.0 + vibrato * double(Sine(vibratoPhase));
            vibratoPhase += vibratoStep;
        }
        const uint32_t increment = uint32_t(wobbled);
        float s = 0;
        for (size_t p = 0; p < count; ++p) {
            s += partials[p].gain * Sine(partials[p].phase);
            // Unsigned overflow is the wrap to the next cycle. Multiplying one shared increment
            // keeps the harmonics in tune through glide and vibrato.
            partials[p].phase += increment * partials[p].harmonic;
        }
        // Stops with the held part, so the release stays at the pitch reached.
        if (double(i) < held) step += glide;
        return s;
    });
}

void Buffer::Noise(double start, double duration, float amp, const Envelope& env, float brightness) {
    // Seeded from the start time in milliseconds, so the same call gives the same noise on every
    // run.
    uint32_t state = 0x9e3779b9u ^ uint32_t(std::llround(start * 1000.0));
    float low = 0, lower = 0;
    const float a = 0.02f + 0.6f * std::clamp(brightness, 0.0f, 1.0f);
    Render(start, duration, env, [&](size_t) {
        state = state * 1664525u + 1013904223u;
        // Takes the upper 24 bits, which a float holds exactly, and maps them to -1 up to just
        // below 1.
        const float white = float(state >> 8) / float(1u << 24) * 2.0f - 1.0f;
        low += a * (white - low);
        lower += a * (low - lower);
        // Subtracting half of the twice-smoothed signal thins out the lowest frequencies.
        return amp * (low - 0.5f * lower);
    });
}

std::vector<float> Buffer::Normalised(float peak) && {
    float largest = 0;
    for (float s : samples_) largest = std::max(largest, std::fabs(s));
    // A silent buffer is left as it is, which avoids dividing by zero.
    if (largest > 0)
        for (float& s : samples_) s *= peak / largest;
    return std::move(samples_);
}

}  // namespace content::synth
