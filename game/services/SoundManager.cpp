/*
 * Plays effects and looping music through two audio sources and persists an on/off switch for
 * each. A stored 0 means off, and a missing key counts as on. OnStart copies the switches to the
 * sources' mute flags, and the toggles change store and flag together. Volume changes run as
 * routines spread over frames.
 */
#include "game/services/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/TimedStep.h"
#include "engine/store/Store.h"
#include "game/services/PrefsKey.h"

namespace Varnel {

const SoundClip* SoundManager::BackgroundClip(int surfaceType) const {
    const SoundClip* clips[] = {&background_1, &background_2, &background_3,
                                &background_4, &background_5, &background_6};
    // The range check guards the array index: 0 gives background_1, 5 gives background_6, and -1
    // or 6 gives null.
    return surfaceType >= 0 && surfaceType < 6 ? clips[surfaceType] : nullptr;
}

bool SoundManager::IsSoundOff() const { return engine::PlayerPrefs::GetInt(PrefsKey::SOUND_PPK, 1) == 0; }
bool SoundManager::IsMusicOff() const { return engine::PlayerPrefs::GetInt(PrefsKey::MUSIC_PPK, 1) == 0; }

void SoundManager::OnStart() {
    // Only a missing key gets the default, so a saved 0 survives a restart.
    if (!engine::PlayerPrefs::HasKey(PrefsKey::SOUND_PPK)) engine::PlayerPrefs::SetInt(PrefsKey::SOUND_PPK, 1);
    if (!engine::PlayerPrefs::HasKey(PrefsKey::MUSIC_PPK)) engine::PlayerPrefs::SetInt(PrefsKey::MUSIC_PPK, 1);
    if (soundSource) soundSource->mute = IsSoundOff();
    if (musicSource) musicSource->mute = IsMusicOff();
}

void SoundManager::PlayOneSound(const SoundClip& clip) {
    if (soundSource && clip) soundSource->PlayOneShot(clip.audioClip);
}

void SoundManager::PlayMusic(const SoundClip& clip, float volumeUpTime) {
    if (IsMusicOff() || !musicSource) return;
    musicSource->clip = clip.audioClip;
    musicSource->loop = true;
    musicSource->Play();
    StartRoutine(CRFadeMusic(0.0f, kMusicVolume, volumeUpTime));
}

void SoundManager::PauseMusic() {
    if (musicSource) musicSource->Pause();
}

void SoundManager::ResumeMusic() {
    if (musicSource) musicSource->UnPause();
}

void SoundManager::StopMusic(float volumeDownTime) {
    if (!musicSource) return;
    musicSource->Stop();
    StartRoutine(CRFadeMusic(musicSource->volume, 0.0f, volumeDownTime));
}

void SoundManager::ToggleSound() {
    // The new state is the opposite of the stored one: a stored 0 makes this true, which writes 1
    // and unmutes.
    const bool on = IsSoundOff();
    engine::PlayerPrefs::SetInt(PrefsKey::SOUND_PPK, on ? 1 : 0);
    if (soundSource) soundSource->mute = !on;
}

void SoundManager::ToggleMusic() {
    const bool on = IsMusicOff();
    engine::PlayerPrefs::SetInt(PrefsKey::MUSIC_PPK, on ? 1 : 0);
    if (musicSource) musicSource->mute = !on;
}

void SoundManager::AssignClips(const ClipLookup& lookup) {
    struct Slot { SoundClip* clip; const char* name; };
    // A new clip field needs a row here, or AssignClips leaves it untouched.
    const Slot slots[] = {
        {&background_1, "background_1"}, {&background_2, "background_2"}, {&background_3, "background_3"},
        {&background_4, "background_4"}, {&background_5, "background_5"}, {&background_6, "background_6"},
        {&passedLevel, "passedLevel"}, {&playerDied, "playerDied"}, {&button, "button"},
        {&collectCoin, "collectCoin"}, {&builtBridge, "builtBridge"}, {&builtAtCenterBridge, "builtAtCenterBridge"},
        {&rewarded, "rewarded"}, {&tick, "tick"}, {&unlock, "unlock"},
    };
    for (const Slot& slot : slots) slot.clip->audioClip = lookup(slot.name);
}

engine::Routine SoundManager::CRFadeMusic(float from, float to, float seconds) {
    float t = 0;
    while (t < seconds) {
        // TimedStep also advances t, which ends the loop. Fading from 0 to 0.3, a fraction of 0.5
        // sets 0.15.
        const float f = engine::TimedStep(t, seconds);
        // Checked on every pass, because the source can go away while the routine waits for the
        // next frame.
        if (musicSource) musicSource->volume = from + (to - from) * f;
        co_await engine::NextFrame{};
    }
}

}  // namespace Varnel
