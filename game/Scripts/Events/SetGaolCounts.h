#pragma once
#include <utility>
#include <vector>

namespace kv::quill::gametemplate::events {

// A list of goal counts; nothing sends or handles it.
class SetGaolCounts {
public:
    SetGaolCounts() = default;
    explicit SetGaolCounts(std::vector<int> goalCounts) : goalCounts_(std::move(goalCounts)) {}

    const std::vector<int>& GoalCounts() const { return goalCounts_; }
    void SetGoalCounts(std::vector<int> value) { goalCounts_ = std::move(value); }

private:
    std::vector<int> goalCounts_;
};

}  // namespace kv::quill::gametemplate::events
