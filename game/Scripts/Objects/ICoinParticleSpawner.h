#pragma once
#include <glm/vec3.hpp>

namespace kv::quill::gametemplate::Objects {

// Whoever flies coins to the coin counter (the game-play screen); the cannon's level-end throws pay through it.
class ICoinParticleSpawner {
public:
    virtual ~ICoinParticleSpawner() = default;
    // One coin from a world point to the counter. coinCount is the coin's index in its batch and lastItemIndex
    // the batch size; a level-end coin leaves at once.
    virtual void InstantiateCoinParticle(int coinCount, const glm::vec3& position, bool isLevelEnd,
                                         int lastItemIndex) = 0;
    // Coins for moves left that get no level-end throw of their own, all at once.
    virtual void PayLevelEndCoins(int count) = 0;
};

}  // namespace kv::quill::gametemplate::Objects
