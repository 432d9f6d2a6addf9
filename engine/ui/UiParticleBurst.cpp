/*
 * Runs a spray of particles from the burst's own screen position to a target, in screen pixels and
 * real-time ticks. Play arms a delay; Update counts it down, spawns the particles, ages them and
 * reports their arrivals. Positions are not stored: they are computed from each particle's age
 * when asked for or drawn. Play and Stop both bump a shared generation number, by which Update
 * notices that a listener changed the burst under it.
 */
#include "engine/ui/UiParticleBurst.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace kv::engine::ui {
namespace {
glm::vec2 ScreenPositionOf(const Transform& t) {
    if (const auto* r = t.gameObject().GetComponent<RectTransform>()) r->SyncFromRoot();
    const glm::vec3 world = t.position();
    if (t.gameObject().GetComponentInParent<Canvas>()) return {world.x, world.y};
    if (const auto* cam = render::Camera::Main(t.scene())) {
        const glm::vec3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    return {world.x, world.y};
}
}  // namespace

void UiParticleBurst::Play(double delaySeconds) {
    ++generation_;
    particles_.clear();
    state_ = State::Waiting;
    delayTicks_ = SecondsToTicks(delaySeconds > 0.0 ? delaySeconds : 0.0);
    waitedTicks_ = 0;
    // Reseeding on every play makes a given seed, with unchanged settings, repeat the same spray.
    random_.InitState(static_cast<std::int32_t>(seed_));
}

void UiParticleBurst::Stop() {
    ++generation_;
    particles_.clear();
    state_ = State::Idle;
}

int UiParticleBurst::aliveCount() const {
    return static_cast<int>(std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) { return !p.arrived; }));
}

float UiParticleBurst::PixelsPerUnit() const { return std::fabs(transform().lossyScale().x); }

void UiParticleBurst::Spawn() {
    start_ = ScreenPositionOf(transform());
    // Without an attractor the particles spray out and return to the start.
    lastTarget_ = attractor_ ? ScreenPositionOf(*attractor_) : start_;
    particles_.clear();
    const float ppu = PixelsPerUnit();
    for (int i = 0; i < count_; ++i) {
        Particle p;
        const float angle = random_.Range(0.0f, glm::two_pi<float>());
        // Canvas units become pixels here: with spread 80 and a scale of 2, a particle is thrown
        // between 48 and 160 pixels.
        const float reach = spread_ * ppu * random_.Range(0.3f, 1.0f);
        p.offset = {std::cos(angle) * reach, std::sin(angle) * reach};
        const double seconds = static_cast<double>(flightDuration_) + static_cast<double>(random_.Range(0.0f, std::max(durationJitter_, 0.0f)));
        // A negative total becomes zero ticks, and such a particle arrives in the same update that
        // spawned it.
        p.duration = SecondsToTicks(std::max(0.0, seconds));
        particles_.push_back(p);
    }
    state_ = State::Flying;
}

glm::vec2 UiParticleBurst::TargetPoint() const {
    if (const Transform* t = attractor_.get()) lastTarget_ = ScreenPositionOf(*t);
    return lastTarget_;
}

// Reads lastTarget_ as it stands, so TargetPoint() must run first, as it does in
// ParticlePositions.
glm::vec2 UiParticleBurst::Position(const Particle& p) const {
    const float u = p.duration > 0 ? static_cast<float>(std::min(static_cast<double>(p.age) / static_cast<double>(p.duration), 1.0)) : 1.0f;
    // Out in a quick spray, then pulled in ever faster; at u = 1 it is exactly on the target.
    const float sprayT = std::min(u / 0.35f, 1.0f);
    const float spray = 1.0f - (1.0f - sprayT) * (1.0f - sprayT) * (1.0f - sprayT);
    // At u = 0.35 the spray is complete but pull is only 0.1225, so the particle has covered about
    // 12 percent of the way to the target.
    const float pull = u * u;
    return glm::mix(start_ + p.offset * spray, lastTarget_, pull);
}

void UiParticleBurst::Update() {
    if (state_ == State::Idle) return;
    std::int64_t dt = scene().time().realDeltaTicks();
    if (state_ == State::Waiting) {
        waitedTicks_ += dt;
        if (waitedTicks_ < delayTicks_) return;
        // For example, with a delay of 100 ticks, 90 already waited and a frame of 30, the new
        // particles start with an age of 20.
        dt = waitedTicks_ - delayTicks_;  // the part of this frame after the start
        Spawn();
    }
    TargetPoint();
    // Arrivals are gathered first and reported after the loop, because a listener may call Play or
    // Stop, which clear particles_.
    std::vector<int> arrivedNow;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        if (p.arrived) continue;
        p.age += dt;
        if (p.age >= p.duration) {
            p.arrived = true;
            arrivedNow.push_back(static_cast<int>(i));
        }
    }
    const std::uint32_t generation = generation_;
    for (int index : arrivedNow) {
        onParticleArrived_.Invoke(index);
        if (generation != generation_) return;  // a listener restarted or stopped the burst
    }
    // A listener may call Play from the last report; since Idle is set before it, the new Waiting
    // state is not overwritten.
    if (aliveCount() == 0) {
        state_ = State::Idle;  // before reporting, so the report can never come twice
        onLastParticleArrived_.Invoke();
    }
}

std::vector<glm::vec2> UiParticleBurst::ParticlePositions() const {
    std::vector<glm::vec2> out;
    TargetPoint();
    for (const auto& p : particles_)
        if (!p.arrived) out.push_back(Position(p));
    return out;
}

void UiParticleBurst::AppendDraws(std::vector<render::UiDraw>& out) const {
    if (state_ != State::Flying) return;
    const float half = particleSize_ * PixelsPerUnit() * 0.5f;
    const render::Color color = drawColor();
    for (const glm::vec2& c : ParticlePositions()) {
        render::UiDraw d;
        d.kind = render::UiDraw::Kind::Image;
        d.name = gameObject().name();
        d.sprite = sprite_;
        d.color = color;
        d.corners = {c + glm::vec2(-half, -half), c + glm::vec2(-half, half), c + glm::vec2(half, half), c + glm::vec2(half, -half)};
        out.push_back(std::move(d));
    }
}

}  // namespace kv::engine::ui
