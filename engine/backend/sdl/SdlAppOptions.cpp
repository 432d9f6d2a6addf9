#include "engine/backend/sdl/SdlAppOptions.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace kv::engine::backend::sdl {
namespace {
template <class T>
T Number(std::string_view option, std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value > T{}))
        throw std::invalid_argument(std::string(option) + " needs a positive number, not \"" + std::string(text) + "\"");
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) throw std::invalid_argument(std::string(option) + " needs a finite number");
    return value;
}
}  // namespace

SdlAppOptions SdlAppOptions::Parse(int argc, const char* const* argv) {
    SdlAppOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool ours = arg == "--frames" || arg == "--seconds" || arg == "--screenshot";
        if (!ours) {
            options.rest.emplace_back(arg);
            continue;
        }
        if (i + 1 >= argc) throw std::invalid_argument(std::string(arg) + " needs a value");
        const std::string_view value = argv[++i];
        if (arg == "--frames") options.frames = Number<std::int64_t>(arg, value);
        if (arg == "--seconds") options.seconds = Number<double>(arg, value);
        if (arg == "--screenshot") {
            if (value.empty()) throw std::invalid_argument("--screenshot needs a file name");
            options.screenshot = std::filesystem::path(value);
        }
    }
    if (options.screenshot && !options.frames && !options.seconds) options.frames = 1;
    return options;
}

}  // namespace kv::engine::backend::sdl
