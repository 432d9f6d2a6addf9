#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scene/WidgetTemplates.h"
#include "game/Scripts/Objects/MoveCountObject.h"
#include "game/Scripts/Presenters/GamePlayPresenter.h"
#include "screenshot/GameScreenshot.h"

namespace {

using kv::engine::backend::sdl::RgbaImage;
using kv::engine::backend::sdl::test::PixelNear;
using kv::engine::ui::RectTransform;
using kv::testing::GameScreenshot;
using kv::testing::Pixel;
using kv::testing::Rgb;
using kv::testing::Rgb8;
using kv::testing::SetStoredInt;
using kv::testing::SetStoredLevel;

// The relative luminance of a pixel, as the web's contrast guidelines define it.
double Luminance(const std::array<std::uint8_t, 4>& px) {
    double sum = 0.0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (std::size_t k = 0; k < 3; ++k) {
        const double c = px[k] / 255.0;
        sum += weights[k] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// The contrast ratio of two pixels: 1 for the same, 21 for black on white.
double Contrast(const std::array<std::uint8_t, 4>& a, const std::array<std::uint8_t, 4>& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a caption looks like on its badge: the middle of its box, whose commonest colour is the badge's;
// the ink is every pixel there that stands 4.5 to 1 from it, the contrast asked of small text.
struct Reading {
    std::array<std::uint8_t, 4> badge{};
    double best = 1.0;
    int ink = 0;
};

Reading ReadCaption(const RgbaImage& image, const RectTransform& caption) {
    const auto c = caption.GetWorldCorners();
    const glm::vec2 lo(c[0]), hi(c[2]), inset = (hi - lo) * glm::vec2(0.1f, 0.2f);
    const glm::ivec2 from = Pixel(lo + inset), to = Pixel(hi - inset);
    std::map<std::uint32_t, int> counts;
    for (int y = from.y; y < to.y; ++y)
        for (int x = from.x; x < to.x; ++x) {
            const auto px = image.At(x, y);
            ++counts[static_cast<std::uint32_t>(px[0] << 16 | px[1] << 8 | px[2])];
        }
    Reading r;
    const auto commonest =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    if (commonest == counts.end()) return r;
    r.badge = {static_cast<std::uint8_t>(commonest->first >> 16), static_cast<std::uint8_t>(commonest->first >> 8),
               static_cast<std::uint8_t>(commonest->first), 255};
    for (int y = from.y; y < to.y; ++y)
        for (int x = from.x; x < to.x; ++x) {
            const double contrast = Contrast(image.At(x, y), r.badge);
            r.best = std::max(r.best, contrast);
            r.ink += contrast >= 4.5;
        }
    return r;
}

// Where a point of a rect is on the screen, the rect running from -0.5 to 0.5 each way (y up).
glm::vec2 InRect(const RectTransform& rect, const glm::vec2& at) {
    const auto c = rect.GetWorldCorners();
    const glm::vec2 o = (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
    return o + (glm::vec2(c[3]) - glm::vec2(c[0])) * at.x + (glm::vec2(c[1]) - glm::vec2(c[0])) * at.y;
}

// An icon drawn on its button: its ink at the points of its shape given, the button's own colour at the
// points it leaves open (a keyhole, the middle of a ring, a corner).
void ExpectIcon(const RgbaImage& image, const kv::engine::ui::Image& icon, const Rgb& ground,
                const std::vector<glm::vec2>& inked, const std::vector<glm::vec2>& open) {
    const auto& rect = *icon.gameObject().GetComponent<RectTransform>();
    for (const glm::vec2& at : inked) {
        const auto p = Pixel(InRect(rect, at));
        EXPECT_TRUE(PixelNear(image, p.x, p.y, Rgb8(icon.color()), 24)) << "ink at " << at.x << ", " << at.y;
    }
    for (const glm::vec2& at : open) {
        const auto p = Pixel(InRect(rect, at));
        EXPECT_TRUE(PixelNear(image, p.x, p.y, ground, 24)) << "open at " << at.x << ", " << at.y;
    }
}

// The image of that name on the object or under it, or nullptr.
const kv::engine::ui::Image* ImageNamed(const kv::engine::GameObject& object, const std::string& name) {
    for (const auto* image : object.GetComponentsInChildren<kv::engine::ui::Image>())
        if (image->gameObject().name() == name) return image;
    return nullptr;
}

// The head-up display and the aim at the two sizes phones most often have, the picture filling the window:
// each caption, icon, the crosshair and the low-moves warning read at either.
class HudAtSize : public GameScreenshot, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    HudAtSize() {
        windowOptions_.width = GetParam().x;
        windowOptions_.height = GetParam().y;
    }
    std::string Shot(const std::string& name) const {
        return ShotPath(name + "-" + std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y) + ".png").string();
    }
    // Screen pixels per pixel of a 540-wide screen.
    float Scale() const { return static_cast<float>(GetParam().x) / 540.0f; }
    kv::quill::game::Menu::GamePlayPresenter& Presenter() { return *Game().Resolve<kv::quill::game::Menu::GamePlayPresenter>(); }
    const kv::quill::game::Menu::GamePlayView::References& View() { return Game().PlayView()->references(); }
    RgbaImage Picture(const std::string& name) {
        EXPECT_TRUE(renderer()->SaveScreenshot(Shot(name)));
        return renderer()->ReadPixels();
    }
};

// From its level on, the hammer's count and, once none are left, its price read on their badges whether the
// player can pay or not; before it, the level that opens the lock reads on the lock's badge.
TEST_P(HudAtSize, EveryBoosterCaptionReadsOnItsBadge) {
    SetStoredLevel(PrefsPath(), 6);
    SetStoredInt(PrefsPath(), "HammerBoosterCount", 2);
    auto& game = Game();
    game.Step(30);
    auto& hammer = *View().ShuffleBoosterButton;
    const auto& refs = hammer.references();
    const auto read = [&](const char* what, const kv::engine::ui::Text& caption, const RectTransform& badge,
                          const std::string& shot) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(caption.gameObject().activeInHierarchy());
        const auto image = Picture(shot);
        const Reading r = ReadCaption(image, *caption.gameObject().GetComponent<RectTransform>());
        const Rgb badgeColor = Rgb8(badge.gameObject().GetComponent<kv::engine::ui::Image>()->color());
        const auto edge = Pixel(InRect(badge, {0.0f, 0.45f}));
        EXPECT_TRUE(PixelNear(image, edge.x, edge.y, badgeColor, 4)) << "the badge in its own colour, by its top edge";
        EXPECT_NEAR(r.badge[0], badgeColor[0], 4) << "the caption's ground is its badge";
        EXPECT_GE(r.best, 4.5) << "the caption's contrast on its badge";
        EXPECT_GE(static_cast<float>(r.ink), 25.0f * Scale() * Scale()) << "pixels of the caption that stand out";
    };
    const auto& countBadge = *refs.BoosterCountBackground->GetComponent<RectTransform>();
    const auto& priceBadge = *refs.BoosterPriceBackground->GetComponent<RectTransform>();
    read("the count", *refs.BoosterCountText, countBadge, "booster-count");

    // None left, coins enough to buy one, then too few: the price shows either way.
    game.Model().SetHammerBoosterCount(0);
    game.Model().SetTotalMoney(500);
    Presenter().UpdateTotalMoney(0);
    game.Step();
    ASSERT_TRUE(refs.button->interactable());
    read("the price, affordable", *refs.BoosterPriceText, priceBadge, "booster-price");
    game.Model().SetTotalMoney(0);
    Presenter().UpdateTotalMoney(0);
    game.Step();
    ASSERT_FALSE(refs.button->interactable());
    read("the price, too dear", *refs.BoosterPriceText, priceBadge, "booster-price-too-dear");

    // Before the hammer's level the lock stands in its place.
    game_.reset();
    SetStoredLevel(PrefsPath(), 3);
    Game().Step(30);
    auto& lockText = *View().LockedImageTextList[0];
    ASSERT_EQ(lockText.text(), "Level 5");
    read("the lock's level", lockText, *lockText.gameObject().parent()->GetComponent<RectTransform>(), "booster-locked");
}

// The hammer booster's button carries a hammer: a handle leaning right and a head across its top.
TEST_P(HudAtSize, TheHammerButtonShowsAHammer) {
    SetStoredLevel(PrefsPath(), 6);
    Game().Step(30);
    auto& hammer = *View().ShuffleBoosterButton;
    ASSERT_TRUE(hammer.gameObject().activeInHierarchy());
    ASSERT_TRUE(hammer.references().button->interactable());
    const auto* icon = ImageNamed(hammer.gameObject(), "BoosterIcon");
    ASSERT_NE(icon, nullptr);
    const auto image = Picture("hammer-button");
    // The hammer drawn upright, turned 35 degrees clockwise: its handle's middle and lower end, the head's
    // middle and its striking face; the corners it leans away from stay white.
    ExpectIcon(image, *icon, {255, 255, 255}, {{-0.069f, -0.098f}, {-0.17f, -0.25f}, {0.11f, 0.19f}, {0.28f, 0.07f}},
               {{-0.3f, 0.3f}, {0.3f, -0.3f}, {0.0f, -0.4f}});
}

// The change-ball button carries two arrows that chase each other round its middle.
TEST_P(HudAtSize, TheChangeBallButtonShowsTwoSwapArrows) {
    SetStoredLevel(PrefsPath(), 6);
    Game().Step(60);  // past the button's pulse
    auto& button = *Game().refs.changeBallButton;
    ASSERT_TRUE(button.changeBallBtn()->interactable());
    const auto* icon = ImageNamed(button.gameObject(), "ChangeBallIcon");
    ASSERT_NE(icon, nullptr);
    const auto image = Picture("change-ball-button");
    // Both arcs at their tops, and each arrow's head; the middle and two far corners are the button's white.
    ExpectIcon(image, *icon, {255, 255, 255}, {{0.0f, 0.27f}, {0.0f, -0.27f}, {0.256f, 0.106f}, {-0.256f, -0.106f}},
               {{0.0f, 0.0f}, {0.4f, 0.4f}, {-0.4f, -0.4f}});
}

// Until its level the hammer's place holds a grey button with a white padlock: shackle, body and keyhole.
TEST_P(HudAtSize, TheLockedBoosterShowsAPadlock) {
    SetStoredLevel(PrefsPath(), 3);
    Game().Step(30);
    auto& lock = *View().LockedImageList[0];
    ASSERT_TRUE(lock.activeInHierarchy());
    const auto* padlock = ImageNamed(lock, "Padlock");
    ASSERT_NE(padlock, nullptr);
    const auto image = Picture("locked-booster");
    // The shackle's top and one shoulder, the body's lower left; the keyhole and the shackle's opening show
    // the grey of the button.
    const Rgb grey = Rgb8(lock.GetComponent<kv::engine::ui::Image>()->color());
    ExpectIcon(image, *padlock, grey, {{0.0f, 0.27f}, {0.17f, 0.17f}, {-0.18f, -0.3f}},
               {{0.0f, -0.09f}, {0.0f, 0.175f}, {0.4f, 0.4f}});
}

// Aimed at a group, which the aim then shows in the ball's colour, the crosshair in that colour still stands
// out: a dark rim runs round each of its strokes. Contrast is measured as the web's guidelines do (1 to 1 is
// no difference, 21 to 1 black on white): on every side where the piece lies under the ring, the ring or
// its rim stands at least 2.5 to 1 from it (the rim where the piece is lit, the stroke where it is in
// shade; on the lit side the stroke alone stands only 1.5 to 2 to 1), and the middle dot's rim 3 to 1.
// It is drawn over the world: kept to the world's depth, the piece hides the middle. The frame is drawn
// with and without the crosshair, so what lies under it is known.
TEST_P(HudAtSize, TheCrosshairsDarkRimStandsOutOnAPieceOfItsOwnColour) {
    auto& game = Game();
    game.Step();
    ASSERT_TRUE(game.Board().Board()->IsLive(0));
    game.AimAt(game.ScreenOfSlot(0));  // clear of the tutorial's hand
    Picture("crosshair");

    auto* rs = game.scene.GetSystem<kv::engine::render::RenderSystem>();
    auto frame = rs->BuildFrame(game.scene);
    const auto it = std::find_if(frame.sprites.begin(), frame.sprites.end(), [](const auto& s) { return s.name == "Crosshair"; });
    ASSERT_NE(it, frame.sprites.end());
    ASSERT_TRUE(it->overlay);
    const auto sprite = *it;
    const auto draw = [&](kv::engine::render::RenderFrame f) {
        renderer()->Submit(f);
        return renderer()->ReadPixels();
    };
    const RgbaImage lit = draw(frame);
    auto deep = frame;
    deep.sprites[static_cast<std::size_t>(it - frame.sprites.begin())].overlay = false;
    const RgbaImage hidden = draw(deep);
    frame.sprites.erase(it);
    const RgbaImage under = draw(frame);
    const auto piece = Pixel(game.ScreenOfSlot(0));
    EXPECT_TRUE(PixelNear(under, piece.x, piece.y, Rgb8(sprite.color), 40)) << "the piece under it, shown in the ball's colour";
    // A point of the sprite, in its widths from its middle, on the screen.
    const auto at = [&](float r, float angle) {
        const glm::vec4 local(r * std::cos(angle) * sprite.size.x, r * std::sin(angle) * sprite.size.y, 0.0f, 1.0f);
        return Pixel(game.ScreenOf(glm::vec3(sprite.world * local)));
    };

    // Eight ways out from the middle, between the ticks: the ring's stroke in the ball's colour, then its rim
    // (from 0.385 to 0.43 widths out). Where a piece lies under them, one or the other stands out from it:
    // the rim where the piece is lit, the stroke where it is in shade.
    int overPiece = 0;
    for (int k = 0; k < 8; ++k) {
        const float degrees = 22.5f + 45.0f * static_cast<float>(k);
        SCOPED_TRACE(testing::Message() << "at " << degrees << " degrees");
        const float angle = glm::radians(degrees);
        const auto ring = at(0.34f, angle);
        EXPECT_TRUE(PixelNear(lit, ring.x, ring.y, Rgb8(sprite.color), 12)) << "the ring";
        bool piece = true;
        double best = 1.0;
        for (float r = 0.31f; r <= 0.425f; r += 0.005f) {
            const auto p = at(r, angle);
            piece = piece && Luminance(under.At(p.x, p.y)) > 0.04;
            best = std::max(best, Contrast(lit.At(p.x, p.y), under.At(p.x, p.y)));
        }
        if (!piece) continue;
        ++overPiece;
        EXPECT_GE(best, 2.5) << "the ring and its rim against the piece under them";
    }
    EXPECT_GE(overPiece, 3) << "ways out over the piece";
    // The middle dot's rim lies inside the piece: drawn over the world it shows, kept to its depth it is hidden.
    for (int k = 0; k < 4; ++k) {
        const float angle = glm::radians(45.0f + 90.0f * static_cast<float>(k));
        double shown = 1.0, deepShown = 1.0;
        for (float r = 0.055f; r <= 0.09f; r += 0.005f) {
            const auto p = at(r, angle);
            shown = std::max(shown, Contrast(lit.At(p.x, p.y), under.At(p.x, p.y)));
            deepShown = std::max(deepShown, Contrast(hidden.At(p.x, p.y), under.At(p.x, p.y)));
        }
        EXPECT_GE(shown, 3.0) << "the middle's rim over the piece";
        EXPECT_LT(deepShown, 1.2) << "the piece hides the middle's rim when the crosshair keeps to the world's depth";
    }
    game.pointer.Up();
    game.Step();
}

// Five moves left: the warning lights the counter up in red all round, at least a twentieth of a square
// three digits high round it at every moment of its throb (a few specks of red would be well under a
// hundredth); at six there is none. Red is a pixel whose red stands 100 over its green and blue.
TEST_P(HudAtSize, TheLowMovesWarningLightsUpRoundTheCounterAtFiveMoves) {
    SetStoredLevel(PrefsPath(), 6);
    auto& game = Game();
    game.Step();
    auto& counter = *game.refs.moveCountObject;
    const auto* digits = counter.references().MoveCountText.get();
    ASSERT_NE(digits, nullptr);
    const glm::vec2 middle = game.ScreenOf(digits->transform().position());
    const glm::vec3 top = digits->transform().position() +
                          digits->transform().up() * kv::quill::game::scene::WidgetTemplates::kMoveCountSize;
    const float digitHeight = glm::length(game.ScreenOf(top) - middle);
    // A square three digits high round the counter.
    const int half = static_cast<int>(1.5f * digitHeight);
    const auto redArea = [&] {
        const auto image = renderer()->ReadPixels();
        int red = 0;
        for (int y = -half; y <= half; ++y)
            for (int x = -half; x <= half; ++x) {
                const auto px = image.At(static_cast<int>(middle.x) + x, static_cast<int>(middle.y) + y);
                red += px[0] - std::max(px[1], px[2]) >= 100;
            }
        return static_cast<float>(red) / static_cast<float>((2 * half + 1) * (2 * half + 1));
    };
    // Over half a second, frame by frame: the least and the most of the square that is red.
    const auto over = [&](int frames) {
        glm::vec2 range(1.0f, 0.0f);
        for (int i = 0; i < frames; ++i) {
            game.Step();
            const float area = redArea();
            range = {std::min(range.x, area), std::max(range.y, area)};
        }
        return range;
    };
    auto& presenter = Presenter();
    presenter.UpdateMoveCount(6 - presenter.MoveCount());
    game.Step(60);
    ASSERT_EQ(digits->text(), "6");
    const glm::vec2 six = over(25);
    Picture("moves-6");
    presenter.UpdateMoveCount(-1);
    ASSERT_EQ(digits->text(), "5");
    game.Step(30);
    const glm::vec2 five = over(25);
    Picture("moves-5");
    EXPECT_LT(six.y, 0.01f) << "no warning at six moves";
    EXPECT_GE(five.x, 0.05f) << "the warning's least, as a share of the square round the counter";
}

INSTANTIATE_TEST_SUITE_P(Phones, HudAtSize, ::testing::Values(glm::ivec2{540, 960}, glm::ivec2{1080, 1920}),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
