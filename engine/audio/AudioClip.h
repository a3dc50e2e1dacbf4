#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// PCM sound: interleaved float samples in [-1, 1].
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 2;
    std::vector<float> samples;  // frames * channels

    size_t Frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    double Length() const { return sampleRate > 0 ? double(Frames()) / sampleRate : 0.0; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
