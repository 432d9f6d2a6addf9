#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "game/Scripts/Level/BoardModel.h"
#include "game/Scripts/Managers/TutorialGate.h"
#include "game/Scripts/Managers/TutorialTables.h"

namespace kv::testing {

// Picks where a ball goes on the plain board: among the live slots the crosshair reaches and the tutorial
// lets through, the throw that takes the most pieces off; without any blast, the one that leaves the
// fewest recolours between the two walls. Ties go to its own seeded generator.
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
        int pieces = 0;   // blasted and dropped
        int wallGap = 0;  // recolours still needed for a blast afterwards (no blast only)
    };

    explicit ThrowChooser(std::uint32_t seed) : random_(seed) {}

    // The slots a throw may go to now: live, in reach, and let through by the tutorial at that level
    // and step.
    std::vector<int> Candidates(const quill::gametemplate::level::BoardModel& board, Reach reach, int level,
                                int step) const;
    // The best of the candidates for a ball of that colour; uid -1 when there is none.
    Choice Choose(const quill::gametemplate::level::BoardModel& board, const std::vector<int>& candidates,
                  int ballColorId, Reach reach);

private:
    quill::gametemplate::managers::TutorialTables tables_;
    quill::gametemplate::managers::TutorialGate gate_{tables_};
    engine::Random random_;
};

}  // namespace kv::testing
