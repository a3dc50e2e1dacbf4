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
    // Nobody hears the stream: the voices move on as if it had been mixed.
    mixer.Skip(size_t(whole));
}

}  // namespace engine
