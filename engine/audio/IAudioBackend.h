#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

namespace kv::engine::audio {

// The sound device behind the audio source. A mixer backend keeps one device buffer (a chunk) per clip,
// made on the clip's first play and keyed by the clip object, and plays each one-shot on a free channel.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // Starts clip once, mixed over whatever is already playing. Never throws; a full mixer may drop it.
    virtual void PlayOneShot(const std::shared_ptr<const AudioClip>& clip) = 0;
    // Muted: the voices playing now and those started later are silent but keep running, so unmuting
    // brings back whatever has not finished yet.
    virtual void SetMuted(bool muted) = 0;
};

}  // namespace kv::engine::audio
