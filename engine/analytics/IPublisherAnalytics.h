#pragma once

namespace kv::engine::analytics {

// The publisher's analytics SDK: level starts and ends. Fire-and-forget: never throws, never blocks.
class IPublisherAnalytics {
public:
    virtual ~IPublisherAnalytics() = default;
    virtual void GameStarted(int level) noexcept = 0;
    virtual void GameFinished(bool completed, float score, int level) noexcept = 0;
};

}  // namespace kv::engine::analytics
