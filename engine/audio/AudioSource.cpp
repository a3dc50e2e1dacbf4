/*
 * Turns clips into voices: one main voice, restarted by Play, and a list of one-shots that drop
 * out as they end. Mix and Skip both run through Advance into MixVoice, which resamples by linear
 * interpolation and moves a position counted in clip frames, not output frames. OnEnable registers
 * the source with the mixer, and Leave undoes that on disable, destroy or destruction, whichever
 * comes first.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSource::~AudioSource() { Leave(); }

bool AudioSource::CanPlay() const {
    if (IsActiveAndEnabled()) return true;
    Log("Can not play a disabled audio source ('{}')", gameObject().Name());
    return false;
}

void AudioSource::Play() {
    if (!CanPlay()) return;
    // Frames() also loads a deferred clip, so its samples are made here and not during mixing. A
    // null or empty clip leaves playing_ false, which keeps MixVoice from dereferencing a null
    // clip.
    playing_ = clip && clip->Frames() > 0;
    paused_ = false;
    // The voice holds its own reference, so assigning another clip does not change the sound until
    // the next Play.
    main_ = Voice{clip, 0.0, 1.0f, loop};
}

void AudioSource::Pause() { paused_ = true; }

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    main_.position = 0;
    oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!oneShot) {
        Log("PlayOneShot was called with a null audio clip");
        return;
    }
    if (!CanPlay()) return;
    oneShot->Load();
    if (oneShots_.capacity() == 0) oneShots_.reserve(8);
    oneShots_.push_back(Voice{std::move(oneShot), 0.0, volumeScale, false});
}

bool AudioSource::IsPlaying() const { return playing_ && !paused_; }

double AudioSource::Time() const {
    return main_.clip && main_.clip->sampleRate > 0 ? main_.position / main_.clip->sampleRate : 0.0;
}

size_t AudioSource::VoiceCount() const { return (playing_ ? 1 : 0) + oneShots_.size(); }

bool AudioSource::IsSounding(const AudioClipPtr& c) const {
    return c && ((playing_ && main_.clip == c) ||
                 std::any_of(oneShots_.begin(), oneShots_.end(), [&](const Voice& v) { return v.clip == c; }));
}

void AudioSource::Mix(float* out, size_t frames, int sampleRate) { Advance(out, frames, sampleRate, mute ? 0.0f : volume); }

void AudioSource::Skip(size_t frames, int sampleRate) { Advance(nullptr, frames, sampleRate, 0.0f); }

void AudioSource::Advance(float* out, size_t frames, int sampleRate, float gain) {
    if (paused_) return;
    if (playing_) {
        // Copied on each advance, so changing loop affects a voice that is already playing.
        main_.loop = loop;
        if (!MixVoice(main_, out, frames, sampleRate, gain)) {
            playing_ = false;
            main_.position = 0;
        }
    }
    std::erase_if(oneShots_, [&](Voice& v) { return !MixVoice(v, out, frames, sampleRate, gain * v.volume); });
}

bool AudioSource::MixVoice(Voice& voice, float* out, size_t frames, int sampleRate, float gain) {
    const AudioClip& c = *voice.clip;
    const size_t n = c.Frames();
    if (n == 0 || c.sampleRate <= 0 || sampleRate <= 0) return false;
    const double length = double(n);
    // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz stream moves 0.5 per frame.
    const double step = double(c.sampleRate) / sampleRate;

    if (out && gain != 0.0f) {
        const float* data = c.samples.data();
        const size_t ch = size_t(c.channels);
        double start = voice.position;  // where the current pass through the clip began, in this block
        size_t first = 0;
        for (size_t i = 0; i < frames; ++i) {
            // Multiplying from the start of the pass, not adding step each time, keeps rounding
            // errors from piling up.
            double pos = start + step * double(i - first);
            if (pos >= length) {
                if (!voice.loop) break;
                start = std::fmod(pos, length);
                first = i;
                pos = start;
            }
            const size_t i0 = size_t(pos);
            // The last frame blends into frame 0 when looping, so the seam is smooth; otherwise it
            // blends with itself and never reads past the end.
            const size_t i1 = i0 + 1 < n ? i0 + 1 : (voice.loop ? 0 : i0);
            const float frac = float(pos - double(i0));
            const float* a = data + i0 * ch;
            const float* b = data + i1 * ch;
            const float left = a[0] + (b[0] - a[0]) * frac;
            const float right = ch > 1 ? a[1] + (b[1] - a[1]) * frac : left;
            out[2 * i] += left * gain;
            out[2 * i + 1] += right * gain;
        }
    }

    // Mixed or not, a voice moves on the same way, so that the null device plays exactly like a real one.
    voice.position += step * double(frames);
    // With 1000 clip frames, position 900 and step 0.5, a block of 1024 ends at 1412: a loop goes
    // on from 412, any other voice is finished.
    if (voice.position < length) return true;
    if (!voice.loop) return false;
    voice.position = std::fmod(voice.position, length);
    return true;
}

void AudioSource::OnEnable() {
    Engine::Get().audio().Add(this);
    registered_ = true;
    if (playOnEnable && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    Leave();
}

void AudioSource::OnDestroy() { Leave(); }

void AudioSource::Leave() {
    // Makes repeated calls harmless: after the first, the destructor no longer touches the engine.
    if (!registered_) return;
    registered_ = false;
    Engine::Get().audio().Remove(this);
}

}  // namespace engine
