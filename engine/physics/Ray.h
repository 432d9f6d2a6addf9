#pragma once
#include "engine/core/Ray.h"

namespace kv::engine::physics {
using Ray = engine::Ray;
}  // namespace kv::engine::physics
