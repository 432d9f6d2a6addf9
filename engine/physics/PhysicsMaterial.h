#pragma once

namespace kv::engine::physics {

// Surface settings of a collider. Only bounciness is used: the share of the downward speed a body
// keeps, upwards, when it meets the ground plane (0 stops it, 1 bounces back as fast).
struct PhysicsMaterial {
    float bounciness = 0.0f;
};

}  // namespace kv::engine::physics
