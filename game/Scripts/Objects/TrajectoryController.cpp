/*
 * Feeds one line renderer with either of two shapes. SetLinePositions writes the straight aim
 * line, while RenderArc samples a ballistic curve through CalculateLineArray, which takes its time
 * span from HitPosition. Both shapes start at this object's position, and the arc calculations
 * share velocity and g, so Start reads the scene's gravity first.
 */
#include "game/Scripts/Objects/TrajectoryController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"

namespace kv::quill::gametemplate::Objects {

namespace {
const engine::Transform& TopmostOf(const engine::Transform& t) {
    const engine::Transform* top = &t;
    while (top->parent()) top = top->parent();
    return *top;
}
}  // namespace

engine::physics::PhysicsWorld* TrajectoryController::Physics() const {
    return scene().GetSystem<engine::physics::PhysicsWorld>();
}

void TrajectoryController::Start() {
    // The arc formulas subtract g, so it is kept as a positive magnitude; with no physics world
    // the field keeps its set value.
    if (auto* physics = Physics()) g = std::fabs(physics->gravity().y);
    linePositions.clear();
    linePositions.push_back(transform().position());
    if (auto* target = Target.get()) linePositions.push_back(target->position());
}

void TrajectoryController::SetLinePositions() {
    // Resizing keeps an end point stored earlier, so a missing target leaves the line ending where
    // it last did.
    linePositions.resize(2, glm::vec3(0.0f));
    linePositions[0] = transform().position();
    if (auto* target = Target.get()) {
        glm::vec3 end = TopmostOf(*target).position();
        end.z -= kEndOffsetZ;
        linePositions[1] = end;
    }
    if (auto* l = line.get()) {
        l->SetPositionCount(2);
        l->SetPositions(linePositions);
    }
}

glm::vec3 TrajectoryController::CalculateLinePoint(float t) const {
    const glm::vec3 p = transform().position();
    return {p.x + velocity.x * t, p.y + velocity.y * t - 0.5f * g * t * t, p.z + velocity.z * t};
}

float TrajectoryController::MaxTimeY() const {
    const float py = transform().position().y;
    // Later root of the height equation: starting 2 above yLimit with velocity.y 5 and g 9.81
    // gives (5 + 8.01) / 9.81, about 1.33 s. g must not be zero.
    return (velocity.y + std::sqrt(velocity.y * velocity.y + 2.0f * g * (py - yLimit))) / g;
}

glm::vec3 TrajectoryController::HitPosition() {
    const float total = MaxTimeY();
    const float step = total / static_cast<float>(linecastResolution);
    if (auto* physics = Physics())
        for (int i = 0; i <= linecastResolution; ++i) {
            const float t = step * static_cast<float>(i);
            if (auto hit = physics->Linecast(CalculateLinePoint(t), CalculateLinePoint(t + step), canHit))
                return hit->point;
        }
    return CalculateLinePoint(total);
}

bool TrajectoryController::IsValueAlmostZero(float value) { return -kAlmostZero < value && value < kAlmostZero; }

void TrajectoryController::SetValueToAlmostZero(float& value) { value = kAlmostZero; }

// Changes the stored velocity when x is nearly zero, so later arc points drift slightly sideways.
float TrajectoryController::MaxTimeX() {
    if (IsValueAlmostZero(velocity.x)) SetValueToAlmostZero(velocity.x);
    return (HitPosition().x - transform().position().x) / velocity.x;
}

float TrajectoryController::MaxTimeZ() {
    if (IsValueAlmostZero(velocity.z)) SetValueToAlmostZero(velocity.z);
    return (HitPosition().z - transform().position().z) / velocity.z;
}

std::vector<glm::vec3> TrajectoryController::CalculateLineArray() {
    const float n = static_cast<float>(resolution);
    // The shorter of the two axis times bounds the arc; 1.2 s over 10 segments gives points 0.12 s
    // apart.
    const float step = std::min(MaxTimeX() / n, MaxTimeZ() / n);
    std::vector<glm::vec3> points;
    points.reserve(static_cast<std::size_t>(resolution) + 1);
    for (int i = 0; i <= resolution; ++i) points.push_back(CalculateLinePoint(step * static_cast<float>(i)));
    return points;
}

void TrajectoryController::RenderArc() {
    auto* l = line.get();
    if (!l) return;
    l->SetPositionCount(resolution + 1);
    l->SetPositions(CalculateLineArray());
}

}  // namespace kv::quill::gametemplate::Objects
