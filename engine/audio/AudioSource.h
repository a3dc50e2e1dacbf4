#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine {

// Plays a clip into the engine's mix. Play restarts the clip, PlayOneShot mixes an extra
// voice over whatever already plays on this source. Pause, mute and volume apply to every
// voice of the source; a muted source keeps advancing silently. Disabling the source (or
// deactivating its object) stops it.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    bool mute = false;
    float volume = 1.0f;
    bool playOnEnable = false;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    bool IsPlaying() const;      // the main voice is playing (not paused)
    bool IsPaused() const { return paused_; }
    double Time() const;         // seconds into the main voice's clip
    size_t VoiceCount() const;   // main voice (if playing) plus one-shots still sounding
    bool IsSounding(const AudioClipPtr& clip) const;  // clip is one of those voices

    // Mixes this source's voices into out (interleaved stereo, frames frames) and advances them.
    void Mix(float* out, size_t frames, int sampleRate);
    // Advances the voices as if frames frames had been mixed, without producing them.
    void Skip(size_t frames, int sampleRate);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~AudioSource() override;

private:
    struct Voice { AudioClipPtr clip; double position = 0; float volume = 1; bool loop = false; };
    void Advance(float* out, size_t frames, int sampleRate, float gain);
    // Adds the voice into out (if any, unless gain is 0) and advances it; false once it has played to its end.
    static bool MixVoice(Voice& voice, float* out, size_t frames, int sampleRate, float gain);
    bool CanPlay() const;  // logs when the source is disabled
    void Leave();

    bool playing_ = false;
    bool paused_ = false;
    bool registered_ = false;
    Voice main_;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
