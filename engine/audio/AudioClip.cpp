#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int sampleRate, int channels, Maker make) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    clip->make_ = std::move(make);
    return clip;
}

const AudioClip& AudioClip::Load() const {
    // Only Deferred sets make_, and the clip it makes is not const, so writing its samples is sound.
    if (make_) const_cast<AudioClip*>(this)->samples = std::exchange(make_, {})();
    return *this;
}

}  // namespace engine
