/*
 * Plays a looping clip through the engine's mixer before and after an SDL device is opened. Before
 * opening, frames alone move the voice on and the mixer's peak stays at zero; afterwards the peak
 * shows that samples are being mixed. The device is closed before SDL shuts down.
 */
#include "engine/backend/SdlAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

TEST(SdlAudio, PlaybackMovesOnUnheardWhileOpeningThenIsMixedIntoTheDevice) {
    // Has to be set before SDL picks its audio driver; the dummy one needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Engine engine;
    const auto device = engine::InstallSdlAudio(engine);
    auto clip = std::make_shared<engine::AudioClip>();
    clip->samples.assign(44100 * 2 * 10, 0.5f);  // ten seconds of a steady level
    auto& source = engine::GameObject::Create("speaker").AddComponent<engine::AudioSource>();
    source.clip = clip;
    source.loop = true;
    source.Play();

    // Not yet opening: the voice moves on with the clock, and nothing is mixed.
    for (int i = 0; i < 30; ++i) engine.Frame(1 / 60.0f, 1 / 60.0);
    // 30 frames of 1/60 s make 0.5 s.
    EXPECT_NEAR(source.Time(), 0.5, 0.02);
    EXPECT_EQ(engine::Engine::Get().audio().LastPeak(), 0.0f);

    device->StartOpening();
    // Opening takes an unknown amount of real time, so the loop polls, and the deadline turns a
    // device that never opens into a failure instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (engine::Engine::Get().audio().LastPeak() == 0.0f && std::chrono::steady_clock::now() < deadline) {
        engine.Frame(1 / 60.0f, 1 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(engine::Engine::Get().audio().LastPeak(), 0.4f);  // the level the clip plays at
    EXPECT_GT(source.Time(), 0.5);

    device->Close();
    SDL_Quit();
}

}  // namespace
