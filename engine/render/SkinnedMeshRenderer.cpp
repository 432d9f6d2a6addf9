/*
 * Keeps one weight per blend shape and reduces them to a single offset for the whole mesh.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace kv::engine::render {

void SkinnedMeshRenderer::SetBlendShapes(std::vector<glm::vec3> offsetsAtFullWeight) {
    shapes_ = std::move(offsetsAtFullWeight);
    // `DeformationOffset()` reads both lists with one index, so their lengths must match.
    weights_.assign(shapes_.size(), 0.0f);
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount()) {
        Log::Warning("SetBlendShapeWeight: " + gameObject().name() + " has no blend shape " + std::to_string(index));
        return;
    }
    weights_[static_cast<std::size_t>(index)] = std::clamp(weight, 0.0f, kMaxWeight);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= blendShapeCount()) return 0.0f;
    return weights_[static_cast<std::size_t>(index)];
}

glm::vec3 SkinnedMeshRenderer::DeformationOffset() const {
    glm::vec3 sum(0.0f);
    // Weights are scaled to 0..1 first: the default shape (0, 1, 0) at weight 50 adds (0, 0.5, 0).
    for (std::size_t i = 0; i < shapes_.size(); ++i) sum += shapes_[i] * (weights_[i] / kMaxWeight);
    return sum;
}

}  // namespace kv::engine::render
