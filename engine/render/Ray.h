#pragma once
#include "engine/core/Ray.h"

namespace kv::engine::render {
using Ray = engine::Ray;
}  // namespace kv::engine::render
