#pragma once
#include "engine/core/Plane.h"

namespace kv::engine::physics {
using Plane = engine::Plane;
}  // namespace kv::engine::physics
