#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/prefs/SqlitePlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParticleBurst.h"
#include "game/Scene/AimTemplates.h"
#include "game/Scene/GameSprites.h"
#include "game/Scripts/Level/ThrowResolver.h"
#include "game/Scripts/Presenters/GamePlayPresenter.h"
#include "screenshot/GameScreenshot.h"

namespace {

using kv::engine::backend::sdl::test::PixelNear;
using kv::engine::backend::sdl::test::Rgb;
using kv::engine::backend::sdl::test::ToRgb;
using kv::testing::GameScreenshot;
using kv::testing::GameWorld;
using kv::testing::PieceColor;
using kv::testing::Pixel;
using kv::testing::Rgb8;
using kv::testing::SetStoredLevel;

// Rows and columns of the box around a centre that hold a pixel near the colour: the extent of what is
// drawn there in that colour.
glm::ivec2 InkExtent(const kv::engine::backend::sdl::RgbaImage& image, glm::ivec2 centre, int half, const Rgb& color,
                     int tolerance) {
    std::vector<bool> rows(static_cast<std::size_t>(2 * half + 1)), columns(rows.size());
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) {
            const int x = centre.x + dx, y = centre.y + dy;
            if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
            if (PixelNear(image, x, y, color, tolerance)) {
                rows[static_cast<std::size_t>(dy + half)] = true;
                columns[static_cast<std::size_t>(dx + half)] = true;
            }
        }
    return {static_cast<int>(std::count(columns.begin(), columns.end(), true)),
            static_cast<int>(std::count(rows.begin(), rows.end(), true))};
}

// The first frame of a first start: the tutorial's three groups on the board, the loaded cannon, the top bar.
TEST_F(GameScreenshot, TheFirstFrameShowsTheBoardTheCannonAndTheHud) {
    auto& game = Game();
    game.Step();
    ASSERT_TRUE(renderer()->SaveScreenshot(ShotPath("first-frame.png")));
    const auto image = renderer()->ReadPixels();
    ASSERT_EQ(image.width(), window().drawableSize().x);

    // Lit pieces stay close to their colour: the left, middle and right groups of the tutorial (the front
    // piece of the middle one lies under the tutorial's hand).
    for (const auto& [uid, colorId] : {std::pair{0, 2}, std::pair{14, 1}, std::pair{6, 3}, std::pair{22, 1}}) {
        const auto p = Pixel(game.ScreenOfSlot(uid));
        EXPECT_TRUE(PixelNear(image, p.x, p.y, PieceColor(game, colorId), 30)) << "piece of slot " << uid;
    }
    // The cannon holds its first ball in the ball's colour.
    const int ball = game.refs.throwBall->GetCurrentBallColorId();
    ASSERT_GE(ball, 0);
    const auto cannon = Pixel(game.ScreenOf(game.refs.throwBall->transform().position()));
    EXPECT_TRUE(PixelNear(image, cannon.x, cannon.y, PieceColor(game, ball), 30)) << "the cannon's ball";

    // The HUD is unlit: the coin icon exactly, the top bar over the background.
    auto* view = game.PlayView();
    ASSERT_NE(view, nullptr);
    const auto coin = Pixel(GameWorld::ScreenOf(*view->references().CoinImgTransform->gameObject().GetComponent<kv::engine::ui::RectTransform>()));
    EXPECT_TRUE(PixelNear(image, coin.x, coin.y, ToRgb(1.0f, 0.82f, 0.25f), 6)) << "the coin icon";
    const auto bar = Pixel(GameWorld::ScreenOf(*view->references().LevelText->gameObject().parent()->GetComponent<kv::engine::ui::RectTransform>()));
    EXPECT_TRUE(PixelNear(image, bar.x - 150, bar.y, {26, 28, 48}, 6)) << "the top bar";
    // Nothing drawn in the bottom corner: the camera's background.
    EXPECT_TRUE(PixelNear(image, 4, 4, ToRgb(0.1f, 0.1f, 0.12f), 3)) << "the background";
}

// The moves counter beside the cannon stands square to the camera: its digits read upright and tall, not as
// a flat sliver on the floor.
TEST_F(GameScreenshot, TheMovesCounterBesideTheCannonReadsUpright) {
    auto& game = Game();
    game.Step();
    auto* label = game.refs.moveCountObject->references().MoveCountText.get();
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->text(), "5");
    ASSERT_TRUE(renderer()->SaveScreenshot(ShotPath("moves-counter.png")));
    const auto image = renderer()->ReadPixels();
    const auto at = Pixel(game.ScreenOf(label->transform().position()));
    const glm::ivec2 ink = InkExtent(image, at, 40, {255, 255, 255}, 60);
    EXPECT_GE(ink.y, 24) << "the digit's height in pixels";
    EXPECT_GE(ink.x, 14) << "the digit's width in pixels";
}

// A coin flying to the counter is drawn as the counter's gold coin, not as a white dot.
TEST_F(GameScreenshot, AFlyingCoinIsTheGoldOfTheCoinIcon) {
    SetStoredLevel(PrefsPath(), 2);
    auto& game = Game();
    game.Step();
    auto presenter = game.Resolve<kv::quill::game::Menu::GamePlayPresenter>();
    ASSERT_NE(presenter->View(), nullptr);
    presenter->InstantiateCoinParticle(0, game.Board().SlotOf(4)->transform().position(), true, 1);
    game.Step(12);  // about a third of the flight
    std::vector<glm::vec2> coins;
    for (auto* burst : presenter->View()->gameObject().GetComponentsInChildren<kv::engine::ui::UiParticleBurst>())
        if (burst->gameObject().name() != "CoinShineParticle")
            for (const auto& p : burst->ParticlePositions()) coins.push_back(p);
    ASSERT_EQ(coins.size(), 1u) << "one coin in flight";
    ASSERT_TRUE(renderer()->SaveScreenshot(ShotPath("coin-flight.png")));
    const auto image = renderer()->ReadPixels();
    const auto& gold = kv::quill::game::scene::GameSprites::kCoinGold;
    const auto c = Pixel(coins[0]);
    EXPECT_TRUE(PixelNear(image, c.x, c.y, ToRgb(gold.r, gold.g, gold.b), 8)) << "the coin's face";
    EXPECT_GE(InkExtent(image, c, 30, ToRgb(gold.r, gold.g, gold.b), 8).x, 16) << "a coin, not a dot";
}

// One frame after a quick drag from the cannon, the aim line already runs to where the finger is and the
// crosshair stands there: nothing trails behind.
TEST_F(GameScreenshot, OneFrameAfterAQuickDragTheAimLineRunsToTheFinger) {
    SetStoredLevel(PrefsPath(), 2);
    auto& game = Game();
    game.Step();
    const glm::vec2 cannon = game.ScreenOf(game.refs.throwBall->transform().position());
    const glm::vec2 finger = game.ScreenOfSlot(10);  // off to the left: a trailing line points elsewhere
    game.pointer.Down(cannon);
    game.Step();
    game.pointer.Move(finger);
    game.Step();
    ASSERT_TRUE(renderer()->SaveScreenshot(ShotPath("quick-aim.png")));
    const auto image = renderer()->ReadPixels();

    const auto* line = game.refs.throwBall->references().lineRenderer.get();
    const Rgb ball = PieceColor(game, game.refs.throwBall->GetCurrentBallColorId());
    const auto onPlane = kv::engine::render::Camera::Main(game.scene)->ScreenPointToPlane(
        finger, kv::quill::game::scene::AimTemplates::AimPlane());
    ASSERT_TRUE(onPlane.has_value());
    // The line's end stands 0.35 short of the crosshair, towards the player.
    const glm::vec3 from = line->GetPosition(0), to = *onPlane - glm::vec3(0.0f, 0.0f, 0.35f);
    for (float t : {0.55f, 0.7f, 0.85f}) {
        const auto p = Pixel(game.ScreenOf(from + (to - from) * t));
        EXPECT_TRUE(PixelNear(image, p.x, p.y, ball, 40)) << "the aim line at " << t << " of the way to the finger";
    }
    game.pointer.Up();
    game.Step();
}

// The first tutorial step's hand, as drawn: the top of its finger is where the hand's fingertip is taken to be,
// and the finger rests on a piece of the step's middle group.
TEST_F(GameScreenshot, TheTutorialHandsFingertipRestsOnAPieceOfItsStep) {
    auto& game = Game();
    game.Step(2);
    ASSERT_TRUE(renderer()->SaveScreenshot(ShotPath("tutorial-hand.png")));
    const auto image = renderer()->ReadPixels();
    auto* view = game.PlayView();
    ASSERT_NE(view, nullptr);
    auto* hand = view->references().Level0TutorialHandGesture.get();
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(hand->activeInHierarchy());
    const auto corners = hand->GetComponent<kv::engine::ui::RectTransform>()->GetWorldCorners();
    const glm::vec3 tip = hand->transform().position();

    // The highest row of the hand's own white inside its box, and the middle of the white on that row.
    const Rgb white{255, 255, 255};
    auto isHand = [&](int x, int y) { return bool(PixelNear(image, x, y, white, 12)); };
    int top = -1, left = 0, right = 0;
    for (int y = static_cast<int>(corners[1].y); y >= static_cast<int>(corners[0].y) && top < 0; --y)
        for (int x = static_cast<int>(corners[0].x); x <= static_cast<int>(corners[2].x); ++x)
            if (isHand(x, y)) {
                if (top < 0) left = x;
                top = y;
                right = x;
            }
    ASSERT_GE(top, 0) << "no hand drawn in its box";
    EXPECT_NEAR(top, tip.y, 3.0f) << "the top of the finger";
    EXPECT_NEAR((left + right) * 0.5f, tip.x, 3.0f) << "the middle of the fingertip";
    // Just above the fingertip: a piece of the middle group (colour 1).
    const auto above = Pixel(glm::vec2(tip.x, tip.y + 6.0f));
    EXPECT_TRUE(PixelNear(image, above.x, above.y, PieceColor(game, 1), 40)) << "a piece of the first step above the finger";
}

// The tutorial's glowing pieces and the low-moves warning beside the cannon: each particle a round spot,
// soft from its middle out, adding its own colour to what lies behind it (a glow, not a grey square). The
// frame is drawn twice, with and without its particles; where no piece stands in the way, what they add
// is the sum of their spots, each (1 - d^2)^2 of its colour at d radii from its middle and nothing past
// its rim, which the middle, halfway out and the corner of its square show.
TEST_F(GameScreenshot, TheTutorialGlowAndTheLowMovesWarningAreRoundSoftColouredSpots) {
    auto& game = Game();
    game.Step(30);
    kv::engine::render::ParticleSystem* warning = nullptr;
    for (const auto& root : game.scene.roots())
        for (auto* ps : root->GetComponentsInChildren<kv::engine::render::ParticleSystem>(true))
            if (ps->gameObject().name() == "WarningParticle") warning = ps;
    ASSERT_NE(warning, nullptr);
    warning->Play();  // as the counter does when few moves are left
    game.Step(20);
    ASSERT_TRUE(renderer()->SaveScreenshot(ShotPath("particles.png")));

    struct Spot {
        std::string system;
        glm::vec2 centre;
        float radius;
        glm::vec3 light;  // what its middle adds, 0..255
    };
    auto* rs = game.scene.GetSystem<kv::engine::render::RenderSystem>();
    const auto* camera = kv::engine::render::Camera::Main(game.scene);
    // The middle, halfway out, and the corner of the spot's square, in radii.
    const glm::vec2 kOffsets[] = {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.8f, 0.8f}};
    for (const char* name : {"TutorialHighlightParticle", "WarningParticle"}) {
        SCOPED_TRACE(name);
        // Frame by frame until one of the system's spots has nothing but the floor or the sky under the
        // points looked at: no piece hides or lights them, and it is dark enough to show what is added.
        kv::engine::backend::sdl::RgbaImage lit, unlit;
        std::vector<Spot> spots;
        std::optional<Spot> spot;
        for (int tries = 0; tries < 60 && !spot; ++tries) {
            game.Step();
            auto frame = rs->BuildFrame(game.scene);
            renderer()->Submit(frame);
            lit = renderer()->ReadPixels();
            const auto systems = frame.particleSystems;
            frame.particleSystems.clear();
            renderer()->Submit(frame);
            unlit = renderer()->ReadPixels();
            const glm::vec3 right(frame.camera->view[0][0], frame.camera->view[1][0], frame.camera->view[2][0]);
            spots.clear();
            for (const auto& sys : systems)
                for (const auto& p : sys.particles) {
                    const glm::vec3 c = camera->WorldToScreenPoint(p.position);
                    const glm::vec3 e = camera->WorldToScreenPoint(p.position + right * (p.size * 0.5f));
                    spots.push_back({sys.name, glm::vec2(c) + glm::vec2(renderer()->viewport().origin()), glm::length(glm::vec2(e - c)),
                                     glm::vec3(p.color.r, p.color.g, p.color.b) * p.color.a * 255.0f});
                }
            for (const auto& s : spots) {
                if (s.system != name || s.radius < 4.0f || s.light.x < 60.0f) continue;
                const auto base = Pixel(s.centre);
                const auto ref = unlit.At(base.x, base.y);
                bool clear = ref[0] < 100 && ref[1] < 100 && ref[2] < 100;
                for (const glm::vec2 offset : kOffsets) {
                    const auto q = Pixel(s.centre + offset * s.radius);
                    clear = clear && PixelNear(unlit, q.x, q.y, {ref[0], ref[1], ref[2]}, 2);
                }
                if (clear) {
                    spot = s;
                    break;
                }
            }
        }
        ASSERT_TRUE(spot.has_value()) << "no particle with only the floor or the sky behind it";
        const auto predicted = [&](glm::ivec2 px) {
            glm::vec3 sum(0.0f);
            for (const auto& s : spots) {
                const glm::vec2 d = glm::vec2(px) + 0.5f - s.centre;
                const float d2 = glm::dot(d, d) / (s.radius * s.radius);
                if (d2 < 1.0f) sum += s.light * (1.0f - d2) * (1.0f - d2);
            }
            return sum;
        };
        for (const glm::vec2 offset : kOffsets) {
            const auto px = Pixel(spot->centre + offset * spot->radius);
            const auto a = lit.At(px.x, px.y), b = unlit.At(px.x, px.y);
            const glm::vec3 want = glm::min(predicted(px) + glm::vec3(b[0], b[1], b[2]), glm::vec3(255.0f));
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(a[static_cast<std::size_t>(k)], want[k], 4.0f + want[k] * 0.04f)
                    << "at " << offset.x << ", " << offset.y << " radii from the middle, channel " << k;
        }
        const auto mid = Pixel(spot->centre);
        const auto a = lit.At(mid.x, mid.y), b = unlit.At(mid.x, mid.y);
        if (std::string(name) == "WarningParticle") EXPECT_GT(a[0] - b[0], 2 * std::max(a[1] - b[1], a[2] - b[2])) << "red";
        else EXPECT_GT(a[1] - b[1], a[2] - b[2] + 10) << "warm";
    }
}

// A board a person would recognise, mid-level: a few throws on level 3, then the finger held on the next aim,
// so the crosshair and the aim line show. Each throw goes where it blasts when such a slot is near the
// front, else at the front-most piece.
TEST_F(GameScreenshot, AfterAFewScriptedThrowsTheBoardIsMidLevel) {
    {
        kv::engine::prefs::SqlitePlayerPrefs prefs(PrefsPath());
        prefs.SetInt("Level", 3);
    }
    auto& game = Game();
    game.Step();
    ASSERT_NE(game.PlayView(), nullptr);
    ASSERT_EQ(game.PlayView()->references().LevelText->text(), "Lvl 3");
    const int moves = std::stoi(game.PlayView()->references().MoveCountText->text());

    auto pick = [&] {
        const auto& board = *game.Board().Board();
        const int ball = game.refs.throwBall->GetCurrentBallColorId();
        int front = -1;
        for (int uid = 0; uid < board.Count() && uid < 4 * board.Column(); ++uid) {
            if (!board.IsLive(uid)) continue;
            if (front < 0) front = uid;
            if (kv::quill::gametemplate::level::ThrowResolver::Resolve(board, uid, ball).IsBlast) return uid;
        }
        return front;
    };
    // Software GL is slow on a board this size: the throws play out undrawn, the aim is drawn.
    auto* rs = game.scene.GetSystem<kv::engine::render::RenderSystem>();
    rs->SetBackend(std::make_shared<kv::engine::headless::RecordingRenderBackend>());
    const int throws = 3;
    for (int i = 0; i < throws; ++i) {
        const int uid = pick();
        ASSERT_GE(uid, 0);
        game.Throw(uid);
        ASSERT_GE(game.StepUntil([&] { return game.Input().IsInputActive(); }, 400), 0) << "throw " << i;
        game.Step(60);  // falls and scroll settle
    }
    EXPECT_EQ(game.PlayView()->references().MoveCountText->text(), std::to_string(moves - throws));
    ASSERT_TRUE(game.Board().Board()->AnyLive()) << "still mid-level";

    // Aim at the next slot and hold.
    rs->SetBackend(renderer());
    const int next = pick();
    game.AimAt(game.ScreenOfSlot(next));
    const auto shot = ShotPath("after-throws.png");
    ASSERT_TRUE(renderer()->SaveScreenshot(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
    std::printf("screenshot %s\n", shot.string().c_str());
    game.pointer.Up();
    game.Step();
}

// The portrait picture in windows of other shapes, as a phone game shown on a desktop: scaled to fit and
// centred, the bars beside it black. Both walls of the board and the whole top bar are on screen, the bar
// opaque over the far rows and lamps of a long level, and the controls at the bottom inside the picture.
class GameInAnyWindow : public GameScreenshot, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    GameInAnyWindow() {
        windowOptions_.width = GetParam().x;
        windowOptions_.height = GetParam().y;
        windowOptions_.pictureWidth = kv::engine::render::Screen::kDefaultWidth;
        windowOptions_.pictureHeight = kv::engine::render::Screen::kDefaultHeight;
    }
};

TEST_P(GameInAnyWindow, BothWallsAndTheWholeTopBarAreOnScreen) {
    SetStoredLevel(PrefsPath(), 56);  // 15 columns, 28 rows: the far rows stand behind the top bar
    auto& game = Game();
    game.Step(10);  // the lamps along the walls flash as the board opens
    const auto asked = GetParam();
    ASSERT_TRUE(renderer()->SaveScreenshot(ShotPath("window-" + std::to_string(asked.x) + "x" + std::to_string(asked.y) + ".png")));
    // The window as it opened: under a real display smaller than asked it opens smaller, of the same shape.
    const glm::ivec2 size = window().drawableSize();
    const auto image = renderer()->ReadPixels();
    ASSERT_EQ(image.width(), size.x);
    ASSERT_EQ(image.height(), size.y);
    const auto picture = renderer()->viewport();
    EXPECT_NEAR(static_cast<float>(picture.width) / static_cast<float>(picture.height), 540.0f / 960.0f, 0.005f);
    const auto onImage = [&](const glm::vec2& p) { return Pixel(p + glm::vec2(picture.origin())); };
    const auto inPicture = [&](const glm::vec2& p, float margin) {
        return p.x >= margin && p.y >= margin && p.x <= static_cast<float>(picture.width) - margin &&
               p.y <= static_cast<float>(picture.height) - margin;
    };

    // The wall pieces of the first rows, in their colours.
    const auto& board = *game.Board().Board();
    for (int row : {0, 4}) {
        for (int uid : {row * board.Column(), row * board.Column() + board.Column() - 1}) {
            SCOPED_TRACE(testing::Message() << "wall slot " << uid);
            const glm::vec2 at = game.ScreenOfSlot(uid);
            EXPECT_TRUE(inPicture(at, 2.0f)) << at.x << ", " << at.y;
            const auto p = onImage(at);
            EXPECT_TRUE(PixelNear(image, p.x, p.y, PieceColor(game, board.PieceColor(uid)), 30));
        }
    }

    // The top bar: wholly inside, opaque where no widget stands, its gear and coin drawn.
    auto* view = game.PlayView();
    ASSERT_NE(view, nullptr);
    const auto& bar = *view->references().LevelText->gameObject().parent()->GetComponent<kv::engine::ui::RectTransform>();
    for (const auto& corner : bar.GetWorldCorners()) EXPECT_TRUE(inPicture(corner, -0.5f)) << corner.x << ", " << corner.y;  // within rounding
    const auto corners = bar.GetWorldCorners();
    const glm::vec2 barSize = glm::vec2(corners[2]) - glm::vec2(corners[0]);
    for (float fx : {0.06f, 0.22f, 0.3f, 0.7f, 0.78f, 0.94f}) {
        const auto p = onImage(glm::vec2(corners[0]) + barSize * glm::vec2(fx, 0.1f));
        EXPECT_TRUE(PixelNear(image, p.x, p.y, {26, 28, 51}, 4)) << "the bar's own colour at " << fx << " of its width";
    }
    const auto gear = onImage(GameWorld::ScreenOf(*view->references().SettingsButton->gameObject().GetComponent<kv::engine::ui::RectTransform>()) + glm::vec2(0.0f, barSize.y * 0.25f));
    EXPECT_TRUE(PixelNear(image, gear.x, gear.y, {255, 255, 255}, 30)) << "the settings gear";
    const auto coin = onImage(GameWorld::ScreenOf(*view->references().CoinImgTransform->gameObject().GetComponent<kv::engine::ui::RectTransform>()));
    EXPECT_TRUE(PixelNear(image, coin.x, coin.y, ToRgb(1.0f, 0.82f, 0.25f), 6)) << "the coin icon";

    // The swap button at the bottom, whole.
    const auto* swap = game.refs.changeBallButton->gameObject().GetComponent<kv::engine::ui::RectTransform>();
    for (const auto& corner : swap->GetWorldCorners()) EXPECT_TRUE(inPicture(corner, -0.5f)) << "swap button corner";

    // Nothing in the bars.
    if (picture.x > 0) {
        EXPECT_TRUE(PixelNear(image, picture.x / 2, size.y / 2, {0, 0, 0}, 0)) << "the left bar";
        EXPECT_TRUE(PixelNear(image, size.x - 1 - picture.x / 2, size.y / 2, {0, 0, 0}, 0)) << "the right bar";
    }
    if (picture.y > 0) {
        EXPECT_TRUE(PixelNear(image, size.x / 2, picture.y / 2, {0, 0, 0}, 0)) << "the bottom bar";
        EXPECT_TRUE(PixelNear(image, size.x / 2, size.y - 1 - picture.y / 2, {0, 0, 0}, 0)) << "the top bar of the window";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, GameInAnyWindow,
                         ::testing::Values(glm::ivec2{540, 960}, glm::ivec2{960, 540}, glm::ivec2{300, 900},
                                           glm::ivec2{1080, 1920}),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
