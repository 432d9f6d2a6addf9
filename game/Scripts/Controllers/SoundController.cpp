/*
 * Turns a sound type into a haptic and a one-shot clip. Construct keeps pointers to three services
 * it does not own and must run before Init and PlaySound, which use them untested. A type's
 * numeric value is its index in the clip list, so the clips must stand in enum order.
 */
#include "game/Scripts/Controllers/SoundController.h"

#include <string>

#include "engine/core/Log.h"

namespace kv::quill::gametemplate::level {

using engine::haptics::HapticPreset;

void SoundController::Construct(engine::audio::AudioSource& audioSource, engine::audio::AudioClipList& audioClips,
                                engine::haptics::Haptics& haptics) {
    _audioSource = &audioSource;
    _audioClips = &audioClips;
    _haptics = &haptics;
}

void SoundController::Init() {
    // A short list is only logged and start-up goes on, since PlaySound checks the bounds on each
    // call.
    if (static_cast<int>(_audioClips->size()) < kSoundTypeCount)
        engine::Log::Always("the clip list holds " + std::to_string(_audioClips->size()) + " clips; every one of the " +
                            std::to_string(kSoundTypeCount) + " sound types needs one, the missing ones stay silent");
}

std::optional<HapticPreset> SoundController::PresetOf(SoundType type) {
    switch (type) {
        case SoundType::colored:
        case SoundType::blast:
        case SoundType::shoot:
        case SoundType::changeBall: return HapticPreset::MediumImpact;
        case SoundType::complete: return HapticPreset::Success;
        case SoundType::fail: return HapticPreset::Failure;
        case SoundType::confetti: return HapticPreset::SoftImpact;
        case SoundType::button: return HapticPreset::LightImpact;
        default: return std::nullopt;
    }
}

void SoundController::PlaySound(SoundType type) {
    // The haptic comes before the clip check, so a type whose clip is missing can still be felt.
    if (auto preset = PresetOf(type)) _haptics->Play(*preset);
    // A type without a clip plays nothing rather than reading past the list.
    const auto index = static_cast<std::int64_t>(type);
    if (index < 0 || index >= static_cast<std::int64_t>(_audioClips->size())) return;
    _audioSource->PlayOneShot((*_audioClips)[static_cast<std::size_t>(index)]);
}

}  // namespace kv::quill::gametemplate::level
