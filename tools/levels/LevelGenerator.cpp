#include "tools/levels/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "game/Scripts/Level/BoardModel.h"
#include "game/Scripts/Level/BoardState.h"
#include "tools/levels/HeadlessPlayer.h"
#include "tools/levels/LevelSchedule.h"
#include "tools/levels/LevelSolver.h"

namespace kv::quill::tools::levels {

using game::WrapperLevelData;

namespace {

// A board drawn as rows of colour digits, the back row first as the player sees it; '.' is an empty place.
WrapperLevelData FromPicture(int ballCount, const std::vector<std::string>& rowsBackFirst) {
    WrapperLevelData d;
    d.BallCount = ballCount;
    d.Row = static_cast<int>(rowsBackFirst.size());
    d.Column = static_cast<int>(rowsBackFirst.front().size());
    d.BallDataList.emplace();
    for (auto row = rowsBackFirst.rbegin(); row != rowsBackFirst.rend(); ++row) {
        if (static_cast<int>(row->size()) != d.Column) throw std::logic_error("a picture row of the wrong width");
        for (char c : *row) d.BallDataList->push_back(c == '.' ? -1 : c - '0');
    }
    return d;
}

// The neighbours of a place in the staggered grid, as the board links them, within rows [rowFrom, rowTo).
std::vector<int> GridNeighbours(int uid, int column, int rowFrom, int rowTo) {
    std::vector<int> out;
    const int c = uid % column;
    const bool odd = c % 2 == 1;
    auto add = [&](int n) {
        if (n >= rowFrom * column && n < rowTo * column) out.push_back(n);
    };
    add(uid + column);
    add(uid - column);
    if (c != 0) {
        add(odd ? uid - column - 1 : uid - 1);
        add(odd ? uid - 1 : uid + column - 1);
    }
    if (c != column - 1) {
        add(odd ? uid - column + 1 : uid + 1);
        add(odd ? uid + 1 : uid + column + 1);
    }
    return out;
}

template <class T>
const T& PickFrom(const std::vector<T>& items, engine::Random& rng) {
    return items[static_cast<std::size_t>(rng.Range(0, static_cast<int>(items.size())))];
}

// Fills rows [rowFrom, rowTo) with blobs of about `blobSize` places, grown side by side from random seeds,
// each coloured unlike the blobs it touches where the palette allows: the groups the player meets are
// about the size of a blob.
void FillBlobs(std::vector<int>& ids, int column, int rowFrom, int rowTo, const std::vector<int>& palette,
               double blobSize, engine::Random& rng) {
    const int begin = rowFrom * column;
    const int end = rowTo * column;
    std::vector<int> blobOf(ids.size(), -1);
    std::vector<int> free;
    for (int uid = begin; uid < end; ++uid) free.push_back(uid);
    const int blobs = std::max(1, static_cast<int>(std::lround(static_cast<double>(free.size()) / blobSize)));
    std::vector<std::vector<int>> members(static_cast<std::size_t>(blobs));
    for (int b = 0; b < blobs && !free.empty(); ++b) {
        const auto pick = static_cast<std::size_t>(rng.Range(0, static_cast<int>(free.size())));
        blobOf[static_cast<std::size_t>(free[pick])] = b;
        members[static_cast<std::size_t>(b)].push_back(free[pick]);
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    // Round by round every blob takes one free place beside it, so the blobs stay about the same size.
    std::size_t unassigned = free.size();
    while (unassigned > 0) {
        bool grew = false;
        for (auto& blob : members) {
            std::vector<int> open;
            for (int m : blob) {
                for (int n : GridNeighbours(m, column, rowFrom, rowTo)) {
                    if (blobOf[static_cast<std::size_t>(n)] == -1) open.push_back(n);
                }
            }
            if (open.empty()) continue;
            const int n = PickFrom(open, rng);
            blobOf[static_cast<std::size_t>(n)] = blobOf[static_cast<std::size_t>(blob.front())];
            blob.push_back(n);
            --unassigned;
            grew = true;
        }
        if (!grew) break;
    }
    // Colour the blobs in seed order, each unlike its coloured neighbours while the palette has room.
    std::vector<int> colourOf(static_cast<std::size_t>(blobs), -1);
    for (int b = 0; b < blobs; ++b) {
        std::vector<char> used(7, 0);
        for (int m : members[static_cast<std::size_t>(b)]) {
            for (int n : GridNeighbours(m, column, rowFrom, rowTo)) {
                const int nb = blobOf[static_cast<std::size_t>(n)];
                if (nb != b && colourOf[static_cast<std::size_t>(nb)] != -1) used[static_cast<std::size_t>(colourOf[static_cast<std::size_t>(nb)])] = 1;
            }
        }
        std::vector<int> options;
        for (int c : palette) {
            if (!used[static_cast<std::size_t>(c)]) options.push_back(c);
        }
        colourOf[static_cast<std::size_t>(b)] = PickFrom(options.empty() ? palette : options, rng);
    }
    for (int uid = begin; uid < end; ++uid) ids[static_cast<std::size_t>(uid)] = colourOf[static_cast<std::size_t>(blobOf[static_cast<std::size_t>(uid)])];
}

// A group that already reaches both walls would blast with the first ball of its colour: no puzzle.
bool HasWallToWallGroup(const WrapperLevelData& d) {
    const auto board = gametemplate::level::BoardModel::Create(d.Column, d.Row, *d.BallDataList).value();
    const gametemplate::level::BoardState state(board);
    for (int uid = 0; uid < board.Count(); uid += d.Column) {
        if (state.IsLive(uid) && state.IsMatchableCell(uid)) return true;
    }
    return false;
}

struct Shape {
    int Column;
    int Row;
    int Colours;
    double BlobSize;
    // Share of the solver's moves given on top.
    double Spare;
    // The moves the solver should need, about: the candidate nearest to it ships.
    int TargetMoves;
};

// The curve: four widths one after the other, each band growing taller with more colours; blobs shrink
// and the spare moves thin out over the whole run.
Shape ShapeOf(int n) {
    struct Band { int first, last, column, rowFrom, rowTo, coloursFrom, coloursTo; };
    static const Band bands[] = {{2, 12, 9, 18, 26, 3, 4}, {13, 24, 11, 18, 26, 4, 5},
                                 {25, 38, 13, 18, 26, 5, 6}, {39, 57, 15, 20, 28, 6, 7}};
    for (const Band& b : bands) {
        if (n < b.first || n > b.last) continue;
        const double t = static_cast<double>(n - b.first) / static_cast<double>(b.last - b.first);
        const double overall = static_cast<double>(n - 2) / 55.0;
        Shape s;
        s.Column = b.column;
        s.Row = b.rowFrom + static_cast<int>(std::lround(t * (b.rowTo - b.rowFrom)));
        s.Colours = b.coloursFrom + static_cast<int>(std::floor(t * (b.coloursTo - b.coloursFrom) + 0.5));
        s.BlobSize = 3.6 - 0.4 * overall;
        s.Spare = 0.6 - 0.35 * overall;
        s.TargetMoves = 4 + static_cast<int>(std::lround(26.0 * overall));
        return s;
    }
    throw std::out_of_range("no generated level " + std::to_string(n));
}

std::vector<int> Palette(int colours, engine::Random& rng) {
    std::vector<int> all{0, 1, 2, 3, 4, 5, 6};
    // A partial shuffle picks which colour ids a level uses.
    for (int i = 0; i < colours; ++i) {
        const int j = i + rng.Range(0, 7 - i);
        std::swap(all[static_cast<std::size_t>(i)], all[static_cast<std::size_t>(j)]);
    }
    all.resize(static_cast<std::size_t>(colours));
    return all;
}

constexpr int kSearchBudget = 200;

// The move budget for a board the solver cleared in `needed` moves.
int Budget(int needed, double spare) { return needed + std::max(3, static_cast<int>(std::lround(needed * spare))); }

// Sets the budget and makes sure the solver also wins within it (the swap rule depends on moves left).
WrapperLevelData WithBudget(WrapperLevelData d, int fileNumber, int needed, double spare) {
    for (d.BallCount = Budget(needed, spare);; ++d.BallCount) {
        const int level = LevelSchedule::PlayedAtLevel(fileNumber);
        HeadlessPlayer player(d, level, LevelSchedule::StartStep(level));
        if (LevelSolver().Solve(player)) return d;
        if (d.BallCount > kSearchBudget) throw std::runtime_error("level " + std::to_string(fileNumber) + " lost its win");
    }
}

// Level 5: a hammer layer in rows 9 and 10 that only the range booster reaches; the opening ball 2
// joins the two wall-side blocks of 2 through it and drops everything in front. Above it an ordinary
// board of four colours.
WrapperLevelData HammerLevel(engine::Random& rng) {
    const int column = 9, rows = 28;
    for (;;) {
        WrapperLevelData d;
        d.Column = column;
        d.Row = rows;
        d.BallDataList.emplace(static_cast<std::size_t>(column * rows), -1);
        auto& ids = *d.BallDataList;
        FillBlobs(ids, column, 0, 9, {0, 1, 3, 5}, 4.0, rng);
        const std::string band[2] = {"222444222", "222444222"};  // rows 9 and 10, column 0 first
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < column; ++c) ids[static_cast<std::size_t>((9 + r) * column + c)] = band[r][static_cast<std::size_t>(c)] - '0';
        ids[8 * column + 4] = 4;  // uid 76, the front tip of the hammer slots
        FillBlobs(ids, column, 11, rows, {0, 1, 2, 3}, 4.5, rng);
        // Row 11 keeps clear of 2, so the blocks of 2 meet only through the hammer slots.
        for (int c = 0; c < column; ++c) {
            int& id = ids[static_cast<std::size_t>(11 * column + c)];
            if (id == 2) id = c % 2 == 0 ? 1 : 3;
        }
        if (HasWallToWallGroup(d)) continue;
        const int needed = LevelGenerator::MovesNeeded(d, LevelSchedule::kHammerLevel);
        if (needed < 0) continue;
        return WithBudget(d, LevelSchedule::kHammerLevel, needed, 0.5);
    }
}

}  // namespace

WrapperLevelData LevelGenerator::Tutorial() {
    // Step 0 is the middle (1), step 1 the left block (2), step 2 the right block (3); uids 3 and 5 stay
    // empty. Every ball is 0: the third throw joins all three and reaches both walls.
    return FromPicture(5, {
                              "221111133",
                              "222111333",
                              "222.1.333",
                          });
}

WrapperLevelData LevelGenerator::FirstLevel() {
    // Five layers from the front: 6 across rows 1-3 cut by the step-1 slots (1); 2 at the left of row 7 and
    // the right of row 9 cut by the step-2 slots (4); the step-3 slots (5) at the left wall, joined to the
    // right wall by 3 in row 10; 6 across row 14 cut by the step-4 slots (1); 2 at both ends of row 16 and
    // the step-5 slots (3) between them. The balls come 6, 2, 3, 6, 2; each one blasts its layer.
    return FromPicture(7, {
                              "040434040",
                              "505333505",
                              "453035340",
                              "223434322",
                              "054150450",
                              "666166666",
                              "054054054",
                              "401401401",
                              "504014014",
                              "555333333",
                              "555422222",
                              "504401010",
                              "224151515",
                              "150510510",
                              "015015015",
                              "504504504",
                              "666111666",
                              "666111666",
                              "666616666",
                              "450450450",
                          });
}

int LevelGenerator::MovesNeeded(const WrapperLevelData& board, int fileNumber) {
    WrapperLevelData d = board;
    d.BallCount = kSearchBudget;
    const int level = LevelSchedule::PlayedAtLevel(fileNumber);
    HeadlessPlayer player(d, level, LevelSchedule::StartStep(level));
    const auto line = LevelSolver().Solve(player);
    return line ? static_cast<int>(line->size()) : -1;
}

WrapperLevelData LevelGenerator::Make(int fileNumber) {
    if (fileNumber == 0) return Tutorial();
    if (fileNumber == 1) return FirstLevel();
    engine::Random rng(static_cast<std::uint32_t>(0x51C0u + fileNumber));
    if (fileNumber == LevelSchedule::kHammerLevel) return HammerLevel(rng);
    const Shape shape = ShapeOf(fileNumber);
    // A few boards of the same shape; the one whose win takes nearest the target ships.
    constexpr int kCandidates = 5;
    std::optional<WrapperLevelData> best;
    int bestNeeded = 0;
    for (int found = 0; found < kCandidates;) {
        WrapperLevelData d;
        d.Column = shape.Column;
        d.Row = shape.Row;
        d.BallDataList.emplace(static_cast<std::size_t>(shape.Column * shape.Row), -1);
        FillBlobs(*d.BallDataList, shape.Column, 0, shape.Row, Palette(shape.Colours, rng), shape.BlobSize, rng);
        if (HasWallToWallGroup(d)) continue;
        const int needed = MovesNeeded(d, fileNumber);
        if (needed < 0) continue;
        ++found;
        if (!best || std::abs(needed - shape.TargetMoves) < std::abs(bestNeeded - shape.TargetMoves)) {
            best = std::move(d);
            bestNeeded = needed;
        }
    }
    return WithBudget(*best, fileNumber, bestNeeded, shape.Spare);
}

}  // namespace kv::quill::tools::levels
