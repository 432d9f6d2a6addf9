#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/analytics/IAnalyticsService.h"

namespace kv::engine::backend::headless {

// Remembers every design event sent, in order, with its value or its lack of one.
class RecordingAnalyticsService final : public analytics::IAnalyticsService {
public:
    struct Event {
        std::string id;
        std::optional<float> value;
        bool operator==(const Event&) const = default;
    };

    const std::vector<Event>& events() const { return events_; }
    void Clear() { events_.clear(); }

protected:
    void SendDesignEvent(const std::string& id, std::optional<float> value) noexcept override {
        try {
            events_.push_back({id, value});
        } catch (...) {
        }
    }

private:
    std::vector<Event> events_;
};

}  // namespace kv::engine::backend::headless
