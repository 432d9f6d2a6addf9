#pragma once
#include <optional>
#include <vector>

#include "game/Scripts/Level/BoardModel.h"
#include "game/Scripts/Managers/TutorialTables.h"

namespace kv::quill::gametemplate::level {

// Where the stage slides after a blast and how long the slide takes: the lowest row that still holds a
// piece comes to the front, 0.25 s per row the blast cleared.
class BoardScroll {
public:
    static constexpr float kDelay = 3.0f;            // game seconds before the slide
    static constexpr float kSecondsPerRow = 0.25f;

    struct Plan {
        int LowestLiveUid = -1;
        // Distance the stage moves towards the player: the lowest live row times the row spacing.
        float PosZ = 0.0f;
        // Slide duration in game seconds, timed over the rows from BottomRow up to (not including) TopRow.
        float Duration = 0.0f;
        int TopRow = 0;
        int BottomRow = 0;
    };

    // The scroll of a blast with anchor `maxUid` whose lowest dropped (or blasted) uid is `min`, taken from
    // the board as it is when the scroll starts; none when no live slot is left.
    static std::optional<Plan> PlatformMovement(const BoardModel& board, int maxUid, int min);

    // Seconds of slide from the row of `minUid` up to and including the row of `maxUid`.
    static float PlatformDelaySpeed(int column, int minUid, int maxUid);

    // The tutorial slots to highlight again when a slide ends: on level 1 during steps 2 to 5, that step's
    // slots; otherwise none.
    static const std::vector<int>* HighlightAfterSlide(const managers::TutorialTables& tables, int level,
                                                      int tutorial);
};

}  // namespace kv::quill::gametemplate::level
