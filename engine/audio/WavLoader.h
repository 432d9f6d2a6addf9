#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace kv::engine::audio {

// Reads RIFF/WAVE files of 8- or 16-bit PCM, mono or stereo. A file that is anything else is a
// returned failure with the reason, never a crash.
class WavLoader {
public:
    struct Result {
        std::shared_ptr<const AudioClip> clip;  // null on failure
        std::string error;                      // why, on failure
        explicit operator bool() const { return clip != nullptr; }
    };

    // The clip is named after the file's stem ("shoot.wav" gives "shoot").
    static Result Load(const std::filesystem::path& path);
    static Result Parse(std::string name, std::span<const std::uint8_t> bytes);

    // Larger files are refused rather than read whole into memory.
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;
};

}  // namespace kv::engine::audio
