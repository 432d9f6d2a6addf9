// The resolution replayed step by step with plain lists and linear "contains" searches, the slow and obvious
// way, and compared with the resolver on many seeded boards: same groups, same order, same board after.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/core/Random.h"
#include "game/Scripts/Level/ThrowResolver.h"

using namespace kv::quill::gametemplate::level;

namespace {
// The slot's colour and the piece's colour are kept apart because a blast clears the first and
// leaves the second, while a drop clears both.
struct RefSlot {
    int color, piece;
    bool live, left, right;
    // -1 means no neighbour on that side. The order matters: groups are compared element by
    // element, and this order decides how a walk lists its members.
    std::array<int, 6> links;  // Up, Down, LeftUp, RightUp, LeftDown, RightDown
};

// A slot's index in s is its uid. fall collects dropped uids over several IsTopItem calls, until
// Replay empties it.
struct RefBoard {
    int column;
    std::vector<RefSlot> s;
    std::vector<int> fall;

    static bool Has(const std::vector<int>& l, int v) { return std::find(l.begin(), l.end(), v) != l.end(); }

    // Live neighbours in link order; dead slots therefore never join or connect a group through
    // this list.
    std::vector<int> Neighbours(int m) const {
        std::vector<int> out;
        for (int l : s[m].links)
            if (l != -1 && s[l].live) out.push_back(l);
        return out;
    }
    // Collects the connected pieces of one colour. The list is both the result and the visited
    // set. The new neighbours of m are all appended before the walk goes into the first of them,
    // so the order is neither plain breadth-first nor depth-first. A dead start is listed but does
    // not spread.
    void GetGroup(int m, std::vector<int>& list) const {
        if (!Has(list, m)) list.push_back(m);
        std::vector<int> added;
        for (int n : Neighbours(m)) {
            if (s[m].piece == s[n].piece && !Has(list, n) && s[m].live) {
                list.push_back(n);
                added.push_back(n);
            }
        }
        for (int n : added) GetGroup(n, list);
    }
    // The two walls may be touched by different members of the group; one piece that carries both
    // flags is enough too.
    bool IsMatchableCell(int m) const {
        std::vector<int> list;
        GetGroup(m, list);
        bool l = false, r = false;
        for (int x : list) {
            l = l || s[x].left;
            r = r || s[x].right;
        }
        return l && r;
    }
    // The same walk without the colour test, kept below uid + column. With uid 16 on a board 4
    // wide it can enter slots up to 19, which includes the anchor itself but not the next row.
    void GetFallGroup(int m, std::vector<int>& list, int uid) const {
        if (!Has(list, m) && s[m].live) list.push_back(m);
        std::vector<int> added;
        for (int n : Neighbours(m)) {
            if (!Has(list, n) && n < uid + column && s[n].live) {
                list.push_back(n);
                added.push_back(n);
            }
        }
        for (int n : added) GetFallGroup(n, list, uid);
    }
    // Not a pure test: if the island does not hold uid, its members die here and join fall in walk
    // order. Killing them at once keeps a later candidate from listing them again.
    bool IsTopItem(int c, int uid) {
        std::vector<int> list;
        GetFallGroup(c, list, uid);
        if (Has(list, uid)) return true;
        for (int x : list) {
            s[x].live = false;
            fall.push_back(x);
        }
        return false;
    }
};

// Copies the state, so from here on the two boards change independently.
RefBoard FromModel(const BoardModel& b) {
    RefBoard r{b.Column(), {}, {}};
    for (int uid = 0; uid < b.Count(); ++uid) {
        const auto& m = b.Slot(uid);
        r.s.push_back({m.ColorId, b.PieceColor(uid), !m.IsDestroy, m.IsLeft, m.IsRight,
                       {m.UpNeighbourUid, m.DownNeighbourUid, m.LeftUpNeighbourUid, m.RightUpNeighbourUid,
                        m.LeftDownNeighbourUid, m.RightDownNeighbourUid}});
    }
    return r;
}

// Without a blast the last lists stay empty and maxUid stays -1, which is also what the resolver
// has to report.
struct RefOutcome {
    std::vector<int> preMerge, group, fall;
    bool blast = false;
    int maxUid = -1, min = -1;
};

RefOutcome Replay(RefBoard& b, int landed, int ball) {
    RefOutcome o;
    b.GetGroup(landed, o.preMerge);
    // Repainting comes before the wall test, so neighbours that already had the ball's colour
    // count towards reaching the walls.
    for (int x : o.preMerge) b.s[x].color = b.s[x].piece = ball;
    o.blast = b.IsMatchableCell(landed);
    if (!o.blast) return o;
    b.GetGroup(landed, o.group);
    // Finds the anchor. With highest group uid 7 and 4 columns the search starts after 11; if 12
    // is the first live slot there, the anchor is 12 + 4 = 16.
    int maxUid = *std::max_element(o.group.begin(), o.group.end()) + b.column;
    const int n = static_cast<int>(b.s.size());
    int found = -1;
    for (int u = 0; u < n && found == -1; ++u)
        if (b.s[u].live && u > maxUid) found = u;
    // With nothing live further up, the anchor lies beyond the last slot. No island can hold it,
    // so the candidates drop.
    maxUid = found != -1 ? found + b.column : n - 1 + b.column;
    // The group has to die before the candidates are gathered, or it would be a candidate itself
    // and would join islands together.
    for (int x : o.group) {
        b.s[x].color = -1;
        b.s[x].live = false;
    }
    std::vector<int> candidates;
    for (int u = 0; u < n; ++u)
        if (b.s[u].live && u < maxUid) candidates.push_back(u);
    // The candidates were listed once in advance, so one may have dropped with an earlier island;
    // hence the second live test. Just the slot a dropped walk started from loses its wall flags
    // here.
    for (int c : candidates) {
        if (b.s[c].live && !b.IsTopItem(c, maxUid)) b.s[c].left = b.s[c].right = false;
    }
    for (int x : b.fall) {
        b.s[x].color = b.s[x].piece = -1;
        b.s[x].live = false;
    }
    // The blasted group gives up its wall flags last; its piece colour stays.
    for (int x : o.group) b.s[x].left = b.s[x].right = false;
    o.fall = b.fall;
    o.maxUid = maxUid;
    // The lowest dropped uid, or the lowest blasted one when nothing dropped.
    const auto& from = o.fall.empty() ? o.group : o.fall;
    o.min = *std::min_element(from.begin(), from.end());
    b.fall.clear();
    return o;
}
}  // namespace

TEST(ThrowResolverReferenceTest, MatchesTheStepByStepResolutionOnSeededBoards) {
    // A fixed seed, so a failing round can be repeated.
    kv::engine::Random rng(12345u);
    const int widths[] = {1, 2, 3, 4, 5, 9, 10, 11};
    int blasts = 0, drops = 0;
    for (int round = 0; round < 400; ++round) {
        // The upper bound is exclusive, so this indexes the eight widths. Width 1 makes a piece
        // touch both walls.
        const int column = widths[rng.Range(0, 8)];
        const int row = rng.Range(2, 11);
        const int colors = rng.Range(2, 4);
        std::vector<int> ids;
        // Two draws in ten leave the slot empty, which gives the boards gaps and islands.
        for (int i = 0; i < column * row; ++i) ids.push_back(rng.Range(0, 10) < 2 ? -1 : rng.Range(0, colors));
        BoardModel board = BoardModel::Create(column, row, ids).value();
        // Copied once per round: later throws start from whatever the earlier ones left on both
        // boards.
        RefBoard ref = FromModel(board);

        for (int throwNo = 0; throwNo < 4 && board.AnyLive(); ++throwNo) {
            std::vector<int> live;
            for (int u = 0; u < board.Count(); ++u)
                if (board.IsLive(u)) live.push_back(u);
            // Lands on live slots only; AnyLive in the loop condition keeps the list from being
            // empty.
            const int landed = live[static_cast<std::size_t>(rng.Range(0, static_cast<int>(live.size())))];
            const int ball = rng.Range(0, colors);
            SCOPED_TRACE(testing::Message() << "round " << round << " throw " << throwNo << " at " << landed);

            const RefOutcome want = Replay(ref, landed, ball);
            const ThrowResolution got = ThrowResolver::ResolveAndApply(board, landed, ball);
            // ASSERT ends the test at the first difference, since later throws would compare
            // boards that had already parted.
            ASSERT_EQ(got.PreMergeGroup, want.preMerge);
            ASSERT_EQ(got.IsBlast, want.blast);
            ASSERT_EQ(got.Group, want.group);
            ASSERT_EQ(got.MaxUid, want.maxUid);
            ASSERT_EQ(got.FallObject, want.fall);
            if (want.blast) {
                ASSERT_EQ(got.MinUid, want.min);
            }
            for (int u = 0; u < board.Count(); ++u) {
                const auto& m = board.Slot(u);
                const RefSlot& r = ref.s[static_cast<std::size_t>(u)];
                ASSERT_EQ(m.ColorId, r.color) << "slot " << u;
                ASSERT_EQ(board.PieceColor(u), r.piece) << "slot " << u;
                ASSERT_EQ(!m.IsDestroy, r.live) << "slot " << u;
                ASSERT_EQ(m.IsLeft, r.left) << "slot " << u;
                ASSERT_EQ(m.IsRight, r.right) << "slot " << u;
            }
            ASSERT_EQ(got.IsAnyLiveLeft, board.AnyLive());
            blasts += got.IsBlast ? 1 : 0;
            drops += got.FallObject.empty() ? 0 : 1;
        }
    }
    // The seeded boards must actually exercise blasts and drops.
    EXPECT_GT(blasts, 100);
    EXPECT_GT(drops, 50);
}
