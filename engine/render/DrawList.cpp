/*
 * Gathers the drawable components of a scene in hierarchy order and keeps the list until the
 * scene's structure version changes. Items starts a walk at the roots when needed, and Walk asks
 * KindOf what each component is. The items hold plain pointers, so they do not keep the objects
 * alive.
 */
#include "engine/render/DrawList.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace kv::engine::render {

DrawList::Kind DrawList::KindOf(const Component& c) {
    // One cache per thread needs no lock. The casts below run once per concrete type, and types
    // that draw nothing are remembered too.
    thread_local std::unordered_map<const std::type_info*, Kind> known;
    const std::type_info* type = &typeid(c);
    if (const auto it = known.find(type); it != known.end()) return it->second;
    Kind kind = Kind::None;
    if (dynamic_cast<const MeshRenderer*>(&c)) kind = Kind::Mesh;
    else if (dynamic_cast<const SkinnedMeshRenderer*>(&c)) kind = Kind::SkinnedMesh;
    else if (dynamic_cast<const SpriteRenderer*>(&c)) kind = Kind::Sprite;
    else if (dynamic_cast<const LineRenderer*>(&c)) kind = Kind::Line;
    else if (dynamic_cast<const ParticleSystem*>(&c)) kind = Kind::Particles;
    else if (dynamic_cast<const TextMesh*>(&c)) kind = Kind::Text;
    known.emplace(type, kind);
    return kind;
}

const std::vector<DrawList::Item>& DrawList::Items(const Scene& scene) {
    // known_ forces the first walk, when version_ has not yet come from a scene.
    if (known_ && version_ == scene.structureVersion()) return items_;
    items_.clear();
    for (const auto& root : scene.roots()) Walk(*root);
    version_ = scene.structureVersion();
    known_ = true;
    return items_;
}

void DrawList::Walk(const GameObject& object) {
    if (!object.activeInHierarchy() || object.IsDestroyPending()) return;
    for (const auto& c : object.components()) {
        const Kind kind = KindOf(*c);
        if (kind != Kind::None && c->isActiveAndEnabled()) items_.push_back({c.get(), &object, &object.transform(), kind});
    }
    // Children follow their parent's own components, so the list order is parent first.
    for (const auto& child : object.children()) Walk(*child);
}

}  // namespace kv::engine::render
