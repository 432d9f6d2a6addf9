#pragma once
#include <optional>

#include "engine/audio/AudioClipList.h"
#include "engine/audio/AudioSource.h"
#include "engine/haptics/HapticPreset.h"
#include "engine/haptics/Haptics.h"
#include "framework/Core/Managers/BaseSubscribable.h"
#include "game/Scripts/Controllers/SoundType.h"

namespace kv::quill::gametemplate::level {

// The one way the game makes a sound: the haptic preset of the type, then its clip once on the scene's
// one audio source. The settings act on the source's mute and the haptics switch, so nothing is checked here.
class SoundController : public corekit::core::managers::BaseSubscribable {
public:
    void Construct(engine::audio::AudioSource& audioSource, engine::audio::AudioClipList& audioClips,
                   engine::haptics::Haptics& haptics);

    void PlaySound(SoundType type);

    // The haptic preset a type plays, or none (the star sounds and anything unknown).
    static std::optional<engine::haptics::HapticPreset> PresetOf(SoundType type);

protected:
    // A clip list too short for every type is reported once, at start-up.
    void Init() override;

private:
    engine::audio::AudioSource* _audioSource = nullptr;
    engine::audio::AudioClipList* _audioClips = nullptr;
    engine::haptics::Haptics* _haptics = nullptr;
};

}  // namespace kv::quill::gametemplate::level
