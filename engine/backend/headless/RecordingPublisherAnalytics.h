#pragma once
#include <vector>

#include "engine/analytics/IPublisherAnalytics.h"

namespace kv::engine::backend::headless {

// Remembers every call made to the publisher's SDK, in order.
class RecordingPublisherAnalytics final : public analytics::IPublisherAnalytics {
public:
    struct Call {
        bool finished;   // false: GameStarted; true: GameFinished
        bool completed;  // GameFinished only
        float score;     // GameFinished only
        int level;
        bool operator==(const Call&) const = default;
    };

    void GameStarted(int level) noexcept override { Add({false, false, 0.0f, level}); }
    void GameFinished(bool completed, float score, int level) noexcept override {
        Add({true, completed, score, level});
    }

    const std::vector<Call>& calls() const { return calls_; }
    void Clear() { calls_.clear(); }

private:
    void Add(const Call& call) noexcept {
        try {
            calls_.push_back(call);
        } catch (...) {
        }
    }
    std::vector<Call> calls_;
};

}  // namespace kv::engine::backend::headless
