#pragma once
#include "engine/core/Component.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace kv::quill::corekit::plugins::attauth {

// Asks for the phone's permission to track. This platform has no such prompt, so the request
// completes at once.
class QUILL_ATTAuth_Manager final : public engine::ComponentT<QUILL_ATTAuth_Manager> {
public:
    // Already finished when it returns; the token is not looked at.
    engine::tasks::Task<> Initialize(engine::tasks::CancellationToken cancellation);
};

}  // namespace kv::quill::corekit::plugins::attauth
