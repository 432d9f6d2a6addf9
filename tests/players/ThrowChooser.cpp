#include "players/ThrowChooser.h"

#include <algorithm>
#include <tuple>

#include "game/Scripts/Level/BoardState.h"
#include "game/Scripts/Level/ThrowResolver.h"
#include "tools/levels/LevelSolver.h"

namespace kv::testing {

using quill::gametemplate::level::BoardModel;
using quill::gametemplate::level::BoardState;
using quill::gametemplate::level::ThrowResolver;

std::vector<int> ThrowChooser::Candidates(const BoardModel& board, Reach reach, int level, int step) const {
    std::vector<int> out;
    const int from = std::max(0, reach.firstRow * board.Column());
    const int to = std::min(board.Count(), (reach.firstRow + reach.rows) * board.Column());
    for (int uid = from; uid < to; ++uid) {
        if (!board.IsLive(uid)) continue;
        // Deciding has no effect by itself: the input manager stores the step only when it plays one.
        if (gate_.Decide(level, step, uid, board).Allowed) out.push_back(uid);
    }
    return out;
}

ThrowChooser::Choice ThrowChooser::Choose(const BoardModel& board, const std::vector<int>& candidates,
                                          int ballColorId, Reach reach) {
    const BoardState before(board);
    std::vector<Choice> best;
    auto better = [](const Choice& a, const Choice& b) {
        return std::tie(a.pieces, b.wallGap) > std::tie(b.pieces, a.wallGap);
    };
    // Every slot of a group resolves alike, so one throw per group is judged.
    std::vector<char> seen(static_cast<std::size_t>(board.Count()), 0);
    for (int uid : candidates) {
        if (seen[static_cast<std::size_t>(uid)]) continue;
        for (int m : before.GetGroup(uid)) seen[static_cast<std::size_t>(m)] = 1;
        const auto r = ThrowResolver::Resolve(board, uid, ballColorId);
        Choice c{uid, r.IsBlast ? r.StarValue : 0, 0};
        if (!r.IsBlast) {
            BoardState after = before;
            for (int m : r.PreMergeGroup) after.SetPieceColor(m, ballColorId);
            c.wallGap = quill::tools::levels::LevelSolver::WallGap(board, after, reach.firstRow, reach.rows);
        }
        if (best.empty() || better(c, best.front())) {
            best.assign(1, c);
        } else if (!better(best.front(), c)) {
            best.push_back(c);
        }
    }
    if (best.empty()) return {};
    return best[static_cast<std::size_t>(random_.Range(0, static_cast<std::int32_t>(best.size())))];
}

}  // namespace kv::testing
