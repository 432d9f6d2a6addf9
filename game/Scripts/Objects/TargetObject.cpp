/*
 * Keeps track of the slot under the crosshair. OnTriggerStay holds the one rule for choosing it,
 * and RefreshCurrentContainerItem feeds the physics world's present overlaps through the same
 * rule. Activating clears the slot, so a new press starts with none until an overlap names one.
 */
#include "game/Scripts/Objects/TargetObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Scripts/Level/ContainerItem.h"

namespace kv::quill::gametemplate::Objects {

void TargetObject::ActivateTargetObject() {
    _currentContainerItem = {};
    gameObject().SetActive(true);
    if (auto* c = refs_.collider.get()) c->SetEnabled(true);
}

void TargetObject::DeactivateTargetObject() {
    gameObject().SetActive(false);
    if (auto* c = refs_.collider.get()) c->SetEnabled(false);
}

void TargetObject::ChangeCrosshairColor(const engine::render::Color& color) {
    if (auto* s = refs_.spriteRenderer.get()) s->SetColor(color);
}

void TargetObject::OnTriggerStay(engine::physics::Collider& other) {
    auto* slot = other.gameObject().GetComponent<level::ContainerItem>();
    if (!slot) return;
    const auto& cells = slot->CellItemModels();
    // Only the first model decides: an empty list or a null first entry makes the place empty.
    if (!cells.empty() && cells[0])
        _currentContainerItem = engine::Handle<level::ContainerItem>(slot);
    else
        _currentContainerItem = {};
}

void TargetObject::RefreshCurrentContainerItem() {
    auto* collider = refs_.collider.get();
    auto* world = engine::physics::PhysicsWorld::Of(scene());
    // Without a live collider or a world, the remembered slot stays as it was.
    if (!collider || !collider->IsLive() || !world) return;
    for (const auto& other : world->OverlapsOf(*collider))
        if (auto* c = other.get()) OnTriggerStay(*c);
}

}  // namespace kv::quill::gametemplate::Objects
