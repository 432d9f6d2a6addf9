#include "game/Scripts/Objects/TargetObject.h"

#include "engine/core/GameObject.h"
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
    if (!cells.empty() && cells[0])
        _currentContainerItem = engine::Handle<level::ContainerItem>(slot);
    else
        _currentContainerItem = {};
}

}  // namespace kv::quill::gametemplate::Objects
