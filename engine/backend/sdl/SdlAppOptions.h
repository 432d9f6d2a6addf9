#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlWindow.h"

namespace kv::engine::backend::sdl {

// The desktop app's own command line:
//   --frames N         stop after N frames
//   --seconds S        stop after S seconds of real time
//   --screenshot PATH  write a PNG of the last frame (alone, it renders one frame)
// Whatever else is on the line is kept, in order, for the game.
class SdlAppOptions {
public:
    // Throws std::invalid_argument naming the option when a value is missing or malformed.
    static SdlAppOptions Parse(int argc, const char* const* argv);

    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::optional<std::filesystem::path> screenshot;
    SdlWindow::Options window;
    // Draws and presents every frame, also one that shows what the last did (benchmarks measure drawing).
    bool drawUnchangedFrames = false;
    std::vector<std::string> rest;
};

}  // namespace kv::engine::backend::sdl
