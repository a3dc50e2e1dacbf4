#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <string_view>

namespace engine { class AudioSource; }

namespace Varnel {

// A named clip slot of the sound service; empty when not assigned.
struct SoundClip {
    engine::AudioClipPtr audioClip;
    const engine::AudioClipPtr& AudioClip() const { return audioClip; }
    explicit operator bool() const { return audioClip != nullptr; }
};

// Sound effects and background music, with the persisted sound and music switches.
class SoundManager : public engine::Component {
public:
    static constexpr float kMusicVolume = 0.3f;

    engine::Ref<engine::AudioSource> soundSource;
    engine::Ref<engine::AudioSource> musicSource;
    SoundClip background_1, background_2, background_3, background_4, background_5, background_6;
    SoundClip passedLevel, playerDied, button, collectCoin, builtBridge, builtAtCenterBridge;
    SoundClip rewarded, tick, unlock;

    // The round music of a surface style (0-5); null for any other number.
    const SoundClip* BackgroundClip(int surfaceType) const;

    bool IsSoundOff() const;
    bool IsMusicOff() const;
    void PlayOneSound(const SoundClip& clip);
    void PlayMusic(const SoundClip& clip, float volumeUpTime);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic(float volumeDownTime);
    void ToggleSound();
    void ToggleMusic();

    // Fills every clip slot by its name ("builtBridge", "background_1", ...).
    using ClipLookup = std::function<engine::AudioClipPtr(std::string_view name)>;
    void AssignClips(const ClipLookup& lookup);

    void OnStart() override;

private:
    engine::Routine CRFadeMusic(float from, float to, float seconds);
};

}  // namespace Varnel
