#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/prefs/SqlitePlayerPrefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UiParticleBurst.h"
#include "game/Scene/GameSprites.h"
#include "support/TempDir.h"
#include "support/game/GameWorld.h"

namespace {

using kv::testing::GameWorld;

// A level opens quietly: of all the scene's particle systems only the lamps of the fitted platform play
// (they light up with the board). The confetti, the cannon's muzzle flashes and the low-moves warning wait
// for their moment.
TEST(WidgetTemplates, ALevelOpensWithOnlyTheLampsPlaying) {
    kv::testing::TempDir dir;
    kv::engine::prefs::SqlitePlayerPrefs(dir / "prefs.sqlite3").SetInt("Level", 2);
    GameWorld game(dir / "prefs.sqlite3");
    game.Step();
    std::set<std::string> playing;
    for (const auto& root : game.scene.roots())
        for (auto* p : root->GetComponentsInChildren<kv::engine::render::ParticleSystem>())
            if (p->isPlaying() || p->particleCount() > 0) playing.insert(p->gameObject().name());
    EXPECT_EQ(playing, (std::set<std::string>{"Flash"}));
}

// The moves counter stands square to the camera, so its digits face the player instead of lying flat, and
// a flying coin wears the counter icon's gold.
TEST(WidgetTemplates, TheMovesCounterFacesTheCameraAndCoinsAreGold) {
    kv::testing::TempDir dir;
    GameWorld game(dir / "prefs.sqlite3");
    game.Step();
    const auto* label = game.refs.moveCountObject->references().MoveCountText.get();
    ASSERT_NE(label, nullptr);
    const auto* camera = kv::engine::render::Camera::Main(game.scene);
    // The text is drawn in its local x-y plane: its forward is the camera's, its up the camera's up.
    EXPECT_GT(glm::dot(label->transform().forward(), camera->transform().forward()), 0.9999f);
    EXPECT_GT(glm::dot(label->transform().up(), camera->transform().up()), 0.9999f);

    const auto* coin = game.refs.uiParticleSystem->gameObject().GetComponent<kv::engine::ui::UiParticleBurst>();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->color(), kv::quill::game::scene::GameSprites::kCoinGold);
    EXPECT_EQ(coin->sprite(), "Coin");
}

}  // namespace
