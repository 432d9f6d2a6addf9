/*
 * Works out the slide after a blast from the board's live slots and the blast's anchor.
 * PlatformMovement takes the distance from the lowest live row but the duration from the blasted
 * rows, so the two need not agree. No state is kept between calls, so the blast must already be
 * applied to the board when the plan is made.
 */
#include "game/Scripts/Level/BoardScroll.h"

namespace kv::quill::gametemplate::level {

namespace {
struct SlideRows {
    int top;
    int bottom;
};
// The top row is exclusive: with 5 columns, uids 7 to 18 give bottom 1 and top 4, three rows or
// 0.75 s.
SlideRows RowsOf(int column, int minUid, int maxUid) { return {maxUid / column + 1, minUid / column}; }
}  // namespace

std::optional<BoardScroll::Plan> BoardScroll::PlatformMovement(const BoardModel& board, int maxUid, int min) {
    // Uids rise row by row, so the first live one lies in the lowest live row: uid 12 with 5
    // columns is row 2, PosZ 1.0.
    int lowest = -1;
    for (int uid = 0; uid < board.Count(); ++uid) {
        if (board.IsLive(uid)) {
            lowest = uid;
            break;
        }
    }
    if (lowest == -1) return std::nullopt;
    const int column = board.Column();
    Plan plan;
    plan.LowestLiveUid = lowest;
    plan.PosZ = BoardModel::kOffsetZ * static_cast<float>(lowest / column);
    // The anchor is one row above the first live slot beyond the group; the slide ends at that slot's row.
    const SlideRows rows = RowsOf(column, min, maxUid - column);
    plan.TopRow = rows.top;
    plan.BottomRow = rows.bottom;
    plan.Duration = PlatformDelaySpeed(column, min, maxUid - column);
    return plan;
}

float BoardScroll::PlatformDelaySpeed(int column, int minUid, int maxUid) {
    const SlideRows rows = RowsOf(column, minUid, maxUid);
    return static_cast<float>(rows.top - rows.bottom) * kSecondsPerRow;
}

const std::vector<int>* BoardScroll::HighlightAfterSlide(const managers::TutorialTables& tables, int level,
                                                         int tutorial) {
    if (level != 1) return nullptr;
    switch (tutorial) {
        case 2: return &tables.Tutorial1Step2();
        case 3: return &tables.Tutorial1Step3();
        case 4: return &tables.Tutorial1Step4();
        case 5: return &tables.Tutorial1Step5();
        default: return nullptr;
    }
}

}  // namespace kv::quill::gametemplate::level
