#pragma once

namespace kv::engine::di {

// Transient: a new object per resolve. Singleton: one per container tree. Scoped: one per scope.
enum class Lifetime { Transient, Singleton, Scoped };

}  // namespace kv::engine::di
