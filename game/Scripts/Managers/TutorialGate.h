#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "game/Scripts/Managers/TutorialTables.h"

namespace kv::quill::gametemplate::level {
class BoardModel;
}

namespace kv::quill::gametemplate::managers {

// Which throws the tutorial levels allow, and what passing a step shows, as plain data. The caller writes
// the new step first and then plays the effects in order, so every handler already sees the new step.
// A step whose slots are all gone (or that names none at that level) no longer holds the player back.
class TutorialGate {
public:
    // One hand call or message the gate asks for.
    struct Effect {
        enum class Kind {
            CloseHandGestures,     // every hand hidden, the extra hand too
            ShowHandGesture,       // hand number Value
            ShowHandGestureNew,    // the extra hand switched on
            CloseLevel0Tutorial,   // the tutorial panel Value closes
            TutorialItemParticle,  // highlight of the slots of Table on (IsUse) or off
        };
        Kind Type = Kind::CloseHandGestures;
        int Value = 0;
        // One of the tutorial tables itself, for the highlight.
        const std::vector<int>* Table = nullptr;
        bool IsUse = false;

        static Effect CloseHands() { return {Kind::CloseHandGestures, 0, nullptr, false}; }
        static Effect ShowHand(int index) { return {Kind::ShowHandGesture, index, nullptr, false}; }
        static Effect ShowHandNew() { return {Kind::ShowHandGestureNew, 0, nullptr, false}; }
        static Effect CloseLevel0(int tutorialId) { return {Kind::CloseLevel0Tutorial, tutorialId, nullptr, false}; }
        static Effect Highlight(const std::vector<int>& table, bool isUse) {
            return {Kind::TutorialItemParticle, 0, &table, isUse};
        }
        bool operator==(const Effect&) const = default;
    };

    struct Decision {
        // The throw may happen.
        bool Allowed = false;
        // The step to store before the effects; none when the step stays.
        std::optional<int> NewStep;
        std::vector<Effect> Effects;
        bool operator==(const Decision&) const = default;
    };

    // Whether the slot of a uid still holds a piece.
    using IsLive = std::function<bool(int uid)>;

    // The tables must outlive the gate.
    explicit TutorialGate(const TutorialTables& tables) : tables_(tables) {}

    // The decision for a release on slot `uid` at stored level `level` and stored step `step`.
    Decision Decide(int level, int step, int uid, const IsLive& isLive) const;
    Decision Decide(int level, int step, int uid, const level::BoardModel& board) const;

    // The table the step asks for at that level; none when the step gates nothing there.
    const std::vector<int>* StepTable(int level, int step) const;

private:
    // A release off the step's table: refused while a slot of that table is still live.
    Decision Refuse(int level, int step, const IsLive& isLive) const;

    const TutorialTables& tables_;
};

}  // namespace kv::quill::gametemplate::managers
