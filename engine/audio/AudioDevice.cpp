#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void NullAudioDevice::Pump(AudioMixer& mixer, double frameSeconds) {
    if (frameSeconds <= 0) return;
    owed_ += frameSeconds * sampleRate_;
    const double whole = std::floor(owed_ + 1e-6);
    owed_ -= whole;
    if (owed_ < 0) owed_ = 0;
    // A long jump of the clock (a test skipping an hour) is advanced without mixing it.
    const size_t frames = size_t(whole);
    const size_t mixed = std::min(frames, size_t(sampleRate_ / 4));
    mixer.Produce(mixed, [](const float*, size_t) {});
    if (frames > mixed) mixer.Skip(frames - mixed);
}

}  // namespace engine
