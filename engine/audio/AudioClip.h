#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kv::engine::audio {

// A decoded sound: signed 16-bit samples, interleaved by channel (mono or stereo).
// Clips are shared as std::shared_ptr<const AudioClip>; a backend may key a device buffer on the object.
class AudioClip {
public:
    // Throws std::invalid_argument when the format is not one the backends can play.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    double lengthSeconds() const { return static_cast<double>(frameCount()) / sampleRate_; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

}  // namespace kv::engine::audio
