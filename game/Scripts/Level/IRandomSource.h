#pragma once

namespace kv::quill::gametemplate::level {

// The random draws the ball feeding makes: reseeding and an integer range. The game plays on the engine's
// global generator; tests script the draws.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    // Seeding makes the following draws repeat.
    virtual void InitState(int seed) = 0;
    // An integer in [min, max): the upper bound is excluded.
    virtual int Range(int min, int max) = 0;
};

}  // namespace kv::quill::gametemplate::level
