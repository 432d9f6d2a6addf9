#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/prefs/SqlitePlayerPrefs.h"
#include "game/Scripts/Events/CloseAllItemSelected.h"
#include "game/Scripts/Events/DecreaseMoveCountEvent.h"
#include "support/TempDir.h"
#include "support/game/GameWorld.h"

namespace {

using kv::testing::GameWorld;
namespace events = kv::quill::gametemplate::events;

// The shipped levels copied into `dir`, with level 5's file replaced by text that is no level.
std::filesystem::path DataWithLevelFiveRefused(const kv::testing::TempDir& dir) {
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    std::filesystem::copy(kv::engine::Application::DefaultDataPath() / "LevelDatas", data / "LevelDatas",
                          std::filesystem::copy_options::recursive);
    kv::testing::TempDir::WriteBytes(data / "LevelDatas/LevelData_0005.json", "garbage");
    return data;
}

}  // namespace

// A player whose level 5 file is broken, with the hammer step still ahead (as every player has it after
// level 1): the game plays level 6 in its place, and a throw there is taken as on any level; the stored
// level stays 5 until level 6 is won.
TEST(PassOverARefusedLevel, LevelSixTakesANormalThrowWhenLevelFiveIsRefused) {
    kv::testing::TempDir dir;
    const auto data = DataWithLevelFiveRefused(dir);
    {
        kv::engine::prefs::SqlitePlayerPrefs seed(dir / "prefs.sqlite3");
        seed.SetInt("Level", 5);
        seed.SetInt("Tutorial", 6);
    }
    GameWorld game(dir / "prefs.sqlite3", std::make_shared<kv::engine::headless::RecordingRenderBackend>(), {540, 960},
                   data);
    int spent = 0, refused = 0;
    game.Listen<events::DecreaseMoveCountEvent>([&](const events::DecreaseMoveCountEvent&) { ++spent; });
    game.Listen<events::CloseAllItemSelected>([&](const events::CloseAllItemSelected&) { ++refused; });
    game.Step(60);
    ASSERT_NE(game.PlayView(), nullptr);
    EXPECT_EQ(game.PlayView()->references().LevelText->text(), "Lvl 6");
    EXPECT_EQ(game.Model().Tutorial(), 7) << "level 5 passed over ends its hammer step";

    // A bottom-row piece away from the hammer step's slots.
    const auto& hammerStep = game.Input().Tutorial2Step1();
    int uid = -1;
    const auto& slots = *game.Board().ContainerItemModels();
    for (int c = 0; c < game.Board().Column() && uid < 0; ++c)
        if (std::find(hammerStep.begin(), hammerStep.end(), c) == hammerStep.end() && !slots[c]->IsDestroy) uid = c;
    ASSERT_GE(uid, 0);
    game.Throw(uid);
    EXPECT_EQ(spent, 1);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(game.prefs->GetInt("Level"), 5) << "the store keeps the player's level";
    EXPECT_EQ(game.prefs->GetInt("Tutorial"), 7);
}
