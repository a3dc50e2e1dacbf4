#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace engine {

void NullAudioDevice::Pump(AudioMixer& mixer, double frameSeconds) {
    if (frameSeconds <= 0) return;
    owed_ += frameSeconds * sampleRate_;
    const double whole = std::floor(owed_ + 1e-6);
    owed_ -= whole;
    if (owed_ < 0) owed_ = 0;
    mixer.Produce(size_t(whole), [](const float*, size_t) {});
}

}  // namespace engine
