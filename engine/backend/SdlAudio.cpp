#include "engine/backend/SdlAudio.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {
namespace {
constexpr int kRequestedRate = 44100;
constexpr double kAheadSeconds = 0.07;  // covers a dropped frame or two at 30 fps
constexpr size_t kBytesPerFrame = 2 * sizeof(float);
}  // namespace

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log("audio: no audio subsystem ({})", SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = kRequestedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        Log("audio: no output device ({})", SDL_GetError());
        return nullptr;
    }
    auto device = std::shared_ptr<SdlAudioDevice>(new SdlAudioDevice(id, have.freq));
    SDL_PauseAudioDevice(id, 0);
    Log("audio: {} Hz stereo on '{}'", have.freq, SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    return device;
}

SdlAudioDevice::SdlAudioDevice(uint32_t device, int sampleRate)
    : device_(device), sampleRate_(sampleRate), aheadFrames_(size_t(kAheadSeconds * sampleRate)) {}

SdlAudioDevice::~SdlAudioDevice() { SDL_CloseAudioDevice(device_); }

void SdlAudioDevice::Pump(AudioMixer& mixer, double) {
    const size_t queued = SDL_GetQueuedAudioSize(device_) / kBytesPerFrame;
    if (queued >= aheadFrames_) return;
    mixer.Produce(aheadFrames_ - queued, [this](const float* samples, size_t frames) {
        SDL_QueueAudio(device_, samples, Uint32(frames * kBytesPerFrame));
    });
}

void InstallSdlAudio(Engine& engine) {
    if (auto device = SdlAudioDevice::Open()) engine.audio().Attach(std::move(device));
    else engine.audio().Attach(std::make_shared<NullAudioDevice>());
}

}  // namespace engine
