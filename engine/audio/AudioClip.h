#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// PCM sound: interleaved float samples in [-1, 1]. A deferred clip makes its samples the first
// time they are needed (in practice its first play), so that a program pays only for what it plays.
struct AudioClip {
    using Maker = std::function<std::vector<float>()>;

    std::string name;
    int sampleRate = 44100;
    int channels = 2;
    std::vector<float> samples;  // frames * channels; empty in a deferred clip until it loads

    static std::shared_ptr<AudioClip> Deferred(std::string name, int sampleRate, int channels, Maker make);

    // Makes a deferred clip's samples unless made already; main thread only.
    const AudioClip& Load() const;
    bool IsLoaded() const { return !make_; }
    size_t Frames() const { return channels > 0 ? Load().samples.size() / size_t(channels) : 0; }
    double Length() const { return sampleRate > 0 ? double(Frames()) / sampleRate : 0.0; }

private:
    mutable Maker make_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
