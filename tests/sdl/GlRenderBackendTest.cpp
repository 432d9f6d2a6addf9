#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Runtime.h"
#include "engine/backend/sdl/GlHeaders.h"
#include "engine/backend/sdl/GlMeshRenderer.h"
#include "engine/backend/sdl/GlShapeRenderer.h"
#include "engine/backend/sdl/GlUiRenderer.h"
#include "engine/backend/sdl/PngWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/sdl/GlFixture.h"
#include "tests/sdl/ShowcaseScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#endif
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

using namespace kv::engine;
using namespace kv::engine::backend::sdl;
using namespace kv::engine::backend::sdl::test;
using render::Color;

namespace {
const Color kBackground{0.1f, 0.1f, 0.3f, 1.0f};
const Color kRed{0.9f, 0.1f, 0.1f, 1.0f};

// A scene drawn by the fixture's renderer at the window's size. With ConstantPixelSize one canvas unit
// is one pixel and canvas (0, 0) is the screen centre.
struct DrawnScene {
    Scene scene;
    GameObject* canvas = nullptr;

    DrawnScene(const std::shared_ptr<GlRenderBackend>& renderer, glm::ivec2 size) {
        InstallRuntimeSystems(scene);
        auto* rs = scene.GetSystem<render::RenderSystem>();
        rs->SetBackend(renderer);
        rs->screen().SetSize(size.x, size.y);
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<ui::Canvas>().SetScaleMode(ui::Canvas::ScaleMode::ConstantPixelSize);
    }
    GameObject& Rect(const char* name, glm::vec2 position, glm::vec2 size, GameObject* parent = nullptr) {
        auto& obj = scene.CreateObject(name, parent ? parent : canvas);
        auto& rt = obj.AddComponent<ui::RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return obj;
    }
    ui::Image& ImageAt(const char* name, glm::vec2 position, glm::vec2 size, const Color& color) {
        auto& image = Rect(name, position, size).AddComponent<ui::Image>();
        image.SetColor(color);
        return image;
    }
    void Frame() { scene.FrameSeconds(1.0 / 60.0); }
};

class GlRenderBackendTest : public GlFixture {
protected:
    glm::ivec2 size() { return window().drawableSize(); }
    glm::vec2 centre() { return glm::vec2(size()) * 0.5f; }
};

// How many pixels of a box are brighter than a level, and their horizontal extent.
struct Bright {
    int count = 0, minX = 1 << 30, maxX = -1;
};
Bright BrightPixels(const RgbaImage& image, int x0, int y0, int x1, int y1, int level) {
    Bright b;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto p = image.At(x, y);
            if (p[0] > level && p[1] > level && p[2] > level) {
                ++b.count;
                b.minX = std::min(b.minX, x);
                b.maxX = std::max(b.maxX, x);
            }
        }
    return b;
}
}  // namespace

TEST_F(GlRenderBackendTest, DrawsALitSphereALineATextAndAHalfFilledImage) {
    DrawnScene s(renderer(), size());
    auto& camObj = s.scene.CreateObject("Camera");
    camObj.transform().SetPosition({0, 0, -10});
    auto& cam = camObj.AddComponent<render::Camera>();
    cam.SetBackgroundColor(kBackground);

    auto& ball = s.scene.CreateObject("Ball");
    ball.transform().SetPosition({-1.5f, 2.0f, 0.0f});
    ball.transform().SetLocalScale(glm::vec3(2.0f));
    ball.AddComponent<render::MeshRenderer>(render::MeshKind::Sphere).SetSharedMaterial(render::Material::Create("Red", kRed));

    auto& aim = s.scene.CreateObject("Aim").AddComponent<render::LineRenderer>();
    aim.SetPositions({{0.5f, -1.0f, 0.0f}, {3.0f, -1.0f, 0.0f}});
    aim.SetWidth(0.3f, 0.3f);
    aim.SetColors({0, 1, 0, 1}, {0, 1, 0, 1});

    auto& bar = s.ImageAt("Bar", {0, -300}, {300, 40}, {1, 1, 0, 1});
    bar.SetType(ui::Image::Type::Filled);
    bar.SetFillMethod(ui::Image::FillMethod::Horizontal);
    bar.SetFillAmount(0.5f);
    auto& label = s.Rect("Label", {0, 350}, {500, 80}).AddComponent<ui::Text>();
    label.SetText("Hello");
    label.SetFontSize(48);
    s.Frame();
    const RgbaImage image = renderer()->ReadPixels();
    ASSERT_EQ(image.width(), size().x);
    const glm::vec2 c = centre();

    // The world is left-handed: seen from z = -10 looking along +z, -x is on the left and +y up.
    const glm::vec3 ballPx = cam.WorldToScreenPoint(ball.transform().position());
    EXPECT_LT(ballPx.x, c.x);
    EXPECT_GT(ballPx.y, c.y);
    const int bx = static_cast<int>(ballPx.x), by = static_cast<int>(ballPx.y);
    const auto mid = image.At(bx, by);
    EXPECT_GT(mid[0], 150);
    EXPECT_LT(mid[1], 60);
    EXPECT_LT(mid[2], 60);
    // Lit from the upper left: that side is brighter than the lower right, which keeps the shadow colour.
    const auto lit = image.At(bx - 40, by + 40), unlit = image.At(bx + 55, by - 55);
    EXPECT_GT(lit[0], unlit[0] + 40) << "lit " << int(lit[0]) << " unlit " << int(unlit[0]);
    EXPECT_TRUE(PixelNear(image, bx + 55, by - 55, ToRgb(kRed.r * 0.6f, kRed.g * 0.6f, kRed.b * 0.6f), 25));
    EXPECT_TRUE(PixelNear(image, bx + 150, by, ToRgb(kBackground.r, kBackground.g, kBackground.b), 2));

    const glm::vec3 linePx = cam.WorldToScreenPoint({1.75f, -1.0f, 0.0f});
    EXPECT_GT(linePx.x, c.x);
    EXPECT_TRUE(PixelNear(image, static_cast<int>(linePx.x), static_cast<int>(linePx.y), {0, 255, 0}, 2));
    EXPECT_TRUE(PixelNear(image, static_cast<int>(linePx.x), static_cast<int>(linePx.y) + 40, ToRgb(kBackground.r, kBackground.g, kBackground.b), 2));

    // The bar: its left half yellow over the 3D background, its right half not drawn.
    const int barY = static_cast<int>(c.y) - 300;
    EXPECT_TRUE(PixelNear(image, static_cast<int>(c.x) - 100, barY, {255, 255, 0}, 2));
    EXPECT_TRUE(PixelNear(image, static_cast<int>(c.x) - 5, barY, {255, 255, 0}, 2));
    EXPECT_TRUE(PixelNear(image, static_cast<int>(c.x) + 5, barY, ToRgb(kBackground.r, kBackground.g, kBackground.b), 2));
    EXPECT_TRUE(PixelNear(image, static_cast<int>(c.x) + 100, barY, ToRgb(kBackground.r, kBackground.g, kBackground.b), 2));

    // The text: white glyphs with background between them, centred in its box, one line of about 48 px.
    const int ty = static_cast<int>(c.y) + 350;
    const Bright text = BrightPixels(image, static_cast<int>(c.x) - 250, ty - 40, static_cast<int>(c.x) + 250, ty + 40, 200);
    EXPECT_GT(text.count, 300);
    EXPECT_LT(text.count, 500 * 80 / 3);
    EXPECT_NEAR((text.minX + text.maxX) * 0.5, c.x, 6.0);
    EXPECT_GT(text.maxX - text.minX, 90);
    EXPECT_LT(text.maxX - text.minX, 160);
}

TEST_F(GlRenderBackendTest, FillsClipImagesByMethodOriginAndDirectionAndSpritesHaveShape) {
    DrawnScene s(renderer(), size());  // no camera: the UI over black
    using Method = ui::Image::FillMethod;
    struct Case {
        const char* name;
        Method method;
        int origin;
        bool clockwise;
        float amount;
        std::string sprite;
        std::vector<glm::vec2> filled, empty;  // offsets from the image's centre
    };
    const std::vector<Case> cases = {
        {"left half", Method::Horizontal, 0, true, 0.5f, "", {{-30, 0}}, {{30, 0}}},
        {"right quarter", Method::Horizontal, 1, true, 0.25f, "", {{45, 0}}, {{-30, 0}, {15, 0}}},
        {"bottom half", Method::Vertical, 0, true, 0.5f, "", {{0, -30}}, {{0, 30}}},
        {"top half", Method::Vertical, 1, true, 0.5f, "", {{0, 30}}, {{0, -30}}},
        // Clockwise from the bottom on screen: the first quarter is the lower left.
        {"radial from bottom", Method::Radial360, 0, true, 0.25f, "", {{-30, -30}}, {{30, -30}, {30, 30}, {-30, 30}}},
        {"radial from top, anticlockwise", Method::Radial360, 2, false, 0.25f, "", {{-30, 30}}, {{30, 30}, {30, -30}}},
        {"three quarters round", Method::Radial360, 1, true, 0.75f, "", {{30, -30}, {-30, -30}, {-30, 30}}, {{30, 30}}},
        {"circle", Method::None, 0, true, 1.0f, "circle", {{0, 0}, {40, 0}}, {{-55, -55}, {55, 55}}},
    };
    std::vector<glm::vec2> centres;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const glm::vec2 at(-180.0f + 120.0f * static_cast<float>(i % 4), 200.0f - 160.0f * static_cast<float>(i / 4));
        centres.push_back(at + centre());
        auto& image = s.ImageAt(cases[i].name, at, {120, 120}, {1, 1, 1, 1});
        image.SetSprite(cases[i].sprite);
        if (cases[i].method != Method::None) {
            image.SetType(ui::Image::Type::Filled);
            image.SetFillMethod(cases[i].method);
            image.SetFillOrigin(cases[i].origin);
            image.SetFillClockwise(cases[i].clockwise);
            image.SetFillAmount(cases[i].amount);
        }
    }
    auto& veil = s.ImageAt("Veil", {0, -250}, {100, 100}, {1, 1, 1, 0.5f});
    (void)veil;
    s.Frame();
    const RgbaImage image = renderer()->ReadPixels();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        for (const glm::vec2& o : cases[i].filled)
            EXPECT_TRUE(PixelNear(image, static_cast<int>(centres[i].x + o.x), static_cast<int>(centres[i].y + o.y), {255, 255, 255}, 2));
        for (const glm::vec2& o : cases[i].empty)
            EXPECT_TRUE(PixelNear(image, static_cast<int>(centres[i].x + o.x), static_cast<int>(centres[i].y + o.y), {0, 0, 0}, 2));
    }
    // Alpha blends over what lies below.
    EXPECT_TRUE(PixelNear(image, static_cast<int>(centre().x), static_cast<int>(centre().y) - 250, {128, 128, 128}, 3));
}

TEST_F(GlRenderBackendTest, AFocusedFieldShowsACaretAndTheScreenshotIsAPngOfTheFrame) {
    DrawnScene s(renderer(), size());
    auto& fieldObj = s.Rect("Field", {0, 0}, {300, 60});
    fieldObj.AddComponent<ui::Image>().SetColor({0, 0, 0.5f, 1});
    auto& field = fieldObj.AddComponent<ui::InputField>();
    auto& shown = s.Rect("Text", {0, 0}, {300, 60}, &fieldObj).AddComponent<ui::Text>();
    shown.SetFontSize(30);
    shown.SetRaycastTarget(false);
    field.SetTextComponent(&shown);
    s.ImageAt("Corner", {-200, 400}, {20, 20}, {1, 0, 0, 1});

    const auto caretColumn = [&](const RgbaImage& image) {
        // An empty centred field: the caret stands just right of the box's centre.
        return BrightPixels(image, static_cast<int>(centre().x) - 3, static_cast<int>(centre().y) - 20,
                            static_cast<int>(centre().x) + 6, static_cast<int>(centre().y) + 20, 200)
            .count;
    };
    s.Frame();
    EXPECT_EQ(caretColumn(renderer()->ReadPixels()), 0);
    field.ActivateInputField();
    s.Frame();
    const RgbaImage image = renderer()->ReadPixels();
    EXPECT_GT(caretColumn(image), 20);

    kv::testing::TempDir dir;
    const auto path = dir / "shot.png";
    ASSERT_TRUE(renderer()->SaveScreenshot(path));
    int w = 0, h = 0, n = 0;
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, image.width());
    EXPECT_EQ(h, image.height());
    // Rows run top first in the file: the red square near the top-left is there.
    const int x = static_cast<int>(centre().x) - 200, y = static_cast<int>(centre().y) + 400;
    const unsigned char* px = png + (static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    EXPECT_TRUE(PixelNear(image, x, y, {255, 0, 0}, 0));
    stbi_image_free(png);

    kv::testing::LogCapture log;
    EXPECT_FALSE(renderer()->SaveScreenshot(dir / "no-such-folder" / "shot.png"));
    EXPECT_TRUE(log.Contains("cannot write"));
}

// Balls and rods are ray-traced on quads and everything else is triangles: a ray-traced shape must cover
// the pixels its triangle mesh covers and light them alike. A scale a hair off round sends the same shape
// down the triangle path, so each shape is drawn both ways, seen from above like the board, upright,
// tilted and end on; and a ball with thin rods through it like a piece with its links, where what the
// ball hides of the rods must stay hidden.
TEST_F(GlRenderBackendTest, RayTracedBallsAndRodsLookLikeTheirTriangleMeshes) {
    struct Case {
        const char* name;
        render::MeshKind kind;
        glm::vec3 scale, euler;
        bool links = false;
    };
    const Case cases[] = {
        {"ball", render::MeshKind::Sphere, glm::vec3(1.6f), {0, 0, 0}},
        {"small ball", render::MeshKind::Sphere, glm::vec3(0.7f), {0, 0, 0}},
        {"upright rod", render::MeshKind::Cylinder, {0.5f, 2.0f, 0.5f}, {0, 0, 0}},
        {"rod lying across", render::MeshKind::Cylinder, {0.3f, 2.5f, 0.3f}, {0, 0, 90}},
        {"rod pointing away", render::MeshKind::Cylinder, {0.4f, 2.0f, 0.4f}, {60, 0, 0}},
        {"rod seen end on", render::MeshKind::Cylinder, {1.2f, 1.0f, 1.2f}, {-62, 0, 0}},
        {"ball with links", render::MeshKind::Sphere, glm::vec3(1.2f), {0, 0, 0}, true},
    };
    const auto draw = [&](const Case& c, float roundness) {
        DrawnScene s(renderer(), size());
        auto& camObj = s.scene.CreateObject("Camera");
        camObj.transform().SetPosition({0, 5, -9});
        camObj.transform().SetEulerAngles({28, 0, 0});
        camObj.AddComponent<render::Camera>().SetBackgroundColor(kBackground);
        auto& obj = s.scene.CreateObject(c.name);
        obj.transform().SetEulerAngles(c.euler);
        obj.transform().SetLocalScale(c.scale * glm::vec3(1.0f, 1.0f, roundness));
        auto material = render::Material::Create("Shape", kRed);
        material->SetColor(render::Material::kSpecularColor, {1, 1, 1, 0.5f});
        obj.AddComponent<render::MeshRenderer>(c.kind).SetSharedMaterial(material);
        for (const float yaw : {0.0f, 60.0f, -60.0f}) {
            if (!c.links) break;
            auto& link = s.scene.CreateObject("Link");
            link.transform().SetEulerAngles({90, yaw, 0});
            link.transform().SetLocalScale({0.12f, 2.6f, 0.12f * roundness});
            link.AddComponent<render::MeshRenderer>(render::MeshKind::Cylinder).SetSharedMaterial(render::Material::Create("Link", {1, 0.8f, 0.2f, 1}));
        }
        s.Frame();
        return renderer()->ReadPixels();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RgbaImage traced = draw(c, 1.0f), meshed = draw(c, 1.004f);
        const Rgb bg = ToRgb(kBackground.r, kBackground.g, kBackground.b);
        const int w = traced.width(), h = traced.height();
        const auto maskOf = [&](const RgbaImage& image) {
            std::vector<char> mask(static_cast<std::size_t>(w * h));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) mask[static_cast<std::size_t>(y * w + x)] = !PixelNear(image, x, y, bg, 12);
            return mask;
        };
        const std::vector<char> tracedMask = maskOf(traced), meshedMask = maskOf(meshed);
        const auto drawn = [&](const RgbaImage& image, int x, int y) {
            return (&image == &traced ? tracedMask : meshedMask)[static_cast<std::size_t>(y * w + x)] != 0;
        };
        const auto near = [&](const RgbaImage& image, int x, int y, bool set) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (drawn(image, x + dx, y + dy) != set) return false;
            return true;
        };
        // Outline: a pixel drawn one way has a drawn pixel within one pixel the other way. Light: inside
        // both outlines, colours agree but for the mesh's facets catching the highlight.
        int area = 0, stray = 0, inside = 0, far = 0;
        for (int y = 1; y + 1 < h; ++y)
            for (int x = 1; x + 1 < w; ++x) {
                const bool t = drawn(traced, x, y), m = drawn(meshed, x, y);
                area += m;
                if ((t && near(meshed, x, y, false)) || (m && near(traced, x, y, false))) ++stray;
                if (near(traced, x, y, true) && near(meshed, x, y, true)) {
                    ++inside;
                    const auto a = traced.At(x, y), b = meshed.At(x, y);
                    if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 45) ++far;
                }
            }
        ASSERT_GT(area, 500);
        EXPECT_LT(stray, area / 100);
        EXPECT_GT(inside, area / 2);
        EXPECT_LT(far, inside / 25) << "pixels lit differently";
        if (const char* keep = std::getenv("QUILL_SCREENSHOT_DIR")) {
            PngWriter::Write(std::filesystem::path(keep) / (std::string(c.name) + " traced.png"), traced);
            PngWriter::Write(std::filesystem::path(keep) / (std::string(c.name) + " meshed.png"), meshed);
        }
    }
}

// The UI draws sprites from the atlas and rounded panels as nine slices: the pixels must be those the
// shape itself gives when evaluated per pixel over the same (whole-pixel) rect, for panels of every
// proportion, pills, icons and a radial fill.
TEST_F(GlRenderBackendTest, AtlasSpritesAndNineSlicedPanelsMatchTheirShapesDrawnPerPixel) {
    struct Case {
        const char* sprite;
        glm::vec2 at, size;
        bool radial = false;
    };
    const std::vector<Case> cases = {
        {"rounded", {-150, 300}, {220, 140}}, {"rounded", {120, 300}, {61, 203}}, {"pill", {-150, 120}, {230, 67}},
        {"pill", {120, 120}, {40, 160}},      {"gear", {-180, -60}, {90, 90}},    {"coin", {-60, -60}, {75, 75}},
        {"hand", {60, -60}, {64, 96}},         {"star", {180, -60}, {80, 80}},     {"circle", {-120, -220}, {100, 100}, true},
        {"rounded", {60, -220}, {6, 6}},      {"hammer", {-180, -380}, {100, 100}}, {"swap", {-60, -380}, {100, 100}},
        {"padlock", {60, -380}, {100, 100}},  {"crosshair", {180, -380}, {90, 90}},
    };
    DrawnScene s(renderer(), size());
    for (const auto& c : cases) {
        auto& image = s.ImageAt(c.sprite, c.at, c.size, {0.9f, 0.6f, 0.3f, 1});
        image.SetSprite(c.sprite);
        if (c.radial) {
            image.SetType(ui::Image::Type::Filled);
            image.SetFillMethod(ui::Image::FillMethod::Radial360);
            image.SetFillAmount(0.6f);
        }
    }
    s.Frame();
    const RgbaImage drawn = renderer()->ReadPixels();
    EXPECT_EQ(renderer()->ui().counts().perPixelShapes, 0);
    EXPECT_LE(renderer()->ui().counts().drawCalls, 12) << "quads of a kind share a draw call";

    // The same shapes, each evaluated per pixel straight onto the screen.
    GlShapeRenderer shapes;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const glm::vec2 mid = glm::vec2(size()) * 0.5f;
    const glm::mat4 toClip = glm::ortho(0.0f, static_cast<float>(size().x), 0.0f, static_cast<float>(size().y), -1.0f, 1.0f);
    for (const auto& c : cases) {
        const glm::vec2 lo = glm::round(mid + c.at - c.size * 0.5f), hi = glm::round(mid + c.at + c.size * 0.5f);
        render::UiFill fill;
        if (c.radial) {
            fill.method = render::UiFill::Method::Radial360;
            fill.amount = 0.6f;
        }
        shapes.Draw({glm::vec3(lo, 0), glm::vec3(lo.x, hi.y, 0), glm::vec3(hi, 0), glm::vec3(hi.x, lo.y, 0)},
                    *SpriteShapes::Find(c.sprite), {0.9f, 0.6f, 0.3f, 1}, fill, toClip);
    }
    RgbaImage perPixel(size().x, size().y);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size().x, size().y, GL_RGBA, GL_UNSIGNED_BYTE, perPixel.data());
    // Away from the outlines the two agree exactly; on them the soft edge may differ a little, since the
    // slope of a shape's distance is taken over pairs of pixels that fall differently in the atlas. A
    // corner or a shape out of place leaves a stretch where both are flat and differ.
    const auto same = [](const std::array<std::uint8_t, 4>& a, const std::array<std::uint8_t, 4>& b) {
        return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
    };
    int inner = 0, edge = 0, innerOff = 0, edgeOff = 0, covered = 0;
    for (int y = 1; y + 1 < size().y; ++y)
        for (int x = 1; x + 1 < size().x; ++x) {
            const auto a = drawn.At(x, y), b = perPixel.At(x, y);
            bool flat = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    flat = flat && same(perPixel.At(x + dx, y + dy), b) && same(drawn.At(x + dx, y + dy), a);
            int d = 0;
            for (std::size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(a[k] - b[k]));
            covered += b[0] > 0;
            (flat ? inner : edge) += 1;
            if (flat && d > 1) ++innerOff;
            if (!flat && d > 100) ++edgeOff;
        }
    EXPECT_GT(covered, 60000);
    EXPECT_EQ(innerOff, 0) << "of " << inner << " pixels inside or outside the shapes";
    EXPECT_EQ(edgeOff, 0) << "of " << edge << " pixels on their outlines";
    if (const char* keep = std::getenv("QUILL_SCREENSHOT_DIR")) {
        PngWriter::Write(std::filesystem::path(keep) / "ui from the atlas.png", drawn);
        PngWriter::Write(std::filesystem::path(keep) / "ui per pixel.png", perPixel);
    }
}

// A popup that covers the whole screen with an opaque rectangle hides the world and the UI under it:
// neither is drawn.
TEST_F(GlRenderBackendTest, AFullScreenOpaquePopupHidesTheWorldUnderIt) {
    DrawnScene s(renderer(), size());
    auto& camObj = s.scene.CreateObject("Camera");
    camObj.transform().SetPosition({0, 0, -10});
    camObj.AddComponent<render::Camera>().SetBackgroundColor(kBackground);
    s.scene.CreateObject("Ball").AddComponent<render::MeshRenderer>(render::MeshKind::Sphere).SetSharedMaterial(
        render::Material::Create("Red", kRed));
    s.ImageAt("Under", {0, 0}, {100, 100}, {0, 1, 0, 1});
    auto& veil = s.ImageAt("Veil", {0, 0}, glm::vec2(size()) + 2.0f, {0.2f, 0.2f, 0.2f, 1});
    s.ImageAt("Panel", {0, 200}, {100, 50}, {1, 1, 1, 1});
    s.Frame();
    EXPECT_EQ(renderer()->meshes().counts().drawCalls, 0);
    EXPECT_EQ(renderer()->ui().counts().flatQuads, 2) << "the veil and the panel";
    const RgbaImage image = renderer()->ReadPixels();
    EXPECT_TRUE(PixelNear(image, static_cast<int>(centre().x), static_cast<int>(centre().y), ToRgb(0.2f, 0.2f, 0.2f), 1));
    EXPECT_TRUE(PixelNear(image, static_cast<int>(centre().x), static_cast<int>(centre().y) + 200, {255, 255, 255}, 1));

    // A veil that lets the world through hides nothing.
    veil.SetColor({0.2f, 0.2f, 0.2f, 0.5f});
    s.Frame();
    EXPECT_GT(renderer()->meshes().counts().drawCalls, 0);
    EXPECT_EQ(renderer()->ui().counts().flatQuads, 3);
}

// A frame that shows what the last one did is not drawn; the caret's blink, a change or an invalidation
// draws again. After the window has presented, a screenshot draws the last frame anew rather than read
// whatever the back buffer holds then.
TEST_F(GlRenderBackendTest, AFrameLikeTheLastIsNotDrawnAndAScreenshotAfterPresentingDrawsItAgain) {
    DrawnScene s(renderer(), size());
    auto& box = s.ImageAt("Box", {0, 0}, {100, 100}, {1, 0, 0, 1});
    auto* rs = s.scene.GetSystem<render::RenderSystem>();
    s.Frame();
    EXPECT_TRUE(renderer()->drewLastFrame());
    s.Frame();
    EXPECT_FALSE(renderer()->drewLastFrame()) << "nothing changed";
    box.SetColor({0, 1, 0, 1});
    s.Frame();
    EXPECT_TRUE(renderer()->drewLastFrame()) << "a new colour";
    renderer()->Invalidate();
    s.Frame();
    EXPECT_TRUE(renderer()->drewLastFrame()) << "invalidated";

    // What a swap may leave behind, then a screenshot of the frame.
    renderer()->Presented();
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const RgbaImage image = renderer()->ReadPixels();
    EXPECT_TRUE(PixelNear(image, static_cast<int>(centre().x), static_cast<int>(centre().y), {0, 255, 0}, 1));
    EXPECT_TRUE(PixelNear(image, 5, 5, {0, 0, 0}, 1));

    // The caret blinks twice a second: frames half a second apart differ, frames of one half do not.
    auto& fieldObj = s.Rect("Field", {0, -200}, {300, 60});
    auto& field = fieldObj.AddComponent<ui::InputField>();
    auto& shown = s.Rect("Text", {0, 0}, {300, 60}, &fieldObj).AddComponent<ui::Text>();
    field.SetTextComponent(&shown);
    field.ActivateInputField();
    auto frame = rs->BuildFrame(s.scene);
    for (const auto& [time, drawn] : {std::pair{0.1, true}, std::pair{0.3, false}, std::pair{0.7, true}, std::pair{0.9, false}}) {
        frame.realTime = time;
        renderer()->Submit(frame);
        EXPECT_EQ(renderer()->drewLastFrame(), drawn) << "at " << time << " s";
    }
}

// A counter that changes every frame puts a new line of text into the atlas each time: lines no longer
// drawn must give their room back, or a long session fills page after page.
TEST_F(GlRenderBackendTest, TextLinesNoLongerDrawnLeaveTheAtlas) {
    DrawnScene s(renderer(), size());
    s.scene.CreateObject("Camera").AddComponent<render::Camera>().SetBackgroundColor(kBackground);
    auto& still = s.Rect("Title", {0, 300}, {400, 60}).AddComponent<ui::Text>();
    still.SetText("Coins");
    still.SetFontSize(40);
    auto& counter = s.Rect("Counter", {0, 0}, {400, 60}).AddComponent<ui::Text>();
    counter.SetFontSize(40);
    const GlSpriteAtlas& atlas = renderer()->ui().atlas();

    constexpr int kTicks = 20 * static_cast<int>(GlSpriteAtlas::kKeepFrames);
    std::size_t mostEntries = 0, mostPages = 0;
    for (int i = 0; i < kTicks; ++i) {
        counter.SetText(std::to_string(100000 + i));
        s.Frame();
        mostEntries = std::max(mostEntries, atlas.entryCount());
        mostPages = std::max(mostPages, atlas.pageCount());
    }
    EXPECT_LE(mostEntries, static_cast<std::size_t>(GlSpriteAtlas::kKeepFrames) + 4);
    // The page holding what stays, the one filling and the one whose lines are expiring.
    EXPECT_LE(mostPages, 3u);

    // Once the counter rests, only what is still drawn stays.
    for (int i = 0; i <= GlSpriteAtlas::kKeepFrames + 1; ++i) {
        renderer()->Invalidate();
        s.Frame();
    }
    EXPECT_LE(atlas.entryCount(), 3u) << "the title, the counter's last value, and nothing else";
}

// A frame that differs from the last in a part of the picture is drawn only there, over the kept picture,
// and shows exactly what drawing it whole shows: every item that can touch the part is drawn into it, and
// nothing outside it changes. One change at a time, each while the sparks fly on.
TEST_F(GlRenderBackendTest, AFrameDrawnWhereItChangedShowsWhatDrawingItWholeShows) {
    Scene scene;
    InstallRuntimeSystems(scene);
    auto* rs = scene.GetSystem<render::RenderSystem>();
    rs->SetBackend(renderer());
    rs->screen().SetSize(size().x, size().y);
    ShowcaseScene showcase(scene);
    const auto frame = [&] { scene.FrameSeconds(1.0 / 60.0); };
    const auto find = [&](const char* name) {
        GameObject* object = scene.Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object;
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"the sparks alone", [] {}},
        {"big sparks", [&] { find("Sparks")->GetComponent<render::ParticleSystem>()->SetStartSize(0.8f); }},
        {"the crosshair moves", [&] { find("Crosshair")->transform().SetPosition({1.2f, 1.5f, -0.4f}); }},
        {"the ball moves", [&] { find("Ball")->transform().SetPosition({0.4f, -0.8f, 0.0f}); }},
        {"a number on a piece", [&] { find("Label")->GetComponent<render::TextMesh>()->SetText("88"); }},
        {"the aim line turns", [&] { find("Aim")->GetComponent<render::LineRenderer>()->SetPositions({{0.0f, -2.6f, -0.2f}, {-1.0f, 2.2f, -0.2f}}); }},
        {"the coins counter", [&] { find("Canvas/Coins")->GetComponent<ui::Text>()->SetText("1251"); }},
        {"a bar fills", [&] { find("Canvas/Bar")->GetComponent<ui::Image>()->SetFillAmount(0.65f); }},
    };
    frame();
    frame();
    for (const auto& c : cases) {
        c.change();
        const auto partial = renderer()->partialFrames();
        frame();
        ASSERT_EQ(renderer()->partialFrames(), partial + 1) << c.what << ": drawn in part";
        const RgbaImage inPart = renderer()->ReadPixels();
        renderer()->Invalidate();
        renderer()->Submit(rs->BuildFrame(scene));
        ASSERT_EQ(renderer()->partialFrames(), partial + 1) << c.what << ": drawn whole";
        const RgbaImage whole = renderer()->ReadPixels();
        ASSERT_EQ(inPart.width(), whole.width());
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (inPart.At(x, y) != whole.At(x, y)) ++differing;
        EXPECT_EQ(differing, 0) << c.what;
    }
}
