#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/Color.h"

namespace kv::engine::render {

class ParticleSystemRenderer;

// A simple emitter: particles leave the object's origin in a cone about its local +y, fly straight (with
// optional gravity) and fade out over their lifetime. Emission is a rate per second plus bursts at set
// times of each cycle. The simulation steps on the frame's game time (or real time) and draws from its own
// seeded generator, so the same frames give the same particles.
class ParticleSystem final : public ComponentT<ParticleSystem> {
public:
    enum class SimulationSpace { Local, World };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    struct Burst {
        float time = 0.0f;  // seconds into each cycle
        int count = 1;
    };

    struct Particle {
        glm::vec3 position{0.0f};  // local or world, by the simulation space
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
        Color color = Color::White();
    };

    // Starts emitting from the start of a cycle; already playing, it goes on undisturbed.
    void Play(bool withChildren = true);
    // Ends emission; particles in flight live out their lifetime unless cleared.
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes every particle at once.
    void Clear(bool withChildren = true);
    // Emits count particles now, playing or not.
    void Emit(int count);

    // True from Play until Stop, or until a non-looping system has finished its cycle and its particles.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return cycleTime_; }

    // The renderer on the same object (added when missing); its material tints the particles.
    ParticleSystemRenderer& renderer();

    // Main settings.
    const Color& startColor() const { return startColor_; }
    void SetStartColor(const Color& color) { startColor_ = color; }
    float startLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
    float startSpeed() const { return startSpeed_; }
    void SetStartSpeed(float speed) { startSpeed_ = speed; }
    float startSize() const { return startSize_; }
    void SetStartSize(float size) { startSize_ = size; }
    float duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Plays whenever the object becomes active.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    float gravityModifier() const { return gravityModifier_; }
    void SetGravityModifier(float g) { gravityModifier_ = g; }
    int maxParticles() const { return maxParticles_; }
    void SetMaxParticles(int n) { maxParticles_ = n; }
    SimulationSpace simulationSpace() const { return space_; }
    void SetSimulationSpace(SimulationSpace space) { space_ = space; }
    bool useUnscaledTime() const { return unscaledTime_; }
    void SetUseUnscaledTime(bool on) { unscaledTime_ = on; }
    std::uint32_t randomSeed() const { return seed_; }
    void SetRandomSeed(std::uint32_t seed) { seed_ = seed; }

    // Emission.
    float rateOverTime() const { return rate_; }
    void SetRateOverTime(float perSecond) { rate_ = perSecond; }
    const std::vector<Burst>& bursts() const { return bursts_; }
    void SetBursts(std::vector<Burst> bursts) { bursts_ = std::move(bursts); }

    // Shape: a cone about local +y (180 degrees: every direction) from a sphere of the given radius.
    float shapeAngle() const { return shapeAngle_; }
    void SetShapeAngle(float degrees) { shapeAngle_ = degrees; }
    float shapeRadius() const { return shapeRadius_; }
    void SetShapeRadius(float radius) { shapeRadius_ = radius; }

    // The colour a particle is drawn with: its own, faded by age.
    static Color DrawColor(const Particle& p);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void PlaySelf();
    void Simulate(float dt);
    void EmitOne();
    void EmitWindow(float from, float to);
    template <class F>
    void ForEach(bool withChildren, F&& f);

    Color startColor_ = Color::White();
    float startLifetime_ = 1.0f, startSpeed_ = 2.0f, startSize_ = 0.2f, duration_ = 1.0f;
    bool loop_ = true, playOnAwake_ = true;
    float gravityModifier_ = 0.0f;
    int maxParticles_ = 200;
    SimulationSpace space_ = SimulationSpace::Local;
    bool unscaledTime_ = false;
    std::uint32_t seed_ = 1;
    float rate_ = 10.0f;
    std::vector<Burst> bursts_;
    float shapeAngle_ = 25.0f, shapeRadius_ = 0.0f;

    bool playing_ = false, emitting_ = false;
    float cycleTime_ = 0.0f;
    float rateCarry_ = 0.0f;
    Random random_;
    std::vector<Particle> particles_;
};

}  // namespace kv::engine::render
