#pragma once
#include <cstdint>

namespace kv::quill::game::Menu {

// The game's screens. FailMenu is a name only: running out of moves is a panel of the game-play screen,
// so nothing shows under it.
enum class MenuNames : std::int32_t {
    GamePlayMenu = 0,  // Single
    SettingsMenu = 1,  // Additive, over game play or home
    FailMenu = 2,      // no presenter; opening it does nothing
    SuccessMenu = 3,   // Additive, over game play
    HomeMenu = 4,      // Single
};

}  // namespace kv::quill::game::Menu
