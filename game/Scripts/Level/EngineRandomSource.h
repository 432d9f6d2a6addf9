#pragma once
#include "engine/core/Random.h"
#include "game/Scripts/Level/IRandomSource.h"

namespace kv::quill::gametemplate::level {

// Draws from an engine generator, by default the global one the rest of the game shares.
class EngineRandomSource : public IRandomSource {
public:
    explicit EngineRandomSource(engine::Random& random = engine::Random::Global()) : random_(random) {}

    void InitState(int seed) override { random_.InitState(seed); }
    int Range(int min, int max) override { return random_.Range(min, max); }

private:
    engine::Random& random_;
};

}  // namespace kv::quill::gametemplate::level
