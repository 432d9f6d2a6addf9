#include "engine/audio/AudioSource.h"

namespace kv::engine::audio {

void AudioSource::Construct(std::shared_ptr<IAudioBackend> backend) {
    backend_ = std::move(backend);
    // A mute set before the backend arrived still holds.
    if (backend_) backend_->SetMuted(mute_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip) {
    if (clip && backend_) backend_->PlayOneShot(clip);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (backend_) backend_->SetMuted(mute_);
}

}  // namespace kv::engine::audio
