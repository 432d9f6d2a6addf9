#pragma once
#include <optional>
#include <string>

namespace kv::engine::analytics {

// The analytics service: design events with an id and an optional value. An event sent without a
// value is a different event from one sent with 0.0, so the two overloads stay apart all the way down.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    void DesignEvent(const std::string& id) noexcept { SendDesignEvent(id, std::nullopt); }
    void DesignEvent(const std::string& id, float value) noexcept { SendDesignEvent(id, value); }

protected:
    // Fire-and-forget: never throws, never blocks.
    virtual void SendDesignEvent(const std::string& id, std::optional<float> value) noexcept = 0;
};

}  // namespace kv::engine::analytics
