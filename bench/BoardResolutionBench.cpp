// One throw's decisions (groups, anchor search, islands) on the largest board the game ships (15 x 50) and
// on one with four times the slots (15 x 200), to show the cost grows no faster than the board.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "game/Scripts/Level/ThrowResolver.h"

using namespace kv::quill::gametemplate::level;

namespace {

std::size_t Place(int column, int c, int r) { return static_cast<std::size_t>(r * column + c); }

BoardModel Built(int column, int row, const std::vector<int>& ids) {
    auto board = BoardModel::Create(column, row, ids);
    if (!board) throw std::runtime_error("bench board refused");
    return std::move(*board);
}

// A blast along the row below the top drops everything below it as one island: the search that a naive
// list-contains would make quadratic.
BoardModel TopBlastBoard(int column, int row) {
    std::vector<int> ids(static_cast<std::size_t>(column * row), 2);
    for (int c = 0; c < column; ++c) ids[Place(column, c, row - 2)] = 1;
    return Built(column, row, ids);
}

// The same blast over a board of lone pieces (even columns of even rows) below an empty row: every piece is
// an island of its own, so the island search runs once per piece.
BoardModel LoneIslandsBoard(int column, int row) {
    std::vector<int> ids(static_cast<std::size_t>(column * row), -1);
    for (int c = 0; c < column; ++c) {
        ids[Place(column, c, row - 1)] = 2;
        ids[Place(column, c, row - 2)] = 1;
    }
    for (int r = 0; r < row - 3; r += 2)
        for (int c = 0; c < column; c += 2) ids[Place(column, c, r)] = 3;
    return Built(column, row, ids);
}

template <BoardModel (*Make)(int, int)>
void BM_Resolve(benchmark::State& state) {
    const int column = static_cast<int>(state.range(0));
    const int row = static_cast<int>(state.range(1));
    const BoardModel board = Make(column, row);
    const int landed = (row - 2) * column;
    ThrowResolution check = ThrowResolver::Resolve(board, landed, 1);
    if (!check.IsBlast || check.FallObject.empty()) throw std::runtime_error("bench throw does not blast");
    for (auto _ : state) {
        ThrowResolution r = ThrowResolver::Resolve(board, landed, 1);
        benchmark::DoNotOptimize(r.FallObject.data());
    }
    state.counters["slots"] = static_cast<double>(board.Count());
    state.counters["dropped"] = static_cast<double>(check.FallObject.size());
    state.counters["islands"] = static_cast<double>(check.Islands.size());
}

void BM_ResolveTopRowBlastDroppingTheWholeBoard(benchmark::State& state) { BM_Resolve<TopBlastBoard>(state); }
BENCHMARK(BM_ResolveTopRowBlastDroppingTheWholeBoard)
    ->Args({15, 50})
    ->Args({15, 200})
    ->ArgNames({"column", "row"})
    ->Unit(benchmark::kMicrosecond);

void BM_ResolveTopRowBlastDroppingLoneIslands(benchmark::State& state) { BM_Resolve<LoneIslandsBoard>(state); }
BENCHMARK(BM_ResolveTopRowBlastDroppingLoneIslands)
    ->Args({15, 50})
    ->Args({15, 200})
    ->ArgNames({"column", "row"})
    ->Unit(benchmark::kMicrosecond);

void BM_PreviewGroupOfSevenHundredPieces(benchmark::State& state) {
    const BoardModel board = TopBlastBoard(15, 50);
    for (auto _ : state) {
        auto group = board.GetGroup(0);
        benchmark::DoNotOptimize(group.data());
    }
}
BENCHMARK(BM_PreviewGroupOfSevenHundredPieces);

}  // namespace
