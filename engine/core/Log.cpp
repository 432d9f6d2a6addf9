/*
 * Funnels each message through Write, which drops it, hands it to an installed sink or prints it
 * to stderr. The switch and the sink are shared by the whole process.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace kv::engine {
namespace {
bool g_enabled = true;
Log::Sink& SinkRef() {
    static Log::Sink sink;
    return sink;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "log";
}
}  // namespace

bool Log::Enabled() { return g_enabled; }
void Log::SetEnabled(bool enabled) { g_enabled = enabled; }
void Log::Info(std::string_view m) { Write(LogLevel::Info, m, false); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m, false); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m, false); }
// Goes out at Error level, so a sink cannot tell it from an ordinary error.
void Log::Always(std::string_view m) { Write(LogLevel::Error, m, true); }
void Log::SetSink(Sink sink) { SinkRef() = std::move(sink); }

void Log::Write(LogLevel level, std::string_view message, bool force) {
    if (!g_enabled && !force) return;
    // An empty std::function tests false, which is how a null sink falls back to stderr.
    if (auto& sink = SinkRef()) {
        sink(level, message);
        return;
    }
    // A string_view need not end in a null, so the precision bounds the read.
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

}  // namespace kv::engine
