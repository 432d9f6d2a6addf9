/*
 * Takes ownership of decoded samples and refuses formats that would break the clip's own
 * arithmetic, since frameCount divides by the channel count and lengthSeconds by the sample rate.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace kv::engine::audio {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("audio clip: 1 or 2 channels");
    if (sampleRate_ <= 0) throw std::invalid_argument("audio clip: sample rate must be positive");
    // Five stereo samples are refused; none at all passes.
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
        throw std::invalid_argument("audio clip: samples are not a whole number of frames");
}

}  // namespace kv::engine::audio
