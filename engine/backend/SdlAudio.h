#pragma once
#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <memory>

namespace engine {

class Engine;

// The window's audio output: an SDL audio device fed from the main thread with
// SDL_QueueAudio, kept a short, steady distance ahead of what the device plays.
class SdlAudioDevice : public AudioDevice {
public:
    // Opens the default output device; nullptr (logged) when there is none.
    static std::shared_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;

    int SampleRate() const override { return sampleRate_; }
    void Pump(AudioMixer& mixer, double frameSeconds) override;

private:
    SdlAudioDevice(uint32_t device, int sampleRate);
    uint32_t device_;
    int sampleRate_;
    size_t aheadFrames_;  // how much stream the queue holds after each pump
};

// Makes the SDL device the engine's audio output, or the null device when none opens.
void InstallSdlAudio(Engine& engine);

}  // namespace engine
