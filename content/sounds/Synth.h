#pragma once
#include <array>
#include <cstddef>
#include <vector>

namespace content::synth {

// Loudness shape of a note: a linear attack, an exponential fall towards the sustain level
// (decay is its time constant), and a linear release to silence after the note's duration.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.3f;
    float sustain = 0.0f;
    float release = 0.05f;
};

// Relative strengths of the first harmonics; {1, 0, 1/9, 0} leans towards a triangle.
using Timbre = std::array<float, 5>;
inline constexpr Timbre kSine{1, 0, 0, 0, 0};
inline constexpr Timbre kTriangleish{1, 0, 0.11f, 0, 0.04f};
inline constexpr Timbre kWarm{1, 0.3f, 0.1f, 0.05f, 0};
inline constexpr Timbre kBell{1, 0, 0.35f, 0, 0.2f};
inline constexpr Timbre kReed{1, 0.45f, 0.25f, 0.12f, 0.06f};

float MidiToHz(float midi);

// A mono buffer that notes are added into. A looping buffer wraps every note that runs past
// its end back to the start, so the loop joins without a click.
class Buffer {
public:
    Buffer(int sampleRate, double seconds, bool looping);

    // Adds a note; the pitch glides from freq to glideTo (when > 0) over the note's duration.
    void Note(double start, double duration, float freq, float amp, const Timbre& timbre,
              const Envelope& env, float glideTo = 0, float vibrato = 0);
    // Adds soft filtered noise (brightness 0..1), for shakers and thuds.
    void Noise(double start, double duration, float amp, const Envelope& env, float brightness);

    double Seconds() const { return double(samples_.size()) / sampleRate_; }
    // Scales the buffer so that its largest sample is peak, and hands over the samples.
    std::vector<float> Normalised(float peak) &&;

private:
    template <class Sample>
    void Render(double start, double duration, const Envelope& env, Sample&& sample);
    size_t Wrap(long long index) const;

    int sampleRate_;
    bool looping_;
    std::vector<float> samples_;
};

}  // namespace content::synth
