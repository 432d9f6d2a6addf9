/*
 * Turns the command line into an SdlAppOptions and prints the matching help. Parse walks the
 * arguments once, taking them in pairs of name and value apart from the help flags, and throws at
 * the first one it cannot accept. The app's own options are checked and converted here, while a
 * program's options are kept as plain text in values for the program to interpret.
 */
#include "engine/backend/sdl/SdlAppOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace kv::engine::backend::sdl {
namespace {
template <class T>
T Number(std::string_view option, std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "10x" fails as well as "abc". Writing the test as !(value
    // > 0) also turns away NaN, which compares false with everything.
    if (error != std::errc() || end != text.data() + text.size() || !(value > T{}))
        throw std::invalid_argument(std::string(option) + " needs a positive number, not \"" + std::string(text) + "\"");
    // from_chars reads "inf" as a number, and infinity passes the test above.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) throw std::invalid_argument(std::string(option) + " needs a finite number");
    return value;
}

std::filesystem::path NonEmptyPath(std::string_view option, std::string_view text, const char* what) {
    if (text.empty()) throw std::invalid_argument(std::string(option) + " needs " + what);
    return std::filesystem::path(text);
}

// Parse accepts the names in this list and Usage prints them, but each also needs its own branch
// in Parse, or its value is read and ignored.
const std::vector<SdlAppOptions::Option>& OwnOptions() {
    static const std::vector<SdlAppOptions::Option> own = {
        {"--data", "DIR", "the data folder (levels, clips) instead of the one beside the program"},
        {"--frames", "N", "stop after N frames"},
        {"--seconds", "S", "stop after S seconds"},
        {"--screenshot", "PNG", "write a picture of the last frame (alone: after one frame)"},
    };
    return own;
}
}  // namespace

SdlAppOptions SdlAppOptions::Parse(int argc, const char* const* argv, const std::vector<Option>& programOptions) {
    SdlAppOptions options;
    auto takes = [](const std::vector<Option>& list, std::string_view arg) {
        return std::any_of(list.begin(), list.end(), [&](const Option& o) { return o.name == arg; });
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after a help flag, so a mistake later on the line still throws.
            options.help = true;
            continue;
        }
        const bool own = takes(OwnOptions(), arg);
        if (!own && !takes(programOptions, arg))
            throw std::invalid_argument((arg.substr(0, 1) == "-" ? "unknown option " : "unexpected argument ") +
                                        std::string(arg));
        if (i + 1 >= argc) throw std::invalid_argument(std::string(arg) + " needs a value");
        // The next argument is taken as it stands, even when it starts with a dash: "--data
        // --frames" names a folder called "--frames". An option given twice keeps the later value.
        const std::string_view value = argv[++i];
        if (!own) options.values[std::string(arg)] = std::string(value);
        else if (arg == "--frames") options.frames = Number<std::int64_t>(arg, value);
        else if (arg == "--seconds") options.seconds = Number<double>(arg, value);
        else if (arg == "--screenshot") options.screenshot = NonEmptyPath(arg, value, "a file name");
        else if (arg == "--data") options.data = NonEmptyPath(arg, value, "a folder");
    }
    if (options.screenshot && !options.frames && !options.seconds) options.frames = 1;
    return options;
}

std::string SdlAppOptions::Usage(std::string_view program, const std::vector<Option>& programOptions) {
    std::string text = "usage: " + std::string(program) + " [options]\n";
    auto line = [&](const std::string& left, const std::string& help) {
        // Pads the left column to 20 characters: "--frames N" has 10 and gets 10 spaces. Longer
        // entries get a single space, so the help text never runs into them.
        text += "  " + left + std::string(left.size() < 20 ? 20 - left.size() : 1, ' ') + help + "\n";
    };
    for (const auto* list : {&programOptions, &OwnOptions()})
        for (const auto& o : *list) line(o.name + " " + o.value, o.help);
    line("--help", "print these options and stop");
    return text;
}

}  // namespace kv::engine::backend::sdl
