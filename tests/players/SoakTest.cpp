#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/messaging/MessageBrokerOptions.h"
#include "engine/prefs/SqlitePlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "game/Scripts/Events/LevelLoadEvent.h"
#include "players/ScriptedPlayer.h"
#include "support/TempDir.h"
#include "support/game/GameWorld.h"

// The scripted player plays every shipped level twice, a block of levels per test so ctest runs the blocks
// side by side. The player fails the run on a soft-lock or on a resolution that never hands input back;
// here a block must end within its frame budget, and what lives in the scene must not grow from one lap
// to the next. LeakSanitizer checks the rest at exit in the sanitizer build.
//
// Sizing: two laps are 1,906 throws in all (the winning lines of the 58 levels). Measured on the CI machine,
// a throw costs about 0.34 s in the normal build and about N s under ASan+UBSan (Debug), mostly the
// frames the game plays while the ball flies, the board resolves and the stage slides. The eight blocks
// hold 110 to 150 throws a lap each, so under ctest -j8 the soak takes about two minutes normally and
// about M minutes with the sanitizers.
namespace {

using kv::testing::GameWorld;
using kv::testing::ScriptedPlayer;
namespace events = kv::quill::gametemplate::events;

// Stored levels, both ends included. Levels 0 to 52 load the files of their own number; past the stored
// TotalLevel (52) the sequence wraps to file (level mod 52) + 6, so 99 to 103 are the files 53 to 57.
struct Block {
    const char* name;
    int first;
    int last;
};
const Block kBlocks[] = {
    {"Levels00to17", 0, 17},  {"Levels18to25", 18, 25}, {"Levels26to32", 26, 32}, {"Levels33to38", 33, 38},
    {"Levels39to43", 39, 43}, {"Levels44to48", 44, 48}, {"Levels49to52", 49, 52}, {"Files53to57", 99, 103},
};
constexpr int kLaps = 2;
constexpr std::uint32_t kSeed = 20261226;
// The longest a block may take, in frames per level played: 400 s of the headless clock a level.
constexpr std::int64_t kFramesPerLevel = 20000;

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

class Soak : public ::testing::TestWithParam<Block> {};

TEST_P(Soak, EveryLevelTwiceWithoutSoftLockOrGrowth) {
    const Block block = GetParam();
    kv::testing::TempDir dir;
    const auto prefsFile = dir / "prefs.sqlite3";
    // The stored level decides which level the first frame builds.
    if (block.first > 0) kv::engine::prefs::SqlitePlayerPrefs(prefsFile).SetInt("Level", block.first);

    GameWorld game(prefsFile);
    ScriptedPlayer player(game, kSeed + static_cast<std::uint32_t>(block.first));
    bool started = false;  // a level was built and has not been counted yet
    game.Listen<events::LevelLoadEvent>([&](const events::LevelLoadEvent&) { started = true; });

    // The census of each level's first start in each lap, by lap and stored level.
    std::map<std::pair<int, int>, Census> census;
    const int levels = block.last - block.first + 1;
    const std::int64_t budget = kFramesPerLevel * levels * kLaps;
    int lap = 0;
    try {
        while (lap < kLaps) {
            player.Act();
            const int level = game.Model().Level();
            if (started && game.PlayView() && game.Input().IsInputActive()) {
                started = false;
                census.emplace(std::make_pair(lap, level), Count(game));
            }
            // The success popup has moved the stored level on: past the block's end, the lap is over and
            // the next one starts again at the block's first level.
            if (game.SuccessShown() && level == block.last + 1) {
                if (++lap < kLaps) game.Model().SetLevel(block.first);
            }
            ASSERT_LE(game.framesStepped, budget) << "the block did not finish: a hang at level " << level;
        }
    } catch (const std::runtime_error& e) {
        FAIL() << e.what();
    }

    EXPECT_EQ(census.size(), static_cast<std::size_t>(levels * kLaps)) << "a level was skipped";
    EXPECT_EQ(player.levelsWon(), levels * kLaps);
    // Pools keep what the biggest board so far needed, so a level may start with more objects in the second
    // lap than in the first; but nothing may rise above the first lap's highest mark.
    auto highest = [&](int l, std::size_t Census::*field) {
        std::size_t most = 0;
        for (const auto& [key, c] : census)
            if (key.first == l) most = std::max(most, c.*field);
        return most;
    };
    for (auto [field, what] : {std::pair{&Census::objects, "scene objects"}, std::pair{&Census::tweens, "tweens"},
                               std::pair{&Census::subscriptions, "subscriptions"}}) {
        EXPECT_LE(highest(1, field), highest(0, field)) << what << " grew from the first lap to the second";
    }
    for (const auto& [key, c] : census)
        std::printf("lap %d level %3d: %zu objects, %zu tweens, %zu subscriptions\n", key.first, key.second, c.objects,
                    c.tweens, c.subscriptions);
    std::printf("%d throws, %d levels won, %d failed, %lld frames\n", player.throws(), player.levelsWon(),
                player.levelsFailed(), static_cast<long long>(game.framesStepped));
}

INSTANTIATE_TEST_SUITE_P(Blocks, Soak, ::testing::ValuesIn(kBlocks),
                         [](const ::testing::TestParamInfo<Block>& info) { return std::string(info.param.name); });

}  // namespace
