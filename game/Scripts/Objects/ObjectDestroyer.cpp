#include "game/Scripts/Objects/ObjectDestroyer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace kv::quill::gametemplate::Objects {

void ObjectDestroyer::OnTriggerEnter(engine::physics::Collider& other) {
    (void)other;  // pieces are recognised once the piece class lands
}

}  // namespace kv::quill::gametemplate::Objects
