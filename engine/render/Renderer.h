#pragma once
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/PoolAllocator.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderFrame.h"

namespace kv::engine::render {

// Base of everything drawn with materials: a material array, per-renderer material copies, and a
// property block that overrides the materials' colours when drawn. Disabled renderers draw nothing.
class Renderer : public Component {
public:
    // Renderers are copied by the thousand with every board; their short lists come from the block pool.
    using MaterialList = std::vector<std::shared_ptr<Material>, PoolAllocator<std::shared_ptr<Material>>>;

    const MaterialList& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Slot 0, or nullptr when the renderer has no material.
    std::shared_ptr<Material> sharedMaterial() const;
    // Puts a shared material in slot 0 (adding the slot when there is none).
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own copy of slot 0, made on first access: writing it never changes the shared
    // material or any other renderer. nullptr when there is no material.
    std::shared_ptr<Material> material();
    // Own copies of every slot.
    std::vector<std::shared_ptr<Material>> materials();

    // Copies the block's values; an empty block removes the override.
    void SetPropertyBlock(const MaterialPropertyBlock& block) {
        block_ = block;
        surfacesKnown_ = false;
    }
    // Fills block with the values set on this renderer (empty when none).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }

    // A colour as drawn: the first property of the list that the block or the slot's material has
    // (block first for each property), else fallback.
    Color ResolveColor(std::size_t slot, std::initializer_list<std::string_view> properties, const Color& fallback) const;
    // The colours of every slot as drawn (see SurfaceColors).
    std::vector<SurfaceColors> ResolveSurfaces() const;
    // The same, remembered until the materials, one of their colours or names, or the block change.
    const std::vector<SurfaceColors>& surfaces() const;
    // Names the colours surfaces() last gave: it changes, never to a value used before, whenever they are
    // worked out again. 0 before the first time.
    std::uint64_t surfacesStamp() const { return surfacesStamp_; }
    // The tint of unlit things (lines, particles, sprites): "_Color", else "_BaseColor", else white.
    Color ResolveTint() const;

protected:
    Renderer() = default;
    // A copy shares the materials but owns none of them: it makes its own copies when it needs them.
    Renderer(const Renderer& other);

private:
    MaterialList materials_;
    std::vector<bool, PoolAllocator<bool>> owned_;
    MaterialPropertyBlock block_;
    mutable std::vector<SurfaceColors> surfaces_;
    mutable std::vector<std::uint64_t> surfaceVersions_;  // each slot's material version when remembered
    mutable std::uint64_t surfacesLatest_ = 0;  // Material::latestVersion() when last found good
    mutable bool surfacesKnown_ = false;
    mutable std::uint64_t surfacesStamp_ = 0;
};

}  // namespace kv::engine::render
