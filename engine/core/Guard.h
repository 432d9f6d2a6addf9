#pragma once
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace kv::engine {

// Runs one dispatch (a callback, a handler, a continuation); an exception is reported and the caller goes on.
// Reports go through Log::Always: a broken callback must be visible even with the diagnostic log off.
template <class F>
bool Guarded(std::string_view where, F&& f) noexcept {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Always(std::string(where) + ": " + e.what());
    } catch (...) {
        Log::Always(std::string(where) + ": unknown exception");
    }
    return false;
}

}  // namespace kv::engine
