#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/prefs/SqlitePlayerPrefs.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "sdl/GlFixture.h"
#include "support/TempDir.h"
#include "support/game/GameWorld.h"

namespace kv::testing {

using engine::backend::sdl::test::Rgb;

// The real game drawn by the GL backend into a hidden window. QUILL_SCREENSHOT_DIR keeps the pictures, to
// look at them; otherwise they go to the test's temp folder.
class GameScreenshot : public engine::backend::sdl::test::GlFixture {
protected:
    std::filesystem::path ShotPath(const std::string& name) const {
        const char* keep = std::getenv("QUILL_SCREENSHOT_DIR");
        return (keep && *keep ? std::filesystem::path(keep) : dir_.path()) / name;
    }
    std::filesystem::path PrefsPath() const { return dir_ / "prefs.sqlite3"; }
    // The game in the window's picture, placed as the app places it (letterboxed at its portrait shape).
    GameWorld& Game() {
        if (!game_) {
            const auto picture = window().pictureViewport();
            renderer()->SetViewport(window().drawableSize(), picture);
            game_ = std::make_unique<GameWorld>(PrefsPath(), renderer(), picture.size());
        }
        return *game_;
    }
    void TearDown() override {
        game_.reset();  // the scene goes while the renderer can still free its GPU objects
        GlFixture::TearDown();
    }

    TempDir dir_;
    std::unique_ptr<GameWorld> game_;
};

inline Rgb Rgb8(const engine::render::Color& c) { return engine::backend::sdl::test::ToRgb(c.r, c.g, c.b); }

inline Rgb PieceColor(GameWorld& game, int colorId) {
    const auto& materials = game.refs.allMaterialWrapper->MaterialWrappers[0].Materials;
    return Rgb8(materials[static_cast<std::size_t>(colorId)]->GetColor(engine::render::Material::kBaseColor));
}

inline glm::ivec2 Pixel(const glm::vec2& p) { return {static_cast<int>(p.x), static_cast<int>(p.y)}; }

inline void SetStoredInt(const std::filesystem::path& prefs, const char* key, int value) {
    engine::prefs::SqlitePlayerPrefs(prefs).SetInt(key, value);
}
inline void SetStoredLevel(const std::filesystem::path& prefs, int level) { SetStoredInt(prefs, "Level", level); }

}  // namespace kv::testing
