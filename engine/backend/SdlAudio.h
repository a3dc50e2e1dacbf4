#pragma once
#include "engine/audio/AudioDevice.h"

#include <atomic>
#include <cstdint>
#include <memory>

struct SDL_Thread;

namespace engine {

class Engine;

// The window's audio output: an SDL audio device fed from the main thread with
// SDL_QueueAudio, kept a short, steady distance ahead of what the device plays. Finding and
// opening the device can take a good part of a second (drivers probe for sound cards, loading
// libraries as the GL driver does), so it happens on a thread of its own once the first frame is
// out; until the device is open, or when none opens, the stream moves on unheard as on the null
// device.
class SdlAudioDevice : public AudioDevice {
public:
    static std::shared_ptr<SdlAudioDevice> Create();
    // Starts opening the default output device, once.
    void StartOpening();
    ~SdlAudioDevice() override;

    int SampleRate() const override;
    void Pump(AudioMixer& mixer, double frameSeconds) override;
    // Waits for the opening and closes the device; SDL's audio must go before SDL does.
    void Close();

private:
    enum class Opening { Pending, Opened, Failed };
    SdlAudioDevice() = default;
    void OpenOnWorker();

    SDL_Thread* opener_ = nullptr;  // an SDL thread, so that SDL frees what it keeps per thread
    std::atomic<Opening> opening_{Opening::Pending};
    uint32_t openedDevice_ = 0;  // written by the opener before it publishes Opened
    int openedRate_ = 0;
    uint32_t device_ = 0;  // the main thread's copy once it has seen the device open
    bool closed_ = false;
    NullAudioDevice silence_;
    size_t aheadFrames_ = 0;  // how much stream the queue holds after each pump
};

// Makes the SDL device the engine's audio output and returns it.
std::shared_ptr<SdlAudioDevice> InstallSdlAudio(Engine& engine);

}  // namespace engine
