/*
 * Implements the permission request without starting any work, so awaiting it never suspends for
 * long.
 */
#include "framework/Plugins/ATTAuth/QUILL_ATTAuth_Manager.h"

#include "engine/tasks/TaskUtils.h"

namespace kv::quill::corekit::plugins::attauth {

engine::tasks::Task<> QUILL_ATTAuth_Manager::Initialize(engine::tasks::CancellationToken) {
    return engine::tasks::CompletedTask();
}

}  // namespace kv::quill::corekit::plugins::attauth
