#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace kv::testing {

// Collects what reaches the log while it lives (optionally with the diagnostic switch set as asked),
// and puts stderr and the switch back afterwards.
class LogCapture {
public:
    explicit LogCapture(std::optional<bool> diagnosticsEnabled = std::nullopt) : wasEnabled_(engine::Log::Enabled()) {
        if (diagnosticsEnabled) engine::Log::SetEnabled(*diagnosticsEnabled);
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
            lines_.emplace_back(message);
            if (level == engine::LogLevel::Error) errors_.emplace_back(message);
        });
    }
    ~LogCapture() {
        engine::Log::SetSink(nullptr);
        engine::Log::SetEnabled(wasEnabled_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every line, whatever its level.
    const std::vector<std::string>& lines() const { return lines_; }
    // Error lines, which include everything forced past the switch.
    const std::vector<std::string>& errors() const { return errors_; }
    bool Contains(std::string_view text) const {
        for (const auto& l : lines_)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    void Clear() {
        lines_.clear();
        errors_.clear();
    }

private:
    bool wasEnabled_;
    std::vector<std::string> lines_;
    std::vector<std::string> errors_;
};

}  // namespace kv::testing
