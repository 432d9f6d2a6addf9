#pragma once
#include "engine/core/Plane.h"

namespace kv::engine::render {
using Plane = engine::Plane;
}  // namespace kv::engine::render
