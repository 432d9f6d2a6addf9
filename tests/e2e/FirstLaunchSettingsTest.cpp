#include <gtest/gtest.h>

#include <vector>

#include "engine/haptics/Haptics.h"
#include "framework/Utility/HapticSupport.h"
#include "game/Scripts/Menu/MenuEvents.h"
#include "support/TempDir.h"
#include "support/game/GameWorld.h"

namespace {
namespace events = kv::quill::gametemplate::events;
using kv::quill::game::Menu::MenuNames;

// The real root on a fresh store: the settings' level-load handler runs after the level is built (the
// game-play screen opens while "FirstPlay" is still unset) and leaves haptics off; the switch survives a restart.
TEST(FirstLaunchSettings, TheFirstLoadTurnsHapticsOffAfterTheLevelIsBuilt) {
    kv::quill::corekit::utility::HapticSupport::Forget();
    kv::testing::TempDir dir;
    const auto prefsFile = dir / "prefs.sqlite3";
    {
        kv::testing::GameWorld game(prefsFile);
        std::vector<int> firstPlayAtScreen;
        game.Listen<events::OpenMenuEventPtr>([&](const events::OpenMenuEventPtr& e) {
            if (e->MenuName() == MenuNames::GamePlayMenu) firstPlayAtScreen.push_back(game.prefs->GetInt("FirstPlay", 0));
        });
        game.Step();
        ASSERT_NE(game.PlayView(), nullptr);
        EXPECT_EQ(firstPlayAtScreen, std::vector<int>{0});
        EXPECT_EQ(game.prefs->GetInt("FirstPlay", 0), 1);
        EXPECT_EQ(game.prefs->GetInt("Haptic", 0), 1);
        EXPECT_FALSE(game.Resolve<kv::engine::haptics::Haptics>()->enabled());
    }
    kv::testing::GameWorld again(prefsFile);
    again.Step();
    EXPECT_FALSE(again.Resolve<kv::engine::haptics::Haptics>()->enabled()) << "still off on the next run";
    kv::quill::corekit::utility::HapticSupport::Forget();
}
}  // namespace
