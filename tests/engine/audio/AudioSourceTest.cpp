/*
 * Checks how an audio source hands clips and its mute state to a backend, using a fake that
 * records each play as a clip name and a muted flag. The backend comes either through the
 * constructor or from the container.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"

using namespace kv::engine;
using audio::AudioClip;
using audio::AudioSource;
using backend::headless::NullAudioBackend;
using Play = NullAudioBackend::Play;

namespace {

// Two samples are enough, since the checks look only at the name.
std::shared_ptr<const AudioClip> Clip(const char* name) {
    return std::make_shared<const AudioClip>(name, 8000, 1, std::vector<std::int16_t>{0, 1});
}

TEST(AudioSource, OneShotsOverlapAndMuteCoversCurrentAndLaterOnes) {
    auto backend = std::make_shared<NullAudioBackend>();
    AudioSource source(backend);
    const auto blast = Clip("blast");

    source.PlayOneShot(blast);
    source.PlayOneShot(blast);  // same frame: both play
    source.PlayOneShot(nullptr);
    source.SetMute(true);
    EXPECT_TRUE(backend->muted());  // what is already playing goes silent too
    source.PlayOneShot(Clip("shoot"));
    source.SetMute(false);
    source.PlayOneShot(blast);

    // Five calls leave four entries, because the null clip is not passed on; only the clip played
    // between the two SetMute calls is marked muted.
    EXPECT_EQ(backend->plays(),
              (std::vector<Play>{{"blast", false}, {"blast", false}, {"shoot", true}, {"blast", false}}));
}

TEST(AudioSource, AsASceneComponentItGetsItsBackendFromTheContainerAndKeepsAnEarlyMute) {
    Scene scene;
    auto& source = scene.CreateObject("Audio").AddComponent<AudioSource>();
    source.SetMute(true);
    source.PlayOneShot(Clip("lost"));  // no backend yet: nothing, and no crash

    auto backend = std::make_shared<NullAudioBackend>();
    di::ContainerBuilder builder;
    builder.RegisterInstance(backend).As<audio::IAudioBackend>();
    builder.RegisterComponent(source);
    di::Container container(std::move(builder));
    container.Initialize();

    EXPECT_EQ(source.backend(), backend);
    // The mute set before there was a backend is applied once one arrives, while the clip played
    // back then is not replayed.
    EXPECT_TRUE(backend->muted());
    source.PlayOneShot(Clip("button"));
    EXPECT_EQ(backend->plays(), (std::vector<Play>{{"button", true}}));
}

}  // namespace
