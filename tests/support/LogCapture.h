#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace kv::testing {

// Collects what the engine logs while it lives, then puts the logger back as it found it.
class LogCapture {
public:
    LogCapture() : wasEnabled_(engine::Log::Enabled()) {
        engine::Log::SetSink([this](engine::LogLevel, std::string_view m) { lines_.emplace_back(m); });
    }
    ~LogCapture() {
        engine::Log::SetSink(nullptr);
        engine::Log::SetEnabled(wasEnabled_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // True when some line contains the text.
    bool Contains(std::string_view text) const {
        for (const auto& l : lines_)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

private:
    std::vector<std::string> lines_;
    bool wasEnabled_;
};

}  // namespace kv::testing
