#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"

namespace kv::quill::gametemplate::Objects {

// The aim line: a straight line of two points from this object to the crosshair, redrawn on every drag
// update. It also carries a ballistic arc (launch velocity, gravity, an end height) that the game keeps
// for a curved aim but does not draw today.
class TrajectoryController final : public engine::ComponentT<TrajectoryController> {
public:
    // How much nearer the player the line stops than the crosshair's root.
    static constexpr float kEndOffsetZ = 0.35f;

    // Scene wiring and tuning.
    engine::Handle<engine::render::LineRenderer> line;
    int resolution = 10;  // arc segments, 2 to 30
    glm::vec3 velocity{0.0f, 5.0f, 5.0f};
    float yLimit = 0.0f;  // the height where the arc ends
    float g = 9.81f;      // taken from the scene's gravity before the first frame
    int linecastResolution = 10;  // hit-test segments, 2 to 30
    std::uint32_t canHit = engine::physics::LayerMask::kAll;
    engine::Handle<engine::Transform> Target;

    const std::vector<glm::vec3>& LinePositions() const { return linePositions; }

    // The two points: here, and the crosshair's root pulled back by kEndOffsetZ; handed to the line.
    void SetLinePositions();

    // --- The arc ---
    // Draws resolution + 1 points of the arc on the line.
    void RenderArc();
    std::vector<glm::vec3> CalculateLineArray();
    // Where the arc first meets a collider of canHit, else where it comes down to yLimit.
    glm::vec3 HitPosition();
    // The arc's point t seconds after launch.
    glm::vec3 CalculateLinePoint(float t) const;
    // Seconds until the arc reaches the hit point along x (or z); a near-zero speed on that axis is first
    // set to the small value, so the division stays finite.
    float MaxTimeX();
    float MaxTimeY() const;
    float MaxTimeZ();
    static bool IsValueAlmostZero(float value);
    static void SetValueToAlmostZero(float& value);
    void SetVelocity(const glm::vec3& v) { velocity = v; }

protected:
    void Start() override;

private:
    static constexpr float kAlmostZero = 0.0001f;
    engine::physics::PhysicsWorld* Physics() const;
    std::vector<glm::vec3> linePositions;
};

}  // namespace kv::quill::gametemplate::Objects
