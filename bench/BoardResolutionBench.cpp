// The largest board the game ships (15 x 50). A blast along the top rows drops everything below as one
// island of 720 pieces: the search that a naive list-contains would make quadratic.
#include <benchmark/benchmark.h>

#include "game/Scripts/Level/ThrowResolver.h"

using namespace kv::quill::gametemplate::level;

namespace {
constexpr int kColumn = 15;
constexpr int kRow = 50;

BoardModel TopBlastBoard() {
    std::vector<int> ids(kColumn * kRow, 2);
    for (int c = 0; c < kColumn; ++c) ids[static_cast<std::size_t>(48 * kColumn + c)] = 1;
    return BoardModel::Create(kColumn, kRow, ids).value();
}
}  // namespace

static void BM_ResolveBlastDroppingTheWholeBoard(benchmark::State& state) {
    const BoardModel board = TopBlastBoard();
    for (auto _ : state) {
        ThrowResolution r = ThrowResolver::Resolve(board, 48 * kColumn, 1);
        benchmark::DoNotOptimize(r.FallObject.data());
    }
}
BENCHMARK(BM_ResolveBlastDroppingTheWholeBoard);

static void BM_PreviewGroupOfSevenHundredPieces(benchmark::State& state) {
    const BoardModel board = TopBlastBoard();
    for (auto _ : state) {
        auto group = board.GetGroup(0);
        benchmark::DoNotOptimize(group.data());
    }
}
BENCHMARK(BM_PreviewGroupOfSevenHundredPieces);
