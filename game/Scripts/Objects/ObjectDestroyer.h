#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ITriggerHandler.h"

namespace kv::quill::gametemplate::Objects {

// A trigger zone under the stage: every piece that falls into it is destroyed; anything else passes.
class ObjectDestroyer final : public engine::ComponentT<ObjectDestroyer>, public engine::physics::ITriggerHandler {
public:
    void OnTriggerEnter(engine::physics::Collider& other) override;
};

}  // namespace kv::quill::gametemplate::Objects
