#pragma once
#include "engine/audio/AudioDevice.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioSource;
class Engine;

// Mixes every registered audio source into one interleaved stereo stream and limits the
// sum softly so that it never leaves [-1, 1]. Each engine owns one (Engine::Get().audio());
// the device attached to it pulls from it once per frame.
class AudioMixer {
public:
    static constexpr size_t kBlockFrames = 1024;  // largest block mixed in one pass

    AudioMixer() = default;
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Makes device the engine's output (replacing any other), pumped every LateUpdate.
    void Attach(std::shared_ptr<AudioDevice> device);
    // Attaches a NullAudioDevice when there is no device yet.
    void EnsureAttached();
    AudioDevice* Device() const { return device_.get(); }

    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    size_t SourceCount() const { return sources_.size(); }

    // Fills out (frames stereo frames, at most kBlockFrames) with the next piece of the
    // stream and advances every source. Never allocates.
    void MixBlock(float* out, size_t frames);
    // Produces frames stereo frames and hands them to sink block by block.
    template <class Sink>
    void Produce(size_t frames, Sink&& sink) {
        while (frames > 0) {
            const size_t n = frames < kBlockFrames ? frames : kBlockFrames;
            MixBlock(block_.data(), n);
            sink(static_cast<const float*>(block_.data()), n);
            frames -= n;
        }
    }

    // Advances every source by frames stereo frames without mixing them (silence).
    void Skip(size_t frames);

    int SampleRate() const;
    double SecondsMixed() const { return double(framesMixed_) / SampleRate(); }
    float LastPeak() const { return lastPeak_; }  // largest |sample| of the last block

    // The limiter: identity up to the knee, then a smooth curve that approaches but never reaches 1.
    static float Limit(float x);

private:
    void Detach();

    std::vector<AudioSource*> sources_;
    std::array<float, kBlockFrames * 2> block_{};
    std::shared_ptr<AudioDevice> device_;
    uint64_t systemId_ = 0;
    uint64_t framesMixed_ = 0;
    float lastPeak_ = 0;
};

}  // namespace engine
