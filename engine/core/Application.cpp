#include "engine/core/Application.h"

#include <cstdlib>

#ifndef QUILL_ASSETS_DIR
#define QUILL_ASSETS_DIR "assets"
#endif

namespace kv::engine {

std::filesystem::path Application::DefaultDataPath() {
    if (const char* env = std::getenv("QUILL_DATA_DIR"); env && *env) return env;
    return QUILL_ASSETS_DIR;
}

}  // namespace kv::engine
