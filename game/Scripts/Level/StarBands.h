#pragma once

namespace kv::quill::gametemplate::level {

// How many stars a blast earns from the pieces it blasted and dropped. The bands are uneven: the first
// star needs 10 pieces and its band holds eleven values, every later band ten.
class StarBands {
public:
    static constexpr float kRewardDelay = 1.5f;  // game seconds from the release to the star message

    static int Stars(int value);
};

}  // namespace kv::quill::gametemplate::level
