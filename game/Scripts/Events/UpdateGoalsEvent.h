/*
 * Bundles two lists and a number into one message that owns its data, so it stays valid after the
 * sender's own lists are gone.
 */
#pragma once
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace kv::quill::gametemplate::events {

// Goal ids with positions and a count; nothing sends or handles it.
class UpdateGoalsEvent {
public:
    UpdateGoalsEvent() = default;
    // Both lists are taken by value and moved in, so a temporary costs no copy. Neither the list
    // lengths nor goalCount are compared with each other.
    UpdateGoalsEvent(std::vector<int> goalIds, std::vector<glm::vec3> goalPositions, int goalCount)
        : goalIds_(std::move(goalIds)), goalPositions_(std::move(goalPositions)), goalCount_(goalCount) {}

    const std::vector<int>& GoalIds() const { return goalIds_; }
    void SetGoalIds(std::vector<int> value) { goalIds_ = std::move(value); }
    const std::vector<glm::vec3>& GoalPositions() const { return goalPositions_; }
    void SetGoalPositions(std::vector<glm::vec3> value) { goalPositions_ = std::move(value); }
    int GoalCount() const { return goalCount_; }
    void SetGoalCount(int value) { goalCount_ = value; }

private:
    std::vector<int> goalIds_;
    std::vector<glm::vec3> goalPositions_;
    int goalCount_ = 0;
};

}  // namespace kv::quill::gametemplate::events
