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

// The type's name as the code spells it, for messages; "unknown" for a value outside the list.
constexpr const char* SoundTypeName(SoundType type) {
    constexpr const char* kNames[kSoundTypeCount] = {"colored", "blast",      "shoot",     "complete", "fail",
                                                     "confetti", "button",    "changeBall", "starStart", "starEnd"};
    const auto value = static_cast<std::int32_t>(type);
    return value >= 0 && value < kSoundTypeCount ? kNames[value] : "unknown";
}

}  // namespace kv::quill::gametemplate::level
