#include "tools/levels/LevelSolver.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <memory>
#include <unordered_set>

#include "game/Scripts/Level/ThrowResolver.h"

namespace kv::quill::tools::levels {

using gametemplate::level::BoardModel;
using gametemplate::level::BoardState;
using gametemplate::level::ThrowResolver;

namespace {
// What `WallGap` returns when no path exists, and also its limit, since a path of cost 40 or more
// is dropped. At 6 per recolour it adds 240 to a score.
constexpr int kNoPath = 40;
// One recolour short of a blast is worth about this many pieces.
constexpr int kGapWeight = 6;

struct Node {
    PlayState State;
    std::shared_ptr<const BoardModel> Board;
    // A working copy of the board, copied for each throw judged: cheaper than reading the board again.
    std::shared_ptr<const BoardState> Slots;
    std::vector<HeadlessPlayer::Throw> Line;
    // The judgement of the board as it stands, for throws that change nothing.
    int StayScore = 0;
};

// Lower is better: 36 pieces with the walls already joined score 36 and rank ahead of 30 pieces
// that need two recolours, 30 + 6 * 2 = 42.
int Score(const BoardModel& board, const BoardState& state, int live, int firstRow, int rows) {
    return live + kGapWeight * LevelSolver::WallGap(board, state, firstRow, rows);
}

Node MakeNode(const HeadlessPlayer& player, PlayState state, std::shared_ptr<const BoardModel> board,
              std::vector<HeadlessPlayer::Throw> line) {
    auto slots = std::make_shared<const BoardState>(*board);
    // Has to be worked out before the return, which moves `state` and `board` away.
    const int stay = Score(*board, *slots, state.LivePieces, player.FirstAimRow(state), player.AimRows(state));
    return {std::move(state), std::move(board), std::move(slots), std::move(line), stay};
}

struct Candidate {
    std::size_t Parent;
    HeadlessPlayer::Throw Throw;
    int Score;
};

std::size_t Key(const PlayState& s) {
    std::size_t h = 1469598103934665603ull;
    auto mix = [&h](std::size_t v) { h = (h ^ v) * 1099511628211ull; };
    for (int c : s.Colors) mix(static_cast<std::size_t>(c + 2));
    // Widened before the offset: the step comes from the store and may be anything up to INT_MAX.
    for (int v : {s.Current, s.Backup, s.Step, s.ScrolledRows, s.MovesLeft, s.Feeder->SeedCounter(),
                  s.Feeder->TutorialFeedCounter()})
        mix(static_cast<std::size_t>(static_cast<long long>(v) + 1000));
    return h;
}

// Pieces left after the throw, plus the recolours a blast would still need; a win scores lowest.
int Judge(const HeadlessPlayer& player, const Node& node, const HeadlessPlayer::Throw& t) {
    const BoardModel& board = *node.Board;
    const int ball = HeadlessPlayer::BallOf(node.State, t);
    // A ball of the group's own colour only blasts a group that already spans the walls.
    if (ball == node.Slots->PieceColor(t.Uid) && !node.Slots->IsMatchableCell(t.Uid)) return node.StayScore;
    const auto r = ThrowResolver::Resolve(board, t.Uid, ball);
    BoardState after = *node.Slots;
    int live = node.State.LivePieces;
    int firstRow = player.FirstAimRow(node.State);
    if (!r.IsBlast) {
        for (int uid : r.PreMergeGroup) after.SetPieceColor(uid, r.BallColorId);
    } else {
        for (int uid : r.Group) after.SetDestroyed(uid);
        for (int uid : r.FallObject) after.SetDestroyed(uid);
        live -= r.StarValue;
        // An emptied board has no wall-to-wall path, so without this return a win would score 0 +
        // 6 * 40 = 240 instead of coming first.
        if (live == 0) return -1;
        // Uids run row by row, so the first live one gives the new first row: uid 20 on 9 columns
        // is row 2.
        for (int uid = 0; uid < after.Count(); ++uid) {
            if (after.IsLive(uid)) {
                firstRow = uid / board.Column();
                break;
            }
        }
    }
    return Score(board, after, live, firstRow, player.AimRows(node.State));
}
}  // namespace

int LevelSolver::WallGap(const BoardModel& board, const BoardState& state, int firstRow, int rows) {
    const int column = state.Column();
    // Clamped to the board, so a window reaching past the last row is cut short. With 9 columns,
    // first row 2 and 3 rows it covers uids 18 to 44.
    const int from = std::max(0, firstRow * column);
    const int to = std::min(state.Count(), (firstRow + rows) * column);
    auto usable = [&](int uid) { return uid >= from && uid < to && state.IsLive(uid); };
    // 0-1 search: stepping within a colour is free, into another colour costs one recolour.
    std::vector<int> cost(static_cast<std::size_t>(state.Count()), std::numeric_limits<int>::max());
    std::deque<int> queue;
    for (int uid = from; uid < to; uid += column) {
        if (usable(uid)) {
            cost[static_cast<std::size_t>(uid)] = 0;
            queue.push_back(uid);
        }
    }
    int best = kNoPath;
    while (!queue.empty()) {
        const int uid = queue.front();
        queue.pop_front();
        const int here = cost[static_cast<std::size_t>(uid)];
        // The queue is in cost order, so the first right-wall piece taken out sets the cheapest
        // path and the rest of the queue drains here.
        if (here >= best) continue;
        if (uid % column == column - 1) {
            best = here;
            continue;
        }
        const auto& m = board.Slot(uid);
        for (int n : {m.UpNeighbourUid, m.DownNeighbourUid, m.LeftUpNeighbourUid, m.RightUpNeighbourUid,
                      m.LeftDownNeighbourUid, m.RightDownNeighbourUid}) {
            if (n == -1 || !usable(n)) continue;
            // Colours 1 1 2 2 1 along a path cost 2, one for each change.
            const int step = state.PieceColor(n) == state.PieceColor(uid) ? 0 : 1;
            if (here + step < cost[static_cast<std::size_t>(n)]) {
                cost[static_cast<std::size_t>(n)] = here + step;
                if (step == 0) queue.push_front(n);
                else queue.push_back(n);
            }
        }
    }
    return best;
}

std::optional<std::vector<HeadlessPlayer::Throw>> LevelSolver::Solve(HeadlessPlayer& player) const {
    std::vector<Node> beam;
    {
        PlayState start = player.Start();
        auto board = std::make_shared<const BoardModel>(player.Board(start));
        beam.push_back(MakeNode(player, std::move(start), std::move(board), {}));
    }
    while (!beam.empty()) {
        std::vector<Candidate> candidates;
        for (std::size_t i = 0; i < beam.size(); ++i) {
            for (const auto& t : player.Throws(beam[i].State, *beam[i].Board))
                candidates.push_back({i, t, Judge(player, beam[i], t)});
        }
        // Stable, so equal scores keep the order the throws were listed in.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.Score < b.Score; });
        std::vector<Node> next;
        std::unordered_set<std::size_t> seen;
        for (const Candidate& c : candidates) {
            const Node& parent = beam[c.Parent];
            std::shared_ptr<const BoardModel> board;
            PlayState state = player.Play(parent.State, c.Throw, nullptr, &board);
            std::vector<HeadlessPlayer::Throw> line = parent.Line;
            line.push_back(c.Throw);
            // Tested before the moves left, so a win with the last move counts. `Judge` gives a
            // win -1, which sorts it ahead of the throws that fill the beam.
            if (state.IsWon()) return line;
            if (state.MovesLeft <= 0 || !seen.insert(Key(state)).second) continue;
            next.push_back(MakeNode(player, std::move(state), std::move(board), std::move(line)));
            if (static_cast<int>(next.size()) == beamWidth_) break;
        }
        beam = std::move(next);
    }
    return std::nullopt;
}

}  // namespace kv::quill::tools::levels
