/*
 * Runs the sound manager through engine frames and reads the results from its two audio sources
 * and the stored preferences. Fades progress with frame time, so the tests advance in fixed steps
 * between checks. The sound and music switches are stored as 1 or 0, which lets one test replace
 * the registry and see the next manager pick them up.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/services/ServicesManager.h"
#include "game/services/SoundManager.h"

#include <gtest/gtest.h>

namespace {

using Varnel::SoundManager;

class Sound : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    Sound() {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->samples.assign(44100 * 2, 0.0f);  // a second of silence
        track.audioClip = clip;
    }
    // Runs one frame after activation so that start-up work is done before a test reads the
    // switches or sources.
    SoundManager& Start() {
        Varnel::ServicesManager& services = Varnel::ServicesManager::CreateObject();
        services.gameObject().SetActive(true);
        engine.Frame(kDt);
        return *services.SoundManager();
    }
    void Seconds(float s) {
        // Rounds to the nearest frame: 1.1 s at 60 frames a second gives 66, and the added 0.5
        // keeps a quotient just below a whole number from losing a frame.
        for (int i = 0; i < int(s / kDt + 0.5f); ++i) engine.Frame(kDt);
    }
    engine::Engine engine;
    Varnel::SoundClip track;
};

TEST_F(Sound, FirstStartSwitchesBothOnAndStoresIt) {
    SoundManager& sound = Start();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SOUND_KEY", -1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MUSIC_KEY", -1), 1);
    EXPECT_FALSE(sound.soundSource->mute);
    EXPECT_FALSE(sound.musicSource->mute);
}

TEST_F(Sound, MusicFadesInToThreeTenthsOverItsRampTime) {
    SoundManager& sound = Start();
    sound.PlayMusic(track, 2);
    EXPECT_TRUE(sound.musicSource->IsPlaying());
    EXPECT_TRUE(sound.musicSource->loop);
    Seconds(1.0f);
    // Halfway through the two-second ramp to 0.3 the volume is 0.15. One frame adds 0.0025, so the
    // tolerance allows about two frames of drift.
    EXPECT_NEAR(sound.musicSource->volume, 0.15f, 0.006f);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(sound.musicSource->volume, 0.3f);
    sound.StopMusic(1);
    EXPECT_FALSE(sound.musicSource->IsPlaying());
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(sound.musicSource->volume, 0.0f);
}

TEST_F(Sound, SwitchesPersistAndMuteThePlayers) {
    SoundManager& sound = Start();
    sound.ToggleSound();
    sound.ToggleMusic();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SOUND_KEY"), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MUSIC_KEY"), 0);
    EXPECT_TRUE(sound.soundSource->mute);
    EXPECT_TRUE(sound.musicSource->mute);
    sound.PlayMusic(track, 2);
    EXPECT_FALSE(sound.musicSource->IsPlaying());  // music off: nothing is started
    sound.PlayOneSound(track);
    EXPECT_EQ(sound.soundSource->VoiceCount(), 1u);  // sound off: it plays, silently

    // The next run starts with the stored switches.
    engine::Engine::Get().prefs().SetInt("SOUND_KEY", 0);
    // Without this the old registry would still be registered and the new one would destroy
    // itself. The engine stays, and its preferences with it.
    Varnel::ServicesManager::Instance.Reset();
    SoundManager& next = Start();
    EXPECT_TRUE(next.soundSource->mute);
    EXPECT_TRUE(next.musicSource->mute);
    next.ToggleMusic();
    EXPECT_FALSE(next.musicSource->mute);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MUSIC_KEY"), 1);
}

}  // namespace
