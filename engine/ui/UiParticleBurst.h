#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

namespace kv::engine::ui {

// A burst of small images that fly from where the burst sits to an attractor (a coin counter, say).
// Play(delay) waits delay seconds of real time, then sends count particles out in a little spray and pulls
// them to the attractor, whose position is read every frame, so a moving target is still met. Timing is
// real time throughout: a UI effect keeps its pace whatever the game's time scale. Each arrival raises
// onParticleArrived(index); when the last one is in, onLastParticleArrived fires once for that play.
// A burst of zero particles reports its last arrival as soon as it starts.
// The attractor may be a UI object (its world position is on screen already) or a 3D one, which is
// projected through the main camera. If it is destroyed, the particles finish at its last position.
class UiParticleBurst final : public ComponentT<UiParticleBurst, Graphic> {
public:
    UiParticleBurst() { SetRaycastTarget(false); }

    int count() const { return count_; }
    void SetCount(int count) { count_ = count < 0 ? 0 : count; }
    Transform* attractor() const { return attractor_.get(); }
    void SetAttractor(Transform* target) { attractor_ = target; }
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    // Side of one particle, canvas units.
    float particleSize() const { return particleSize_; }
    void SetParticleSize(float size) { particleSize_ = size; }
    // Seconds a particle flies, plus up to the jitter more at random.
    float flightDuration() const { return flightDuration_; }
    void SetFlightDuration(float seconds) { flightDuration_ = seconds; }
    float durationJitter() const { return durationJitter_; }
    void SetDurationJitter(float seconds) { durationJitter_ = seconds; }
    // How far the spray throws particles before they turn, canvas units.
    float spread() const { return spread_; }
    void SetSpread(float spread) { spread_ = spread; }
    std::uint32_t randomSeed() const { return seed_; }
    void SetRandomSeed(std::uint32_t seed) { seed_ = seed; }

    // Starts afresh (dropping any burst in progress, unreported) after delaySeconds of real time.
    void Play(double delaySeconds = 0.0);
    // Drops the burst without reporting anything.
    void Stop();
    // Waiting to start or in flight.
    bool isPlaying() const { return state_ != State::Idle; }
    bool isWaiting() const { return state_ == State::Waiting; }
    // Particles still in flight.
    int aliveCount() const;
    // Screen positions of the particles in flight.
    std::vector<glm::vec2> ParticlePositions() const;

    UiEvent<int>& onParticleArrived() { return onParticleArrived_; }
    UiEvent<>& onLastParticleArrived() { return onLastParticleArrived_; }

    void AppendDraws(std::vector<render::UiDraw>& out) const override;

protected:
    void Update() override;

private:
    enum class State { Idle, Waiting, Flying };
    struct Particle {
        glm::vec2 offset{0.0f};  // spray offset in pixels
        std::int64_t duration = 0;  // ticks, so arrivals land on exact frames
        std::int64_t age = 0;
        bool arrived = false;
    };
    void Spawn();
    glm::vec2 TargetPoint() const;
    glm::vec2 Position(const Particle& p) const;
    float PixelsPerUnit() const;

    int count_ = 1;
    Handle<Transform> attractor_;
    std::string sprite_;
    float particleSize_ = 40.0f;
    float flightDuration_ = 0.8f;
    float durationJitter_ = 0.2f;
    float spread_ = 80.0f;
    std::uint32_t seed_ = 1;

    State state_ = State::Idle;
    std::int64_t delayTicks_ = 0, waitedTicks_ = 0;
    std::uint32_t generation_ = 0;
    glm::vec2 start_{0.0f};
    mutable glm::vec2 lastTarget_{0.0f};
    std::vector<Particle> particles_;
    Random random_;
    UiEvent<int> onParticleArrived_;
    UiEvent<> onLastParticleArrived_;
};

}  // namespace kv::engine::ui
