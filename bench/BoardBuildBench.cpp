// The whole headless board build: the record check, the plain board, a slot object per place and a piece
// object on each, the six links of every slot, the stage fit and the first two balls.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "BenchBoards.h"
#include "support/game/BoardWorld.h"

namespace {

void BM_CreateBoard(benchmark::State& state) {
    const int column = static_cast<int>(state.range(0));
    const int row = static_cast<int>(state.range(1));
    const auto ids = kv::bench::FullBoardIds(column, row);
    kv::testing::BoardWorld world;
    auto& controller = world.Controller();
    // A board is already up when a level is built in play, so every build also takes the old one down.
    if (!controller.CreateBoard(column, row, ids, {})) throw std::runtime_error("board refused");
    world.Step();
    for (auto _ : state) {
        benchmark::DoNotOptimize(controller.CreateBoard(column, row, ids, {}));
        // The old board's objects go at the end of the frame, outside the build.
        state.PauseTiming();
        world.Step();
        state.ResumeTiming();
    }
    state.counters["slots"] = static_cast<double>(column * row);
}
BENCHMARK(BM_CreateBoard)->Args({9, 20})->Args({15, 50})->ArgNames({"column", "row"})->Unit(benchmark::kMicrosecond);

}  // namespace
