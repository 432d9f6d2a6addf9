/*
 * Checks that the haptics switch decides which presets reach the device, while the question of
 * support always goes to the device itself. A recording backend stands in for the motor and keeps
 * the presets it was given, so the tests compare that list after switching on and off. The last
 * test plays a sound and a preset together to show that muting one leaves the other alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/NullAudioBackend.h"
#include "engine/backend/headless/RecordingHapticBackend.h"
#include "engine/haptics/Haptics.h"

using namespace kv::engine;
using backend::headless::NullAudioBackend;
using backend::headless::RecordingHapticBackend;
using haptics::HapticPreset;
using haptics::Haptics;

namespace {

TEST(Haptics, DisabledDeliversNothingAndEnablingAgainDeliversOnlyLaterPresets) {
    auto device = std::make_shared<RecordingHapticBackend>();
    Haptics haptics(device);
    EXPECT_TRUE(haptics.enabled());
    haptics.Play(HapticPreset::Success);
    haptics.SetEnabled(false);
    // These four are dropped, not queued: switching back on must not replay them.
    for (auto p : {HapticPreset::Failure, HapticPreset::LightImpact, HapticPreset::MediumImpact,
                   HapticPreset::SoftImpact})
        haptics.Play(p);
    haptics.SetEnabled(true);
    haptics.Play(HapticPreset::SoftImpact);
    EXPECT_EQ(device->played(), (std::vector<HapticPreset>{HapticPreset::Success, HapticPreset::SoftImpact}));
}

TEST(Haptics, SupportIsTheDevicesAnswerWhateverTheSwitch) {
    // The device starts out without support, and the test changes that later.
    auto device = std::make_shared<RecordingHapticBackend>(false);
    Haptics haptics(device);
    haptics.SetEnabled(true);
    EXPECT_FALSE(haptics.IsSupported());
    device->SetSupported(true);
    haptics.SetEnabled(false);
    EXPECT_TRUE(haptics.IsSupported());
    // One query for each of the two calls above: the answer is not cached, and the switch being
    // off does not skip the question.
    EXPECT_EQ(device->supportQueries(), 2);

    Haptics none;
    EXPECT_FALSE(none.IsSupported());
    none.Play(HapticPreset::Success);  // no backend: nothing, and no crash
}

// The sound switch mutes the audio source and the haptics switch gates the motor; neither touches the other.
TEST(Haptics, AudioMuteAndHapticsSwitchAreIndependent) {
    auto speaker = std::make_shared<NullAudioBackend>();
    auto motor = std::make_shared<RecordingHapticBackend>();
    audio::AudioSource source(speaker);
    Haptics haptics(motor);
    const auto clip = std::make_shared<const audio::AudioClip>("complete", 8000, 1, std::vector<std::int16_t>{0});
    auto playSound = [&] {
        haptics.Play(HapticPreset::Success);
        source.PlayOneShot(clip);
    };

    source.SetMute(true);
    playSound();
    EXPECT_EQ(motor->played(), (std::vector<HapticPreset>{HapticPreset::Success}));
    // A muted sound still reaches the backend, marked by the flag, so muting shows as true here
    // and not as a missing play.
    EXPECT_EQ(speaker->plays(), (std::vector<NullAudioBackend::Play>{{"complete", true}}));

    source.SetMute(false);
    haptics.SetEnabled(false);
    playSound();
    // Still the one preset from the first round, since the second was played with haptics off.
    EXPECT_EQ(motor->played().size(), 1u);
    EXPECT_EQ(speaker->plays().back(), (NullAudioBackend::Play{"complete", false}));
}

}  // namespace
