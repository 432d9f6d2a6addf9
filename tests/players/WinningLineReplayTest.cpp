#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/prefs/SqlitePlayerPrefs.h"
#include "players/ScriptedPlayer.h"
#include "support/TempDir.h"
#include "support/game/GameWorld.h"
#include "tools/levels/LevelSchedule.h"

// The validator's proof is the game's: every shipped level is started as a player arrives at it, the
// solver's winning line is found on the plain board model, and the scripted player throws exactly that
// line through the real headless game (ball feed, tutorial gate, the crosshair's clamp and pick, the
// stage's slide). Each level must be won with every throw from the line and none refused.
namespace {

using kv::quill::tools::levels::LevelSchedule;
using kv::testing::GameWorld;
using kv::testing::ScriptedPlayer;

// A level's line plus the success screen's entrance; a line is at most a level's moves long.
constexpr std::int64_t kFramesPerLevel = 20000;

// A level costs about 0.3 s here and 20 s under the sanitizers, where memory faults are the point and the
// proof is the normal build's: there only the levels with rules of their own (the tutorials, the hammer
// step) and the two whose lines once left the game are replayed.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
bool ReplayedWhenSanitized(int file) { return file <= 5 || file == 37 || file == 38; }

class WinningLineReplay : public ::testing::TestWithParam<int> {};

TEST_P(WinningLineReplay, TheSolversLineWinsInTheGame) {
    if (kSanitized && !ReplayedWhenSanitized(GetParam())) GTEST_SKIP() << "proved in the normal build";
    const int level = LevelSchedule::PlayedAtLevel(GetParam());
    kv::testing::TempDir dir;
    const auto prefsFile = dir / "prefs.sqlite3";
    {
        kv::engine::prefs::SqlitePlayerPrefs prefs(prefsFile);
        prefs.SetInt("Level", level);
        prefs.SetInt("Tutorial", LevelSchedule::StartStep(level));
    }
    GameWorld game(prefsFile);
    ScriptedPlayer player(game, 1);
    try {
        while (player.levelsWon() == 0 && player.plansLeft() == 0 && player.levelsFailed() == 0 &&
               game.framesStepped < kFramesPerLevel)
            player.Act();
    } catch (const std::runtime_error& e) {
        FAIL() << e.what();
    }
    EXPECT_EQ(player.levelsWon(), 1) << "level " << level << " was not won within " << kFramesPerLevel << " frames";
    EXPECT_EQ(player.plansLeft(), 0) << "the game left the line at throw " << player.plannedThrows() + 1;
    EXPECT_GE(player.plannedThrows(), 1) << "no line was found or the game did not start as the model";
    EXPECT_EQ(player.plannedThrows(), player.throws()) << "throws off the line";
    EXPECT_EQ(player.refusals(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryFile, WinningLineReplay, ::testing::Range(0, LevelSchedule::kLastFile + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "File" + std::to_string(info.param); });

}  // namespace
