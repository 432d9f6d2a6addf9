#pragma once
#include <cstdint>

namespace kv::quill::gametemplate::level {

// What a sound is for; the value is also the index of its clip in the clip list.
enum class SoundType : std::int32_t {
    colored = 0,
    blast = 1,
    shoot = 2,
    complete = 3,
    fail = 4,
    confetti = 5,
    button = 6,
    changeBall = 7,
    starStart = 8,
    starEnd = 9,
};

// How many sound types there are, and so how many clips the list needs.
inline constexpr int kSoundTypeCount = 10;

}  // namespace kv::quill::gametemplate::level
