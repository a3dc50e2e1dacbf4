/*
 * Drives audio sources through engine frames and checks both their reported state and the samples
 * that reach the device. Source settings go in through AudioSource, Engine::Frame advances the
 * mixer, and RecordingDevice keeps the output so a test can read the level of the latest sample.
 * Clips of constant level make a mix a plain sum, and time is counted in frames of a sixtieth of a
 * second. Later tests compare the recording device with the null device and check the limiter that
 * keeps sums within full scale.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace engine {
namespace {

// At 44100 samples a second one step is 735 sample frames, so 60 steps make exactly one second of
// sound.
constexpr float kFrame = 1.0f / 60;

// Keeps every sample the mixer produced, in step with the frame time like the null device.
class RecordingDevice : public AudioDevice {
public:
    int SampleRate() const override { return 44100; }
    void Pump(AudioMixer& mixer, double seconds) override {
        // Rounds instead of truncating, because the float frame time is not exactly 1/60 and a
        // product just under 735 would lose a sample.
        const size_t frames = size_t(std::lround(seconds * SampleRate()));
        // The count is in stereo frames while the data is interleaved left and right, hence two
        // floats per frame.
        mixer.Produce(frames, [this](const float* s, size_t n) { stream.insert(stream.end(), s, s + 2 * n); });
    }
    // The stream ends with a left and right pair, so left is the last but one. Before the first
    // block it reads as silence.
    float LastLeft() const { return stream.empty() ? 0.0f : stream[stream.size() - 2]; }
    std::vector<float> stream;
};

// A constant level makes the mix easy to read back.
AudioClipPtr Level(float level, double seconds, int rate = 44100) {
    // The clip is mono and its length is cut to whole samples: half a second at 44100 gives 22050.
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    clip->channels = 1;
    clip->samples.assign(size_t(seconds * rate), level);
    return clip;
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Attached before any frame runs, so the whole output is recorded rather than going to the
        // null device.
        engine.audio().Attach(device);
        object = &GameObject::Create("speaker");
        source = &object->AddComponent<AudioSource>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }

    Engine engine;
    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>();
    // Plain pointers that own nothing. Once a test destroys the object, neither this nor source
    // may be used again.
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysAClipToItsEndThenStops) {
    source->clip = Level(0.25f, 1.0);
    source->Play();
    Frames(30);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5, 1e-3);
    EXPECT_NEAR(device->LastLeft(), 0.25f, 1e-6);
    // Brings the total to 59 frames, which leaves 735 of the 44100 samples; the next frame uses
    // them up exactly.
    Frames(29);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->VoiceCount(), 0u);
    // The last block was filled by the clip to its final sample, so one more frame is needed
    // before the recorded level is zero.
    Frames(1);
    EXPECT_EQ(device->LastLeft(), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
    source->clip = Level(0.25f, 1.0);
    source->Play();
    Frames(12);
    source->Pause();
    // Half a second passes while paused, yet the time must stay at the 0.2 seconds reached in the
    // first 12 frames.
    Frames(30);
    EXPECT_TRUE(source->IsPaused());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.2, 1e-3);
    EXPECT_EQ(device->LastLeft(), 0.0f);

    source->UnPause();
    Frames(6);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.3, 1e-3);

    // Stop gives up the place, unlike Pause, so the following Play starts from zero.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0);
    source->Play();
    EXPECT_EQ(source->Time(), 0.0);
}

TEST_F(AudioSourceTest, LoopingClipWrapsAround) {
    source->clip = Level(0.25f, 0.5);
    source->loop = true;
    source->Play();
    // 75 frames are 1.25 seconds, that is two full passes of the half-second clip and 0.25 seconds
    // of a third.
    Frames(75);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.25, 1e-3);
    // Clearing the flag during a pass lets that pass finish. The 0.25 seconds left take 15 frames.
    source->loop = false;
    Frames(15);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsMixOverThePlayingClipAndEndOnTheirOwn) {
    source->clip = Level(0.2f, 2.0);
    source->loop = true;
    source->Play();
    const AudioClipPtr shortOne = Level(0.1f, 0.25);
    // The second argument scales this shot alone: level 0.1 at 2 adds 0.2 to the mix.
    source->PlayOneShot(shortOne, 2.0f);
    source->PlayOneShot(Level(0.1f, 0.5));
    Frames(6);
    EXPECT_EQ(source->VoiceCount(), 3u);
    EXPECT_TRUE(source->IsSounding(shortOne));
    EXPECT_NEAR(device->LastLeft(), 0.2f + 0.2f + 0.1f, 1e-6);
    // Now at 0.3 seconds, past the end of the quarter-second shot. The clip and the longer shot
    // remain, 0.2 + 0.1.
    Frames(12);
    EXPECT_EQ(source->VoiceCount(), 2u);
    EXPECT_FALSE(source->IsSounding(shortOne));
    EXPECT_TRUE(source->IsSounding(source->clip));
    EXPECT_NEAR(device->LastLeft(), 0.3f, 1e-6);
    // Frame 31, one more than the half-second shot needs, so the last recorded sample lies beyond
    // its end.
    Frames(13);
    EXPECT_EQ(source->VoiceCount(), 1u);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(device->LastLeft(), 0.2f, 1e-6);
}

TEST_F(AudioSourceTest, MuteSilencesButTimeGoesOnAndUnmuteIsAudibleAtOnce) {
    source->clip = Level(0.5f, 1.0);
    source->mute = true;
    source->Play();
    source->PlayOneShot(Level(0.5f, 0.1));
    Frames(30);
    EXPECT_NEAR(source->Time(), 0.5, 1e-3);
    EXPECT_EQ(source->VoiceCount(), 1u);  // the muted one-shot ran out too
    EXPECT_TRUE(std::all_of(device->stream.begin(), device->stream.end(), [](float s) { return s == 0.0f; }));

    source->mute = false;
    // Level 0.5 at volume 0.5 must give 0.25 in the very next block, which shows that neither
    // change waits for a new Play.
    source->volume = 0.5f;
    Frames(1);
    EXPECT_NEAR(device->LastLeft(), 0.25f, 1e-6);
    EXPECT_NEAR(source->Time(), 0.5 + kFrame, 1e-3);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsEveryVoice) {
    source->clip = Level(0.5f, 1.0);
    source->Play();
    source->PlayOneShot(Level(0.5f, 1.0));
    Frames(2);
    // The count is taken beforehand and only its change is checked, so the test doesn't depend on
    // how many sources exist.
    const size_t registered = Engine::Get().audio().SourceCount();

    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->VoiceCount(), 0u);
    EXPECT_EQ(Engine::Get().audio().SourceCount(), registered - 1);
    Frames(1);
    EXPECT_EQ(device->LastLeft(), 0.0f);

    LogCapture log;
    // Play on an inactive object starts nothing and leaves a warning in the log; it is not queued
    // for later.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains("disabled audio source"));

    object->SetActive(true);
    EXPECT_FALSE(source->IsPlaying());  // nothing resumes by itself
    source->Play();
    Frames(1);
    EXPECT_NEAR(device->LastLeft(), 0.5f, 1e-6);
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheMix) {
    source->clip = Level(0.5f, 1.0);
    source->Play();
    const size_t registered = Engine::Get().audio().SourceCount();
    GameObject::Destroy(object);
    // Checked before any frame runs: the source must leave the mixer during Destroy itself.
    EXPECT_EQ(Engine::Get().audio().SourceCount(), registered - 1);
    Frames(2);
    EXPECT_EQ(device->LastLeft(), 0.0f);
}

TEST_F(AudioSourceTest, ClipAtAnotherRateKeepsItsLength) {
    // 22050 samples at 22050 a second still last one second. On the 44100 device playback moves
    // half a clip sample per output frame, so 60 engine frames are needed as before.
    source->clip = Level(0.25f, 1.0, 22050);
    source->Play();
    Frames(59);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 59 * double(kFrame), 1e-3);
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DeferredClipIsMadeOnItsFirstPlayOnlyAndPlaysLikeAnyOther) {
    int made = 0;
    // The maker captures the counter by reference, so the counter has to outlive the clip. It
    // returns 22050 samples, half a second.
    const AudioClipPtr deferred = AudioClip::Deferred("later", 44100, 1, [&made] {
        ++made;
        return std::vector<float>(44100 / 2, 0.25f);
    });
    auto& other = GameObject::Create("other speaker").AddComponent<AudioSource>();
    source->clip = deferred;
    Frames(2);
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(deferred->IsLoaded());

    source->Play();
    other.PlayOneShot(deferred);
    // Checked before the next frame, so the samples must be made inside the play call and not
    // during mixing. Two sources share the clip, yet it is made once.
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(deferred->IsLoaded());
    Frames(3);
    // Both sources play the clip at 0.25, so the levels add up to 0.5.
    EXPECT_NEAR(device->LastLeft(), 0.5f, 1e-6);
    EXPECT_NEAR(deferred->Length(), 0.5, 1e-9);
    Frames(27);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(other.VoiceCount(), 0u);
    source->Play();
    EXPECT_EQ(made, 1);
}

// Where every voice is after each frame: main voice time, whether it plays, how many voices sound.
using Trace = std::vector<std::tuple<double, bool, size_t>>;

// Plays clips at the device's rate, at half of it and at a rate that steps by no round number,
// looping and not, with one-shots that end inside a block, on the given device.
Trace PlayTrace(const std::shared_ptr<AudioDevice>& device, bool mute) {
    // Each run has its own engine, so no voice is carried from one trace into the next.
    Engine engine;
    // With no device given, the engine stays on its default, the null device.
    if (device) engine.audio().Attach(device);
    std::vector<AudioSource*> sources;
    // Gives six sources, a plain one and then a looping one for each rate. At 24000 a voice moves
    // about 0.544 clip samples per output frame. The shots of 0.07 seconds end after 4.2 frames,
    // inside the fifth block.
    for (const int rate : {44100, 22050, 24000}) {
        for (const bool loop : {false, true}) {
            auto& s = GameObject::Create("speaker").AddComponent<AudioSource>();
            s.clip = Level(0.1f, 0.3, rate);
            s.loop = loop;
            s.mute = mute;
            s.Play();
            s.PlayOneShot(Level(0.1f, 0.07, rate));
            sources.push_back(&s);
        }
    }
    Trace trace;
    for (int frame = 0; frame < 50; ++frame) {
        engine.Frame(kFrame);
        for (const AudioSource* s : sources) trace.emplace_back(s->Time(), s->IsPlaying(), s->VoiceCount());
    }
    return trace;
}

TEST(AudioMixerTest, VoicesMoveOnAlikeWhetherMixedMutedOrOnTheNullDevice) {
    const Trace mixed = PlayTrace(std::make_shared<RecordingDevice>(), false);
    // The traces are compared exactly, doubles included, so the muted and null paths must move
    // voices with the same arithmetic as the mixing path. A small rounding difference fails the
    // test.
    EXPECT_EQ(PlayTrace(std::make_shared<RecordingDevice>(), true), mixed);
    EXPECT_EQ(PlayTrace(nullptr, false), mixed);
    // The last six entries belong to the final frame in order of creation, so this one is the
    // plain clip at 44100 and the last one is the looping clip at 24000.
    EXPECT_FALSE(std::get<1>(mixed[mixed.size() - 6]));  // the plain clips did end
    EXPECT_TRUE(std::get<1>(mixed.back()));               // and the looping ones go on
}

TEST(AudioMixerTest, HeadlessEngineGetsANullDeviceThatFollowsUnscaledTime) {
    Engine engine;
    // Game time stands still, yet six frames must still move the clip on by 0.1 seconds.
    engine.SetTimeScale(0);
    auto& source = GameObject::Create("speaker").AddComponent<AudioSource>();
    ASSERT_NE(dynamic_cast<NullAudioDevice*>(Engine::Get().audio().Device()), nullptr);
    source.clip = Level(0.1f, 1.0);
    source.Play();
    for (int i = 0; i < 6; ++i) engine.Frame(kFrame);
    EXPECT_NEAR(source.Time(), 0.1, 1e-3);
}

TEST(AudioMixerTest, NullDeviceCarriesPlaybackThroughALongJumpOfTheClock) {
    Engine engine;
    auto& source = GameObject::Create("speaker").AddComponent<AudioSource>();
    source.clip = Level(0.1f, 7.0);
    source.loop = true;
    source.Play();
    source.PlayOneShot(Level(0.1f, 1.0));
    // One jump of 3600.5 seconds is 514 passes of the 7-second loop and 2.5 seconds more. The
    // one-second shot must have ended within it.
    engine.Frame(3600.5f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.VoiceCount(), 1u);
    EXPECT_NEAR(source.Time(), std::fmod(3600.5, 7.0), 1e-3);
}

TEST(AudioMixerTest, LoudSumsStayWithinFullScale) {
    Engine engine;
    auto device = std::make_shared<RecordingDevice>();
    engine.audio().Attach(device);
    auto sine = std::make_shared<AudioClip>();
    sine->sampleRate = 44100;
    sine->channels = 2;
    for (int i = 0; i < 44100; ++i) {
        // The right channel is the negative of the left, so the mix reaches both ends of the scale
        // at once.
        const float s = 0.9f * float(std::sin(i * 0.05));
        sine->samples.insert(sine->samples.end(), {s, -s});
    }
    for (int i = 0; i < 12; ++i) {
        auto& s = GameObject::Create("speaker").AddComponent<AudioSource>();
        s.clip = sine;
        // The volumes run from 1.0 to 6.5 and add up to 45. The sources start together and stay in
        // phase, so an unlimited sum could peak near 0.9 * 45 = 40.5.
        s.volume = 1.0f + 0.5f * float(i);
        s.Play();
    }
    for (int i = 0; i < 20; ++i) engine.Frame(kFrame);
    // Fatal on purpose: on an empty stream minmax_element returns the end, which must not be
    // dereferenced.
    ASSERT_FALSE(device->stream.empty());
    const auto [lo, hi] = std::minmax_element(device->stream.begin(), device->stream.end());
    EXPECT_GE(*lo, -1.0f);
    EXPECT_LE(*hi, 1.0f);
    EXPECT_GT(*hi, 0.95f);  // limited, not squashed
}

TEST(AudioMixerTest, LimiterPassesQuietSamplesAndBendsLoudOnesSmoothly) {
    // The result must lie between lo and hi. Where the two are equal the sample has to pass
    // unchanged, as with 0.5 and -0.8; where they differ the limiter has room to bend it.
    struct Case { float in; float lo; float hi; };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, {-0.8f, -0.8f, -0.8f},
        {0.9f, 0.85f, 0.9f}, {-2.0f, -1.0f, -0.97f}, {50.0f, 0.99f, 1.0f},
    };
    for (const Case& c : cases) {
        const float out = AudioMixer::Limit(c.in);
        EXPECT_GE(out, c.lo) << c.in;
        EXPECT_LE(out, c.hi) << c.in;
    }
    float previous = AudioMixer::Limit(0.0f);
    for (float x = 0.01f; x < 4.0f; x += 0.01f) {
        const float y = AudioMixer::Limit(x);
        EXPECT_GE(y, previous) << x;
        // The input rises by 0.01 per step, so the output may climb no faster than the input; the
        // extra 0.0001 allows for rounding.
        EXPECT_LT(y - previous, 0.0101f) << x;  // no steps at the knee
        previous = y;
    }
}

}  // namespace
}  // namespace engine
