#pragma once
#include "engine/render/MeshKind.h"
#include "engine/render/Renderer.h"

namespace kv::engine::render {

// Draws one of the built-in meshes at its object's transform.
class MeshRenderer final : public ComponentT<MeshRenderer, Renderer> {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshKind mesh) : mesh_(mesh) {}

    MeshKind mesh() const { return mesh_; }
    void SetMesh(MeshKind mesh) { mesh_ = mesh; }

private:
    MeshKind mesh_ = MeshKind::Box;
};

}  // namespace kv::engine::render
