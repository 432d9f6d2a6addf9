#pragma once

namespace kv::engine::render {

// The built-in meshes, all centred on the object's origin in its local space:
// Sphere    radius 0.5.
// Cylinder  radius 0.5, height 1 along +y.
// HexPrism  hexagon of corner radius 0.5 in the xz plane, corners towards ±z (flat sides face ±x), height 1 along +y.
// Box       a 1 x 1 x 1 cube.
// Plane     1 x 1 in the xz plane, facing +y.
// Quad      1 x 1 in the xy plane, facing -z (towards a viewer looking along +z).
enum class MeshKind { Sphere, Cylinder, HexPrism, Box, Plane, Quad };

}  // namespace kv::engine::render
