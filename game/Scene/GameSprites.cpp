/*
 * Maps many role-based sprite names onto a few shared shapes, so the screens ask for a picture by
 * its role and pass the colour separately.
 */
#include "game/Scene/GameSprites.h"

#include "engine/render/SpriteAliases.h"

namespace kv::quill::game::scene {

// A sprite name missing from this list, such as "LevelCircle" or "Dim" in ScreenTemplates, gets no
// alias here.
void GameSprites::Register() {
    using engine::render::SpriteAliases;
    for (const char* coin : {"Coin", "PriceCoin"}) SpriteAliases::Set(coin, "coin");
    for (const char* panel : {"Panel", "TopBar", "Button", "Explain", "BoosterExplainBG"}) SpriteAliases::Set(panel, "rounded");
    for (const char* badge : {"CountBadge", "ChangeBall", "BoosterAvailable", "BoosterNotAvailable", "BoosterCountBackground"})
        SpriteAliases::Set(badge, "circle");
    for (const char* pill : {"PriceAvailable", "PriceNotAvailable", "BoosterPriceBackground", "LockBadge"})
        SpriteAliases::Set(pill, "pill");
    SpriteAliases::Set("Settings", "gear");
    SpriteAliases::Set("Hand", "hand");
    // Only the round backing: ScreenTemplates tints it grey and adds the "Padlock" picture as a
    // separate icon.
    SpriteAliases::Set("Lock", "circle");
    SpriteAliases::Set("Padlock", "padlock");
    SpriteAliases::Set("Hammer", "hammer");
    SpriteAliases::Set("SwapArrows", "swap");
    SpriteAliases::Set("Crosshair", "crosshair");
    // Particle bursts take this name through SetSprite, for the coin counter and the next-stage
    // marker.
    SpriteAliases::Set("Shine", "glow");
    for (const char* close : {"X", "BoosterExplainCloseButton"}) SpriteAliases::Set(close, "cross");
}

}  // namespace kv::quill::game::scene
