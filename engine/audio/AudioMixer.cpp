/*
 * Sums the registered sources into interleaved stereo and drives the output device from a
 * LateUpdate system. The list holds raw pointers it does not own, so a source must be removed
 * before it dies. MixBlock and Skip advance the sources and the frame count alike, but only
 * MixBlock writes samples.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kKnee = 0.8f;
}

AudioMixer& Engine::audio() { return services_.Get<AudioMixer>(); }

AudioMixer::~AudioMixer() { Detach(); }

void AudioMixer::Attach(std::shared_ptr<AudioDevice> device) {
    Detach();
    device_ = std::move(device);
    if (!device_) return;
    systemId_ = Engine::Get().AddSystem(Phase::LateUpdate, [this] {
        if (device_) device_->Pump(*this, Engine::Get().time().unscaledDeltaTime);
    });
}

void AudioMixer::Detach() {
    // The system's callback captures this, so it must be removed before the mixer goes; with no
    // engine left there is nothing to remove it from.
    if (systemId_ != 0 && Engine::Exists()) Engine::Get().RemoveSystem(systemId_);
    systemId_ = 0;
    device_.reset();
}

void AudioMixer::EnsureAttached() {
    if (!device_) Attach(std::make_shared<NullAudioDevice>());
}

void AudioMixer::Add(AudioSource* source) {
    EnsureAttached();
    // A source listed twice would be mixed twice and advance at double speed.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioMixer::Remove(AudioSource* source) { std::erase(sources_, source); }

int AudioMixer::SampleRate() const {
    return device_ ? device_->SampleRate() : 44100;
}

void AudioMixer::MixBlock(float* out, size_t frames) {
    frames = std::min(frames, kBlockFrames);
    std::fill(out, out + frames * 2, 0.0f);
    const int rate = SampleRate();
    for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->Mix(out, frames, rate);
    float peak = 0;
    for (size_t i = 0; i < frames * 2; ++i) {
        out[i] = Limit(out[i]);
        peak = std::max(peak, std::fabs(out[i]));
    }
    lastPeak_ = peak;
    framesMixed_ += frames;
}

void AudioMixer::Skip(size_t frames) {
    const int rate = SampleRate();
    for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->Skip(frames, rate);
    lastPeak_ = 0;
    framesMixed_ += frames;
}

float AudioMixer::Limit(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude <= kKnee) return x;
    // The curve leaves the knee with slope 1, so there is no kink: -1.0 gives 0.8 + 0.2 * tanh(1)
    // = 0.952, returned as -0.952.
    const float limited = std::min(1.0f, kKnee + (1.0f - kKnee) * std::tanh((magnitude - kKnee) / (1.0f - kKnee)));
    return std::copysign(limited, x);
}

}  // namespace engine
