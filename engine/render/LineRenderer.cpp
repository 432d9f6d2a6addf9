/*
 * Changes and reads a line's points by index, logging writes outside them and answering reads
 * outside them with the origin.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace kv::engine::render {

// Negative counts become zero before the cast, which would turn -1 into an enormous size.
void LineRenderer::SetPositionCount(int count) { positions_.resize(count > 0 ? static_cast<std::size_t>(count) : 0u, glm::vec3(0.0f)); }

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer::SetPosition: " + gameObject().name() + " has no point " + std::to_string(index));
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
    return positions_[static_cast<std::size_t>(index)];
}

}  // namespace kv::engine::render
