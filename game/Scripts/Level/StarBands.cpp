#include "game/Scripts/Level/StarBands.h"

#include <array>

namespace kv::quill::gametemplate::level {

namespace {
struct Band {
    int from;  // smallest value of the band
    int stars;
};
// Highest band first; anything below 10 earns nothing.
constexpr std::array<Band, 8> kBands{{{81, 8}, {71, 7}, {61, 6}, {51, 5}, {41, 4}, {31, 3}, {21, 2}, {10, 1}}};
}  // namespace

int StarBands::Stars(int value) {
    for (const Band& band : kBands) {
        if (value >= band.from) return band.stars;
    }
    return 0;
}

}  // namespace kv::quill::gametemplate::level
