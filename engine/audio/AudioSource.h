#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/Component.h"

namespace kv::engine::audio {

// The game's one audio source: overlapping one-shots and a mute switch. It works as a scene component
// (registered with RegisterComponent) or as a plain service; either way the backend is injected.
// The backend's mute is the source's mute, so one backend serves one source.
class AudioSource final : public ComponentT<AudioSource> {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<IAudioBackend> backend) { Construct(std::move(backend)); }

    void Construct(std::shared_ptr<IAudioBackend> backend);

    // Plays clip once over anything already playing; a muted source plays it silently.
    // A null clip plays nothing, and so does a source with no backend.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip);

    bool mute() const { return mute_; }
    // Silences (or restores) the one-shots playing now and those played later.
    void SetMute(bool mute);

    const std::shared_ptr<IAudioBackend>& backend() const { return backend_; }

private:
    std::shared_ptr<IAudioBackend> backend_;
    bool mute_ = false;
};

}  // namespace kv::engine::audio
