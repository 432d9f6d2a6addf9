#pragma once
#include <gtest/gtest.h>

#include <SDL.h>

namespace kv::testing {

// Keeps SDL video and the GL driver loaded for the whole test run. Every window test would otherwise
// load and unload Mesa's driver again, and what the driver leaks on each unload (not ours) shows up
// under the leak checker without a module name a suppression could match. A test program with windows
// registers it once: ::testing::AddGlobalTestEnvironment(new KeepGlDriverEnvironment).
class KeepGlDriverEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        // Without a video driver the window tests skip themselves; nothing to keep then.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
    }
};

}  // namespace kv::testing
