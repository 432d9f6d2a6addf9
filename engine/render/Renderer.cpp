/*
 * Works out the colours each material slot is drawn with and remembers them until something they
 * depend on changes. Slots live in two parallel lists, `materials_` and `owned_`, which must keep
 * the same length; `owned_` marks the slots holding this renderer's own clone. Whatever replaces a
 * slot clears `surfacesKnown_`, while edits inside a material are noticed by `surfaces()`, which
 * compares version numbers.
 */
#include "engine/render/Renderer.h"

#include <atomic>
#include <iterator>

namespace kv::engine::render {

// The remembered colours and their stamp are not copied, so the copy resolves its own on its first
// `surfaces()` call.
Renderer::Renderer(const Renderer& other)
    : Component(other), materials_(other.materials_), owned_(other.materials_.size(), false), block_(other.block_) {}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_.assign(std::make_move_iterator(materials.begin()), std::make_move_iterator(materials.end()));
    owned_.assign(materials_.size(), false);
    surfacesKnown_ = false;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // The same shared material again changes nothing, and the remembered colours stay good.
    if (!materials_.empty() && !owned_[0] && materials_[0] == material) return;
    surfacesKnown_ = false;
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
        return;
    }
    materials_[0] = std::move(material);
    // Handing back the renderer's own clone gets this far too: it then counts as shared, and the
    // next `material()` call clones it again.
    owned_[0] = false;
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    if (!owned_[0]) {
        materials_[0] = materials_[0]->Clone();
        owned_[0] = true;
        // The remembered versions belong to the material just replaced, so they can't vouch for
        // the clone.
        surfacesKnown_ = false;
    }
    return materials_[0];
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (materials_[i] && !owned_[i]) {
            materials_[i] = materials_[i]->Clone();
            owned_[i] = true;
            surfacesKnown_ = false;
        }
    }
    return {materials_.begin(), materials_.end()};
}

// Property order outranks source: for the list `_BaseColor`, `_Color`, a material's `_BaseColor`
// beats a block that sets only `_Color`. A null or out-of-range slot can still take its colour
// from the block.
Color Renderer::ResolveColor(std::size_t slot, std::initializer_list<std::string_view> properties,
                             const Color& fallback) const {
    const Material* m = slot < materials_.size() ? materials_[slot].get() : nullptr;
    for (std::string_view p : properties) {
        if (auto c = block_.colors().Find(p)) return *c;
        if (m)
            if (auto c = m->colors().Find(p)) return *c;
    }
    return fallback;
}

std::vector<SurfaceColors> Renderer::ResolveSurfaces() const {
    std::vector<SurfaceColors> out;
    // A renderer without materials still shows its shape, in plain white.
    const std::size_t n = materials_.empty() ? 1 : materials_.size();
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        SurfaceColors s;
        s.base = ResolveColor(i, {Material::kBaseColor, Material::kColor}, Color::White());
        s.specular = ResolveColor(i, {Material::kSpecularColor}, Color::Clear());
        // Darkens the resolved base, so a base colour set in the block carries into the shadow:
        // red 0.5 gives 0.3, with alpha unchanged.
        s.shadow = ResolveColor(i, {Material::kShadowColor}, Color(s.base.r * 0.6f, s.base.g * 0.6f, s.base.b * 0.6f, s.base.a));
        if (i < materials_.size() && materials_[i]) s.material = materials_[i]->name();
        out.push_back(std::move(s));
    }
    return out;
}

const std::vector<SurfaceColors>& Renderer::surfaces() const {
    const auto versionOf = [&](std::size_t slot) -> std::uint64_t {
        return materials_[slot] ? materials_[slot]->version() : 0;
    };
    // While no material anywhere has changed, there is no need to look at this renderer's.
    const std::uint64_t latest = Material::latestVersion();
    if (surfacesKnown_ && surfacesLatest_ == latest) return surfaces_;
    if (surfacesKnown_) {
        bool same = true;
        // Reached when some material changed, perhaps another renderer's. If the global version
        // went from 7 to 8 but these slots still match, only `surfacesLatest_` moves to 8 and the
        // stamp stays, so frames need not copy the colours again. Indexing `surfaceVersions_` is
        // valid because any change in slot count clears `surfacesKnown_`.
        for (std::size_t i = 0; i < materials_.size() && same; ++i) same = versionOf(i) == surfaceVersions_[i];
        if (same) {
            surfacesLatest_ = latest;
            return surfaces_;
        }
    }
    surfaces_ = ResolveSurfaces();
    // One counter serves all renderers, so two renderers never share a stamp; adding 1 keeps 0
    // free for "none yet".
    static std::atomic<std::uint64_t> stamps{0};
    surfacesStamp_ = stamps.fetch_add(1, std::memory_order_relaxed) + 1;
    surfaceVersions_.resize(materials_.size());
    for (std::size_t i = 0; i < materials_.size(); ++i) surfaceVersions_[i] = versionOf(i);
    surfacesKnown_ = true;
    surfacesLatest_ = latest;
    return surfaces_;
}

Color Renderer::ResolveTint() const { return ResolveColor(0, {Material::kColor, Material::kBaseColor}, Color::White()); }

}  // namespace kv::engine::render
