#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "game/Scripts/Level/BoardModel.h"
#include "game/Scripts/Level/ThrowResolution.h"
#include "game/Scripts/Managers/TutorialGate.h"
#include "game/Scripts/Managers/TutorialTables.h"

namespace kv::testing {

// Picks where a ball goes on the plain board: among the live slots the crosshair reaches and the tutorial
// lets through, the throw that takes the most pieces off, counting the best throw of the next ball after
// it; without any blast in sight, the one that leaves the fewest recolours between the two walls. Ties go
// to its own seeded generator.
class ThrowChooser {
public:
    // The board rows the crosshair reaches: [firstRow, firstRow + rows).
    struct Reach {
        int firstRow = 0;
        int rows = 0;
    };
    // What one throw would do.
    struct Choice {
        int uid = -1;
        int pieces = 0;      // blasted and dropped by this throw and the next ball's best one
        int piecesNow = 0;   // blasted and dropped by this throw
        int wallGap = 0;     // recolours still needed for a blast after both throws
    };

    explicit ThrowChooser(std::uint32_t seed) : random_(seed) {}

    // The slots a throw may go to now: live, in reach, and let through by the tutorial at that level
    // and step.
    std::vector<int> Candidates(const quill::gametemplate::level::BoardModel& board, Reach reach, int level,
                                int step) const;
    // The best of the candidates for a ball of colour `ballColorId` followed by one of `nextColorId`
    // (-1: no next ball is known); uid -1 when there is no candidate.
    Choice Choose(const quill::gametemplate::level::BoardModel& board, const std::vector<int>& candidates,
                  int ballColorId, int nextColorId, Reach reach);

    // The board as a throw leaves it, rebuilt from the colours.
    static quill::gametemplate::level::BoardModel BoardAfter(const quill::gametemplate::level::BoardModel& board,
                                                             const quill::gametemplate::level::ThrowResolution& r);

private:
    // One throw judged alone: pieces taken and the wall gap it leaves.
    struct Outcome {
        int pieces = 0;
        int wallGap = 0;
    };
    // The best single throw of a ball of that colour at the live slots in reach, one per group.
    static Outcome BestSingle(const quill::gametemplate::level::BoardModel& board, int ballColorId, Reach reach);

    quill::gametemplate::managers::TutorialTables tables_;
    quill::gametemplate::managers::TutorialGate gate_{tables_};
    engine::Random random_;
};

}  // namespace kv::testing
