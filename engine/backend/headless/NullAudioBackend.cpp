/*
 * A null clip is ignored; a muted one-shot is still logged, flagged as muted.
 */
#include "engine/backend/headless/NullAudioBackend.h"

namespace kv::engine::backend::headless {

void NullAudioBackend::PlayOneShot(const std::shared_ptr<const audio::AudioClip>& clip) {
    if (clip) plays_.push_back({clip->name(), muted_});
}

}  // namespace kv::engine::backend::headless
