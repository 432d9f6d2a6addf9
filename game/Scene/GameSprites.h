#pragma once
#include "engine/render/Color.h"

namespace kv::quill::game::scene {

// The shapes the game's sprite names are drawn as, and the colours several widgets share.
class GameSprites {
public:
    static void Register();
    // Every coin the player sees is this gold: the counter's icon and the coins that fly to it.
    static constexpr engine::render::Color kCoinGold{1.0f, 0.82f, 0.25f};
    // The popups' blue, and the ink of the icons on the white buttons.
    static constexpr engine::render::Color kPanel{0.16f, 0.18f, 0.30f};
    // Button and badge colours dark enough for white captions to read on them (4.5:1 and more).
    static constexpr engine::render::Color kDeepGreen{0.08f, 0.45f, 0.20f};
    static constexpr engine::render::Color kDeepOrange{0.75f, 0.32f, 0.04f};
    static constexpr engine::render::Color kDeepRed{0.78f, 0.18f, 0.18f};
    // The top bar's darker blue, and the badges that carry white captions.
    static constexpr engine::render::Color kNight{0.10f, 0.11f, 0.20f};
};

}  // namespace kv::quill::game::scene
