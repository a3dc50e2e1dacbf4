/*
 * Opens the output device on a worker thread and keeps its queue topped up from Pump. The worker
 * hands over the device id and rate through the atomic opening_, and Pump adopts them on its next
 * call. Until then, and after a failure or Close, Pump and SampleRate fall back to silence_.
 */
#include "engine/backend/SdlAudio.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <utility>

namespace engine {
namespace {
constexpr int kRequestedRate = 44100;
constexpr double kAheadSeconds = 0.07;  // covers a dropped frame or two at 30 fps
constexpr size_t kBytesPerFrame = 2 * sizeof(float);
}  // namespace

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::Create() { return std::shared_ptr<SdlAudioDevice>(new SdlAudioDevice()); }

void SdlAudioDevice::StartOpening() {
    // A thread handle or a closed device blocks a second start; failing to create the thread also
    // sets closed_, which leaves Pump on the silent device.
    if (opener_ || closed_) return;
    opener_ = SDL_CreateThread(
        [](void* device) {
            static_cast<SdlAudioDevice*>(device)->OpenOnWorker();
            return 0;
        },
        "audio opener", this);
    if (!opener_) {
        Log("audio: cannot start opening ({})", SDL_GetError());
        closed_ = true;
    }
}

void SdlAudioDevice::OpenOnWorker() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log("audio: no audio subsystem ({})", SDL_GetError());
        opening_ = Opening::Failed;
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kRequestedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    SDL_AudioSpec have{};
    // Only the rate may differ from the request. SDL converts format and channel count itself, so
    // kBytesPerFrame stays right, while the rate must be read back from have.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        Log("audio: no output device ({})", SDL_GetError());
        opening_ = Opening::Failed;
        return;
    }
    // Both fields are written before the atomic store of Opened, so a thread that reads Opened
    // also sees them complete.
    openedDevice_ = id;
    openedRate_ = have.freq;
    Log("audio: {} Hz stereo on '{}'", have.freq, SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    opening_ = Opening::Opened;
}

SdlAudioDevice::~SdlAudioDevice() { Close(); }

void SdlAudioDevice::Close() {
    // The worker uses this object, so it must finish before anything is closed. The exchange
    // clears the handle, so the destructor's later Close does not wait on it twice.
    if (opener_) SDL_WaitThread(std::exchange(opener_, nullptr), nullptr);
    if (closed_) return;
    closed_ = true;  // before any opening starts, none will
    if (opening_ == Opening::Opened) SDL_CloseAudioDevice(openedDevice_);
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

int SdlAudioDevice::SampleRate() const { return device_ ? openedRate_ : silence_.SampleRate(); }

void SdlAudioDevice::Pump(AudioMixer& mixer, double frameSeconds) {
    if (!device_ && !closed_ && opening_ == Opening::Opened) {
        // The stream starts where the unheard part of it has brought the voices.
        device_ = openedDevice_;
        // At 44100 Hz this is about 3087 frames. If 2000 are still queued, Pump asks the mixer for
        // the missing 1087.
        aheadFrames_ = size_t(kAheadSeconds * openedRate_);
        // SDL opens a device paused, so nothing plays until this call.
        SDL_PauseAudioDevice(device_, 0);
    }
    if (!device_) return silence_.Pump(mixer, frameSeconds);
    const size_t queued = SDL_GetQueuedAudioSize(device_) / kBytesPerFrame;
    if (queued >= aheadFrames_) return;
    mixer.Produce(aheadFrames_ - queued, [this](const float* samples, size_t frames) {
        SDL_QueueAudio(device_, samples, Uint32(frames * kBytesPerFrame));
    });
}

std::shared_ptr<SdlAudioDevice> InstallSdlAudio(Engine& engine) {
    auto device = SdlAudioDevice::Create();
    engine.audio().Attach(device);
    return device;
}

}  // namespace engine
