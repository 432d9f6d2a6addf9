/*
 * Carries one tutorial step number from sender to receiver; the number is stored without a range
 * check, and a default-built message means step 0.
 */
#pragma once

namespace kv::quill::gametemplate::events {

// Close tutorial overlay step TutorialId (0, 1 or 2).
class CloseLevel0TutorialEvent {
public:
    CloseLevel0TutorialEvent() = default;
    explicit CloseLevel0TutorialEvent(int tutorialId) : tutorialId_(tutorialId) {}

    int TutorialId() const { return tutorialId_; }
    void SetTutorialId(int value) { tutorialId_ = value; }

private:
    int tutorialId_ = 0;
};

}  // namespace kv::quill::gametemplate::events
