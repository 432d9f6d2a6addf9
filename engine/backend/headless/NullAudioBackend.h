#pragma once
#include <string>
#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace kv::engine::backend::headless {

// Plays nothing and remembers every one-shot, with whether it was muted when it started.
class NullAudioBackend final : public audio::IAudioBackend {
public:
    struct Play {
        std::string clip;  // the clip's name
        bool muted;
        bool operator==(const Play&) const = default;
    };

    void PlayOneShot(const std::shared_ptr<const audio::AudioClip>& clip) override;
    void SetMuted(bool muted) override { muted_ = muted; }

    bool muted() const { return muted_; }
    const std::vector<Play>& plays() const { return plays_; }
    void Clear() { plays_.clear(); }

private:
    bool muted_ = false;
    std::vector<Play> plays_;
};

}  // namespace kv::engine::backend::headless
