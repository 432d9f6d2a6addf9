/*
 * Scores throws on a copy of the board, so nothing in the running game changes. Candidates narrows
 * the slots to those the tutorial gate allows, and Choose resolves one slot per group of them. It
 * then rebuilds the board each throw leaves and lets BestSingle judge the next ball there. Blasts
 * are ranked by pieces taken, other throws by the gap LevelSolver still measures between the
 * walls.
 */
#include "players/ThrowChooser.h"

#include <algorithm>
#include <tuple>

#include "game/Scripts/Level/BoardState.h"
#include "game/Scripts/Level/ThrowResolver.h"
#include "tools/levels/LevelSolver.h"

namespace kv::testing {

using quill::gametemplate::level::BoardModel;
using quill::gametemplate::level::BoardState;
using quill::gametemplate::level::ThrowResolution;
using quill::gametemplate::level::ThrowResolver;
using quill::tools::levels::LevelSolver;

namespace {
// The first slot of each group among `uids`: every slot of a group resolves alike.
std::vector<int> OnePerGroup(const BoardState& state, const std::vector<int>& uids) {
    std::vector<char> seen(static_cast<std::size_t>(state.Count()), 0);
    std::vector<int> out;
    for (int uid : uids) {
        if (seen[static_cast<std::size_t>(uid)]) continue;
        // Marking the whole group skips its later members: on the row 1 1 1 1 2 1 1 1 1, slots 0
        // to 8 come down to 0, 4 and 5.
        for (int m : state.GetGroup(uid)) seen[static_cast<std::size_t>(m)] = 1;
        out.push_back(uid);
    }
    return out;
}

std::vector<int> LiveInReach(const BoardModel& board, ThrowChooser::Reach reach) {
    std::vector<int> out;
    // Both ends are clamped because the reach may run past the board: with 9 columns, 3 rows and a
    // reach of {1, 7}, slots 9 to 26 are scanned.
    const int from = std::max(0, reach.firstRow * board.Column());
    const int to = std::min(board.Count(), (reach.firstRow + reach.rows) * board.Column());
    for (int uid = from; uid < to; ++uid)
        if (board.IsLive(uid)) out.push_back(uid);
    return out;
}

}  // namespace

// Rebuilt from the colours: the rules follow links only to live slots and only dead slots lose their wall
// flags, so it plays like the kept one.
BoardModel ThrowChooser::BoardAfter(const BoardModel& board, const ThrowResolution& r) {
    std::vector<int> ids(static_cast<std::size_t>(board.Count()));
    for (int uid = 0; uid < board.Count(); ++uid) ids[static_cast<std::size_t>(uid)] = board.IsLive(uid) ? board.PieceColor(uid) : -1;
    for (int uid : r.PreMergeGroup) ids[static_cast<std::size_t>(uid)] = r.BallColorId;
    // Removal has to come after the repaint, or a slot in both lists would come back as a live
    // piece.
    for (int uid : r.Group) ids[static_cast<std::size_t>(uid)] = -1;
    for (int uid : r.FallObject) ids[static_cast<std::size_t>(uid)] = -1;
    return std::move(*BoardModel::Create(board.Column(), board.Row(), ids));
}

namespace {
int GapAfterPaint(const BoardModel& board, const BoardState& before, const ThrowResolution& r,
                  ThrowChooser::Reach reach) {
    // Painting a copy keeps `before` unchanged for the other throws measured against it.
    BoardState after = before;
    for (int m : r.PreMergeGroup) after.SetPieceColor(m, r.BallColorId);
    return LevelSolver::WallGap(board, after, reach.firstRow, reach.rows);
}
}  // namespace

std::vector<int> ThrowChooser::Candidates(const BoardModel& board, Reach reach, int level, int step) const {
    std::vector<int> out;
    for (int uid : LiveInReach(board, reach)) {
        // Deciding has no effect by itself: the input manager stores the step only when it plays one.
        if (gate_.Decide(level, step, uid, board).Allowed) out.push_back(uid);
    }
    return out;
}

ThrowChooser::Outcome ThrowChooser::BestSingle(const BoardModel& board, int ballColorId, Reach reach) {
    const BoardState before(board);
    // The baseline is no pieces and the present gap, so a throw without a blast counts only if it
    // narrows that gap.
    Outcome best{0, LevelSolver::WallGap(board, before, reach.firstRow, reach.rows)};
    for (int uid : OnePerGroup(before, LiveInReach(board, reach))) {
        const auto r = ThrowResolver::Resolve(board, uid, ballColorId);
        const Outcome o = r.IsBlast ? Outcome{r.StarValue, 0} : Outcome{0, GapAfterPaint(board, before, r, reach)};
        // The gaps are swapped between the two sides so that more pieces win first and then the
        // smaller gap.
        if (std::tie(o.pieces, best.wallGap) > std::tie(best.pieces, o.wallGap)) best = o;
    }
    return best;
}

ThrowChooser::Choice ThrowChooser::Choose(const BoardModel& board, const std::vector<int>& candidates,
                                          int ballColorId, int nextColorId, Reach reach) {
    const BoardState before(board);
    std::vector<Choice> best;
    auto better = [](const Choice& a, const Choice& b) {
        return std::tie(a.pieces, a.piecesNow, b.wallGap) > std::tie(b.pieces, b.piecesNow, a.wallGap);
    };
    for (int uid : OnePerGroup(before, candidates)) {
        const auto r = ThrowResolver::Resolve(board, uid, ballColorId);
        Choice c{uid, r.IsBlast ? r.StarValue : 0, r.IsBlast ? r.StarValue : 0, 0};
        if (!r.IsAnyLiveLeft) {
            c.wallGap = 0;
        } else if (nextColorId >= 0) {
            // The next ball may go to any live slot in the same reach; the tutorial gate is not
            // asked about it.
            const Outcome next = BestSingle(BoardAfter(board, r), nextColorId, reach);
            c.pieces += next.pieces;
            c.wallGap = next.wallGap;
        } else if (!r.IsBlast) {
            c.wallGap = GapAfterPaint(board, before, r, reach);
        }
        if (best.empty() || better(c, best.front())) {
            best.assign(1, c);
        } else if (!better(best.front(), c)) {
            // Neither beats the other, so all three keys are equal. With that same row, a 2
            // followed by a 1 scores 9 pieces, 0 now and gap 0 from slots 0, 4 and 5 alike.
            best.push_back(c);
        }
    }
    if (best.empty()) return {};
    return best[static_cast<std::size_t>(random_.Range(0, static_cast<std::int32_t>(best.size())))];
}

}  // namespace kv::testing
