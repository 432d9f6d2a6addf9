#pragma once
#include <deque>
#include <utility>
#include <vector>

#include "game/Scripts/Level/IRandomSource.h"

namespace kv::quill::gametemplate::level::fakes {

// Hands out scripted draws in call order and records the seeds and ranges asked for. With the script used
// up it repeats `fallback` (clamped into the range).
class ScriptedRandom : public IRandomSource {
public:
    explicit ScriptedRandom(std::vector<int> draws = {}, int fallback = 0)
        : draws_(draws.begin(), draws.end()), fallback_(fallback) {}

    void InitState(int seed) override { seeds.push_back(seed); }
    int Range(int min, int max) override {
        ranges.emplace_back(min, max);
        int v = fallback_;
        if (!draws_.empty()) {
            v = draws_.front();
            draws_.pop_front();
        }
        return v < min ? min : (v >= max ? max - 1 : v);
    }

    std::vector<int> seeds;
    std::vector<std::pair<int, int>> ranges;

private:
    std::deque<int> draws_;
    int fallback_;
};

}  // namespace kv::quill::gametemplate::level::fakes
