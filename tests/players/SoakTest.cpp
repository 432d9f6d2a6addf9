#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/messaging/MessageBrokerOptions.h"
#include "engine/prefs/SqlitePlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "game/Scripts/Events/LevelLoadEvent.h"
#include "players/ScriptedPlayer.h"
#include "support/TempDir.h"
#include "support/game/GameWorld.h"

// The scripted player plays every shipped level twice, a block of levels per test so ctest runs the blocks
// side by side. The player fails the run on a soft-lock or on a resolution that never hands input back;
// here every visit must end within its frame budget, and what lives in the game at a level's start must
// be no more the second time than the first. LeakSanitizer checks the rest at exit in the sanitizer build.
//
// Sizing, from the measured cost of a throw (the frames the game plays while the ball flies, the board
// resolves and the stage slides, plus each level's start and win; a frame is about 2 ms normally and 44 ms
// under ASan+UBSan in Debug, where unoptimised matrix maths dominates): about 0.4 s a throw in the normal
// build and 8.7 s with the sanitizers (20 s on a machine loaded twice over). Every level twice, each visit
// to the win or two lost attempts, is some 2,000 throws: about 13 CPU minutes normally, two to four minutes
// of wall time in ten blocks under ctest -j8 (the longest block about 220 s on a loaded machine). With the sanitizers that would be 4.6 CPU hours, so there the two blocks of the first levels
// (the tutorials, the hammer step, wins and Next) are still won, 62 throws, and every other level is
// visited for one throw without the line search: about 1,600 CPU seconds, four to eight minutes under -j8.
namespace {

using kv::testing::GameWorld;
using kv::testing::ScriptedPlayer;
namespace events = kv::quill::gametemplate::events;

// The stored levels a block plays, in order. Levels 0 to 52 load the files of their own number; past the
// stored TotalLevel (52) the sequence wraps to file (level mod 52) + 6, so 99 to 103 are the files 53 to 57.
struct Block {
    const char* name;
    std::vector<int> levels;
    bool wonWithSanitizers;  // played to the win in the sanitizer build too
};
std::vector<int> Range(int first, int last) {
    std::vector<int> out;
    for (int l = first; l <= last; ++l) out.push_back(l);
    return out;
}
void PrintTo(const Block& block, std::ostream* os) { *os << block.name; }
const Block kBlocks[] = {
    {"Levels00to04", Range(0, 4), true},     {"Levels05to07", Range(5, 7), true},
    {"Levels08to14", Range(8, 14), false},   {"Levels15to21", Range(15, 21), false},
    {"Levels22to28", Range(22, 28), false},  {"Levels29to35", Range(29, 35), false},
    {"Levels36to42", Range(36, 42), false},  {"Levels43to46", Range(43, 46), false},
    {"Levels47to50", Range(47, 50), false},  {"Levels51to52AndFiles53to57", {51, 52, 99, 100, 101, 102, 103}, false},
};
constexpr int kLaps = 2;
constexpr std::uint32_t kSeed = 20261226;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
constexpr int kPlayToWin = 1 << 30;
// A visit the player keeps losing ends after this many lost attempts: the soak proves the game, not the
// player's skill, and some levels take the player many retries.
constexpr int kAttemptsPerVisit = 2;
// The longest a visit of a level may take: 1,200 s of the headless clock, room for the longest win
// with a retry or two.
constexpr std::int64_t kFramesPerVisit = 60000;

// What lives in the game when a level has just started.
struct Census {
    std::size_t objects = 0;
    std::size_t tweens = 0;
    std::size_t subscriptions = 0;
};

Census Count(GameWorld& game) {
    return {game.scene.ObjectCount(), game.scene.GetSystem<kv::engine::tween::TweenManager>()->activeTweenCount(),
            game.Resolve<kv::engine::messaging::MessageBrokerOptions>()->subscriptionCount()};
}
bool operator==(const Census& a, const Census& b) {
    return a.objects == b.objects && a.tweens == b.tweens && a.subscriptions == b.subscriptions;
}

// The census once the start has settled: a coin, a slide or the new backup ball of the visit before may
// still be under way when input comes on, so it waits until nothing has changed for a second (at most ten).
Census SettledCount(GameWorld& game) {
    constexpr int kQuietFrames = 50, kMaxFrames = 500;
    Census last = Count(game);
    for (int frame = 0, quiet = 0; frame < kMaxFrames && quiet < kQuietFrames; ++frame) {
        game.Step();
        const Census now = Count(game);
        quiet = now == last ? quiet + 1 : 0;
        last = now;
    }
    return last;
}

class Soak : public ::testing::TestWithParam<Block> {};

// Plays the block's levels in order, twice. A level is left when it is won (the success screen's Next then
// builds the block's next level) or, on a visit cut short (one throw under the sanitizers, or two lost
// attempts), with the game at rest: then the stored level is set and a level load sent, as the retry
// button does.
TEST_P(Soak, EveryLevelTwiceWithoutSoftLockOrGrowth) {
    const Block& block = GetParam();
    const int n = static_cast<int>(block.levels.size());
    kv::testing::TempDir dir;
    const auto prefsFile = dir / "prefs.sqlite3";
    // The stored level decides which level the first frame builds.
    if (block.levels[0] > 0) kv::engine::prefs::SqlitePlayerPrefs(prefsFile).SetInt("Level", block.levels[0]);

    GameWorld game(prefsFile);
    ScriptedPlayer player(game, kSeed + static_cast<std::uint32_t>(block.levels[0]));
    const int throwsPerVisit = kSanitized && !block.wonWithSanitizers ? 1 : kPlayToWin;
    player.SetPlanning(throwsPerVisit == kPlayToWin);
    bool started = false;  // a level was built and has not been counted yet
    game.Listen<events::LevelLoadEvent>([&](const events::LevelLoadEvent&) { started = true; });

    // The census of each visit's first start, by lap and stored level.
    std::map<std::pair<int, int>, Census> census;
    int visit = 0;  // lap x n + index in the block
    int throwsAtVisit = 0;
    int failsAtVisit = 0;
    std::int64_t framesAtVisit = 0;
    auto leave = [&] {
        ++visit;
        throwsAtVisit = player.throws();
        failsAtVisit = player.levelsFailed();
        framesAtVisit = game.framesStepped;
        if (visit < kLaps * n) game.Model().SetLevel(block.levels[static_cast<std::size_t>(visit % n)]);
    };
    int won = 0;
    try {
        while (visit < kLaps * n) {
            // Counted before the player acts again: a retry or a level load sent below can bring input
            // back at once, and a throw made first would be counted as part of the start.
            if (started && game.PlayView() && game.Input().IsInputActive()) {
                started = false;
                ASSERT_EQ(game.Model().Level(), block.levels[static_cast<std::size_t>(visit % n)])
                    << "the wrong level was built";
                census.emplace(std::make_pair(visit / n, game.Model().Level()), SettledCount(game));
            }
            player.Act();
            const int level = game.Model().Level();
            const int expected = block.levels[static_cast<std::size_t>(visit % n)];
            // The success popup has moved the stored level on; the block's next level is set instead.
            if (game.SuccessShown() && level == expected + 1) {
                ++won;
                leave();
            } else if ((player.throws() - throwsAtVisit >= throwsPerVisit ||
                        player.levelsFailed() - failsAtVisit >= kAttemptsPerVisit) &&
                       game.PlayView() && game.Input().IsInputActive() && !game.SuccessShown()) {
                leave();
                if (visit < kLaps * n) game.Publish(events::LevelLoadEvent(false));
            }
            ASSERT_LE(game.framesStepped - framesAtVisit, kFramesPerVisit) << "a hang at level " << level;
        }
    } catch (const std::runtime_error& e) {
        FAIL() << e.what();
    }

    EXPECT_EQ(census.size(), static_cast<std::size_t>(kLaps * n)) << "a level was never built";
    if (block.wonWithSanitizers) {
        EXPECT_EQ(won, kLaps * n) << "the first levels are always won";
    }
    // Every level starts the second time with no more than it had the first time. The block's first level
    // is left out: the first lap builds it on a fresh game, the second after a visit whose coins and
    // effects may still be flying, so the two starts are not alike.
    for (const auto& [key, second] : census) {
        if (key.first == 0 || key.second == block.levels[0]) continue;
        const auto first = census.find({0, key.second});
        ASSERT_NE(first, census.end());
        EXPECT_LE(second.objects, first->second.objects) << "scene objects grew by level " << key.second;
        EXPECT_LE(second.tweens, first->second.tweens) << "running tweens grew by level " << key.second;
        EXPECT_LE(second.subscriptions, first->second.subscriptions) << "subscriptions grew by level " << key.second;
    }
    for (const auto& [key, c] : census)
        std::printf("lap %d level %3d: %zu objects, %zu tweens, %zu subscriptions\n", key.first, key.second, c.objects,
                    c.tweens, c.subscriptions);
    std::printf("%d throws, %d visits won, %d retries, %lld frames\n", player.throws(), won, player.levelsFailed(),
                static_cast<long long>(game.framesStepped));
}

INSTANTIATE_TEST_SUITE_P(Blocks, Soak, ::testing::ValuesIn(kBlocks),
                         [](const ::testing::TestParamInfo<Block>& info) { return std::string(info.param.name); });

}  // namespace
