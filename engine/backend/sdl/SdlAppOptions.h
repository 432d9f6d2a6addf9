#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/SdlWindow.h"

namespace kv::engine::backend::sdl {

// The desktop app's command line: its own options, and those a program adds (each takes one value).
//   --frames N         stop after N frames
//   --seconds S        stop after S seconds of real time
//   --screenshot PATH  write a PNG of the last frame (alone, it renders one frame)
//   --data DIR         the data folder, instead of the one found beside the program
//   --help, -h         print the options and stop
// Anything else on the line is an error.
class SdlAppOptions {
public:
    // One option of the program: `name VALUE`, with a line of help.
    struct Option {
        std::string name;   // "--prefs"
        std::string value;  // "PATH"
        std::string help;
    };

    // Throws std::invalid_argument naming the option when it is unknown, or its value missing or malformed.
    static SdlAppOptions Parse(int argc, const char* const* argv, const std::vector<Option>& programOptions = {});
    // What --help prints: the usage line, then one line per option, the program's first.
    static std::string Usage(std::string_view program, const std::vector<Option>& programOptions = {});

    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> data;
    bool help = false;
    SdlWindow::Options window;
    // Draws and presents every frame, also one that shows what the last did (benchmarks measure drawing).
    bool drawUnchangedFrames = false;
    // The program's options that were given, by name.
    std::map<std::string, std::string> values;
};

}  // namespace kv::engine::backend::sdl
