/*
 * Steps the particles once per Update: Simulate moves those in flight, drops the expired ones,
 * then walks the emission cycle in windows that fire bursts and the rate's particles. Play, Stop
 * and Clear can reach child systems through ForEach, while OnEnable starts only its own. Update
 * does not look at the playing flag, so particles keep flying after Stop.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace kv::engine::render {

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (auto* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::PlaySelf() {
    // Both flags are tested so that a one-shot system whose emission has ended, but whose
    // particles still fly, can start again.
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0f;
    // Reseeding makes each fresh start repeat the same random sequence.
    random_.InitState(static_cast<std::int32_t>(seed_));
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& ps) {
        ps.playing_ = false;
        ps.emitting_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) ps.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

ParticleSystemRenderer& ParticleSystem::renderer() {
    if (auto* r = gameObject().GetComponent<ParticleSystemRenderer>()) return *r;
    return gameObject().AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) PlaySelf();
}

void ParticleSystem::Update() {
    const Time& t = scene().time();
    Simulate(unscaledTime_ ? t.unscaledDeltaTime() : t.deltaTime());
}

void ParticleSystem::EmitOne() {
    // At the limit the particle is dropped, not postponed: EmitWindow has already taken it off the
    // carry.
    if (static_cast<int>(particles_.size()) >= maxParticles_) return;
    // A direction in the cone about +y: cos(theta) uniform between cos(angle) and 1.
    const float angle = glm::radians(std::clamp(shapeAngle_, 0.0f, 180.0f));
    // A uniform cosine spreads directions evenly over the sphere's surface; at 180 degrees it runs
    // from -1 to 1.
    const float cosTheta = random_.Range(std::cos(angle), 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random_.Range(0.0f, glm::two_pi<float>());
    const glm::vec3 dir(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));

    Particle p;
    // The random value is drawn even at radius 0, so the radius does not shift the later draws.
    p.position = dir * (shapeRadius_ * random_.Value());
    p.velocity = dir * startSpeed_;
    p.lifetime = startLifetime_ > 0.0f ? startLifetime_ : 0.0f;
    p.size = startSize_;
    p.color = startColor_;
    // Converted once at birth, so later movement of the object does not carry these particles
    // along.
    if (space_ == SimulationSpace::World) {
        const Transform& tr = transform();
        p.position = tr.TransformPoint(p.position);
        p.velocity = tr.TransformDirection(p.velocity);
    }
    particles_.push_back(p);
}

void ParticleSystem::EmitWindow(float from, float to) {
    for (const Burst& b : bursts_) {
        if (b.time >= from && b.time < to) Emit(b.count);
    }
    // The fraction is kept between windows: at 10 per second, 0.25 s adds 2.5, which emits two and
    // leaves 0.5.
    rateCarry_ += rate_ * (to - from);
    while (rateCarry_ >= 1.0f) {
        rateCarry_ -= 1.0f;
        EmitOne();
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    // Age and move what is already flying.
    const glm::vec3 gravity(0.0f, -9.81f * gravityModifier_, 0.0f);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, which frees their places under the limit; new ones are
    // not aged until the next step.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    if (emitting_) {
        float remaining = dt;
        // Emission windows are half-open [from, to), so a burst at the very start of a cycle fires once.
        do {
            // A step may cross the end of a cycle: with duration 1, cycle time 0.75 and 0.5 s to
            // go, the windows are [0.75, 1) and [0, 0.25).
            const float cycleLeft = duration_ - cycleTime_;
            const float step = std::min(remaining, std::max(cycleLeft, 0.0f));
            EmitWindow(cycleTime_, cycleTime_ + step);
            cycleTime_ += step;
            remaining -= step;
            if (cycleTime_ >= duration_) {
                if (!loop_) {
                    emitting_ = false;
                    break;
                }
                cycleTime_ = 0.0f;
                // With no duration each step is zero and remaining would never shrink, so the loop
                // has to end here.
                if (duration_ <= 0.0f) break;
            }
        } while (remaining > 0.0f);
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Color ParticleSystem::DrawColor(const Particle& p) {
    // Alpha falls linearly, to 0.75 of its value after a quarter of the lifetime; a zero lifetime
    // gives 0 instead of a division by zero.
    const float life = p.lifetime > 0.0f ? std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
    return p.color.WithAlpha(p.color.a * life);
}

}  // namespace kv::engine::render
