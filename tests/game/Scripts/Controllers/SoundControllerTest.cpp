/*
 * Runs SoundController against a silent audio backend and a recording haptic backend, then checks
 * which clip and which vibration each sound type caused. Make must run first in each test, since
 * it fills the clip list and then calls Construct and Initialize.
 */
#include "game/Scripts/Controllers/SoundController.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/NullAudioBackend.h"
#include "engine/backend/headless/RecordingHapticBackend.h"
#include "support/LogCapture.h"

using namespace kv::engine;
using namespace kv::quill::gametemplate::level;
using haptics::HapticPreset;

namespace {
struct SoundFixture : ::testing::Test {
    // The backends are declared before the source and the haptics built from them, because members
    // are initialised in declaration order.
    std::shared_ptr<backend::headless::NullAudioBackend> audioBackend = std::make_shared<backend::headless::NullAudioBackend>();
    std::shared_ptr<backend::headless::RecordingHapticBackend> hapticBackend =
        std::make_shared<backend::headless::RecordingHapticBackend>();
    audio::AudioSource source{audioBackend};
    haptics::Haptics haptics{hapticBackend};
    audio::AudioClipList clips;
    SoundController sound;

    void Make(int clipCount) {
        for (int i = 0; i < clipCount; ++i)
            clips.push_back(std::make_shared<audio::AudioClip>("clip" + std::to_string(i), 22050, 1, std::vector<std::int16_t>(4)));
        sound.Construct(source, clips, haptics);
        sound.Initialize();
    }
    // Needs at least one recorded play, as back() on an empty list is undefined.
    std::string LastClip() const { return audioBackend->plays().back().clip; }
};
}  // namespace

TEST_F(SoundFixture, EachTypePlaysItsPresetThenItsClip) {
    Make(10);
    const std::vector<std::optional<HapticPreset>> presets = {
        HapticPreset::MediumImpact, HapticPreset::MediumImpact, HapticPreset::MediumImpact, HapticPreset::Success,
        HapticPreset::Failure,      HapticPreset::SoftImpact,   HapticPreset::LightImpact,  HapticPreset::MediumImpact,
        std::nullopt,               std::nullopt};
    for (int t = 0; t < 10; ++t) {
        // Clearing per type makes the expected count exactly one preset. Types 8 and 9 must leave
        // the record empty.
        hapticBackend->Clear();
        sound.PlaySound(static_cast<SoundType>(t));
        EXPECT_EQ(LastClip(), "clip" + std::to_string(t)) << t;
        if (presets[t]) {
            ASSERT_EQ(hapticBackend->played().size(), 1u) << t;
            EXPECT_EQ(hapticBackend->played()[0], *presets[t]) << t;
        } else {
            EXPECT_TRUE(hapticBackend->played().empty()) << t;
        }
    }
}

TEST_F(SoundFixture, MutedSourceStillVibratesAndOverlaps) {
    Make(10);
    source.SetMute(true);
    sound.PlaySound(SoundType::blast);
    sound.PlaySound(SoundType::blast);
    ASSERT_EQ(audioBackend->plays().size(), 2u);
    EXPECT_TRUE(audioBackend->plays()[0].muted);
    EXPECT_EQ(hapticBackend->played().size(), 2u);
}

TEST_F(SoundFixture, AShortListOrAnUnknownTypePlaysNoClip) {
    // The capture starts before Make, because the short list is reported during set-up.
    kv::testing::LogCapture log;
    Make(3);
    EXPECT_EQ(log.errors().size(), 1u);  // reported once at start-up
    sound.PlaySound(SoundType::changeBall);
    sound.PlaySound(static_cast<SoundType>(42));
    EXPECT_TRUE(audioBackend->plays().empty());
    // Two calls leave one preset and no clip, so a missing clip does not hold back the vibration.
    EXPECT_EQ(hapticBackend->played(), std::vector<HapticPreset>{HapticPreset::MediumImpact});
}
