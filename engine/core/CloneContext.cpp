#include "engine/core/CloneContext.h"

namespace kv::engine {
namespace {
thread_local CloneContext* g_active = nullptr;
}

CloneContext* CloneContext::Active() { return g_active; }

CloneContext::CloneContext() : previous_(g_active) { g_active = this; }
CloneContext::~CloneContext() { g_active = previous_; }

void CloneContext::RemapAll(const CloneMap& map) {
    g_active = previous_;  // remapping assigns handles; those must not be recorded again
    auto handles = std::move(handles_);
    handles_.clear();
    for (auto& [handle, fn] : handles) fn(handle, map);
}

}  // namespace kv::engine
