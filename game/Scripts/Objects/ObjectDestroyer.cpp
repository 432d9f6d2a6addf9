/*
 * Looks for a CellItem on the object of each collider that enters, and on finding one has that
 * object's own scene destroy it.
 */
#include "game/Scripts/Objects/ObjectDestroyer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/Scripts/Level/CellItem.h"

namespace kv::quill::gametemplate::Objects {

void ObjectDestroyer::OnTriggerEnter(engine::physics::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (!object.GetComponent<level::CellItem>()) return;
    object.scene().Destroy(object);
}

}  // namespace kv::quill::gametemplate::Objects
