#pragma once

namespace kv::quill::game {

// The game's display name.
inline constexpr const char* kGameTitle = "Quill";

}  // namespace kv::quill::game
