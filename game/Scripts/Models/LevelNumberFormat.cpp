#include "game/Scripts/Models/LevelNumberFormat.h"

#include <cstdint>

namespace kv::quill::game {

std::string LevelNumberFormat::Padded(int number, int minDigits) {
    // The magnitude in 64 bits, so the most negative int has one too.
    const std::int64_t magnitude = number < 0 ? -static_cast<std::int64_t>(number) : number;
    std::string digits = std::to_string(magnitude);
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return number < 0 ? "-" + digits : digits;
}

}  // namespace kv::quill::game
