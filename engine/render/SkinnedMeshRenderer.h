#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/MeshKind.h"
#include "engine/render/Renderer.h"

namespace kv::engine::render {

// A mesh with blend shapes. Each shape is a local offset reached at weight 100 (default: one shape that
// raises the mesh by one unit); the mesh is drawn moved by the weighted sum of the shapes' offsets.
class SkinnedMeshRenderer final : public ComponentT<SkinnedMeshRenderer, Renderer> {
public:
    static constexpr float kMaxWeight = 100.0f;

    SkinnedMeshRenderer() = default;
    explicit SkinnedMeshRenderer(MeshKind mesh) : mesh_(mesh) {}

    MeshKind mesh() const { return mesh_; }
    void SetMesh(MeshKind mesh) { mesh_ = mesh; }

    // Replaces the shapes; weights start at 0.
    void SetBlendShapes(std::vector<glm::vec3> offsetsAtFullWeight);
    int blendShapeCount() const { return static_cast<int>(shapes_.size()); }
    // Weight 0..100 (clamped). An index the mesh does not have is reported and ignored.
    void SetBlendShapeWeight(int index, float weight);
    // 0 for an index the mesh does not have.
    float GetBlendShapeWeight(int index) const;

    // The local offset the current weights give.
    glm::vec3 DeformationOffset() const;

private:
    MeshKind mesh_ = MeshKind::Box;
    std::vector<glm::vec3> shapes_{glm::vec3(0.0f, 1.0f, 0.0f)};
    std::vector<float> weights_ = std::vector<float>(1, 0.0f);
};

}  // namespace kv::engine::render
