#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace kv::testing {

// Collects what reaches the log while it lives; restores the log's output and switch afterwards.
class LogCapture {
public:
    LogCapture() : wasEnabled_(engine::Log::Enabled()) {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
            (level == engine::LogLevel::Error ? errors_ : others_).emplace_back(message);
        });
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() {
        engine::Log::SetSink(nullptr);
        engine::Log::SetEnabled(wasEnabled_);
    }

    // Error lines, which include everything forced past the switch.
    const std::vector<std::string>& errors() const { return errors_; }
    void Clear() {
        errors_.clear();
        others_.clear();
    }

private:
    bool wasEnabled_;
    std::vector<std::string> errors_;
    std::vector<std::string> others_;
};

}  // namespace kv::testing
