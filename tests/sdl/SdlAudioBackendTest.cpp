/*
 * Plays generated tones through SDL_mixer and checks how the backend counts channels and chunks,
 * mutes, and copes without a device. Each test sets SDL_AUDIODRIVER before it constructs a
 * backend, because SDL picks the driver when audio is opened. Clips are made in memory by Tone and
 * handed over as shared pointers, so a test controls how long each one lives.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <SDL_mixer.h>

#include "engine/audio/AudioSource.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnv.h"

using namespace kv::engine;
using namespace kv::engine::backend::sdl;

namespace {
// A generated tone: half a second, so it is still playing when the test looks.
std::shared_ptr<const audio::AudioClip> Tone(const char* name, int rate, int channels) {
    // Samples are interleaved: 48000 Hz in stereo gives 48000 values, which is 24000 per channel.
    // Dividing the index by the channel count below gives both channels the same wave.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(rate / 2 * channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(static_cast<double>(i / static_cast<std::size_t>(channels)) * 0.05));
    return std::make_shared<const audio::AudioClip>(name, rate, channels, std::move(samples));
}
}  // namespace

TEST(SdlAudioBackend, OneShotsOverlapOnTheDummyDeviceAndMuteSilencesNowAndLater) {
    kv::testing::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    kv::testing::LogCapture log;
    auto backend = std::make_shared<SdlAudioBackend>();
    // The log may be empty even on failure, so front() is guarded.
    ASSERT_TRUE(backend->available()) << (log.lines().empty() ? "" : log.lines().front());
    EXPECT_TRUE(log.lines().empty());
    audio::AudioSource source(backend);

    const auto chime = Tone("chime", 22050, 1);
    source.PlayOneShot(chime);
    source.PlayOneShot(chime);
    source.PlayOneShot(Tone("pop", 48000, 2));
    EXPECT_EQ(backend->playingCount(), 3);
    EXPECT_EQ(backend->chunkCount(), 2u);  // one per clip, however often it plays

    source.SetMute(true);
    // A volume of -1 asks for the current value without changing it.
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    source.PlayOneShot(chime);  // starts, silent
    EXPECT_EQ(backend->playingCount(), 4);
    // The four plays took channels 0 to 3 in order, so the newest is on 3.
    EXPECT_EQ(Mix_Volume(3, -1), 0);
    source.SetMute(false);
    // Muting kept the sound running at volume 0, so it can come back in the middle of its play.
    EXPECT_EQ(Mix_Volume(3, -1), MIX_MAX_VOLUME);
}

TEST(SdlAudioBackend, AClipGoneFreesItsChunkAndAFullMixerDropsThePlay) {
    kv::testing::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.available());
    {
        // This block holds the last reference the test has to the clip, so the clip can go at its
        // end.
        auto brief = Tone("brief", 22050, 1);
        backend.PlayOneShot(brief);
        EXPECT_EQ(backend.chunkCount(), 1u);
    }
    // A new clip may land where the old one was; it must not get the old clip's sound.
    const auto next = Tone("next", 44100, 1);
    backend.PlayOneShot(next);
    // Still one: the old clip's chunk went and the new one's came.
    EXPECT_EQ(backend.chunkCount(), 1u);
    // With the play above, these ask for four more than the mixer has channels.
    for (int i = 0; i < SdlAudioBackend::kChannels + 3; ++i) backend.PlayOneShot(next);
    EXPECT_EQ(backend.playingCount(), SdlAudioBackend::kChannels);
    // Neither a null clip nor one without samples may crash; nothing is counted afterwards.
    backend.PlayOneShot(nullptr);
    backend.PlayOneShot(std::make_shared<const audio::AudioClip>("empty", 22050, 1, std::vector<std::int16_t>{}));
}

TEST(SdlAudioBackend, WithoutADeviceItSaysSoOnceAndPlaysOnSilently) {
    kv::testing::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    kv::testing::LogCapture log;
    SdlAudioBackend backend;
    EXPECT_FALSE(backend.available());
    const auto chime = Tone("chime", 22050, 1);
    backend.PlayOneShot(chime);
    backend.SetMuted(true);
    backend.PlayOneShot(chime);
    EXPECT_EQ(backend.playingCount(), 0);
    // Two plays and a mute still leave a single error. The assertion also guards the index below.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("no sound device"), std::string::npos);
}
