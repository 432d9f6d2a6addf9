#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace kv::engine {

enum class LogLevel { Info, Warning, Error };

// The engine's diagnostic logger: one documented global switch, off in the shipped game.
// Always() bypasses the switch: failed start-ups and broken data must reach stderr regardless.
class Log {
public:
    static bool Enabled();
    static void SetEnabled(bool enabled);

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Always(std::string_view message);

    // Tests swap the output to read what was logged; nullptr restores stderr.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void SetSink(Sink sink);

private:
    static void Write(LogLevel level, std::string_view message, bool force);
};

}  // namespace kv::engine
