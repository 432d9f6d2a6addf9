#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace kv::engine::audio {

// An ordered list of clips, as a scene hands it to whoever plays them.
using AudioClipList = std::vector<std::shared_ptr<const AudioClip>>;

}  // namespace kv::engine::audio
