// One whole frame of the game headless (input, update with its tasks and tweens, physics, UI, the recording
// render backend, end-of-frame clean-up) on a 15 x 50 board with 200 tweens running.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "BenchBoards.h"
#include "engine/tween/Tweens.h"
#include "support/TempDir.h"
#include "support/game/GameWorld.h"

namespace {

constexpr int kColumn = 15;
constexpr int kRow = 50;
constexpr int kTweens = 200;

void BM_HeadlessFrameOnA15x50BoardWith200Tweens(benchmark::State& state) {
    kv::testing::TempDir dir;
    kv::testing::GameWorld game(dir / "prefs.sqlite3");
    game.Step();  // start-up and the first level's screen
    if (!game.Board().CreateBoard(kColumn, kRow, kv::bench::FullBoardIds(kColumn, kRow), {}))
        throw std::runtime_error("board refused");
    game.Step(250);  // the build's own animations and the board scroll have played out

    // Pieces pulsing back and forth for as long as the benchmark runs, on top of what the game runs.
    kv::engine::tween::Tweens tweens(game.scene);
    for (int uid = 0; uid < kTweens; ++uid) {
        auto* slot = game.Board().SlotOf(uid);
        if (!slot || slot->CellItemModels().empty()) throw std::runtime_error("no piece to animate");
        auto* piece = slot->CellItemModels()[0]->CellItem.get();
        tweens.DOScale(piece->transform(), 1.2f, 0.4f).SetLoops(-1, kv::engine::tween::LoopType::Yoyo);
    }
    game.Step();
    const auto running = tweens.manager().activeTweenCount();
    if (running < static_cast<std::size_t>(kTweens)) throw std::runtime_error("tweens did not start");

    for (auto _ : state) game.Step();

    state.counters["tweens"] = static_cast<double>(running);
}
BENCHMARK(BM_HeadlessFrameOnA15x50BoardWith200Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
