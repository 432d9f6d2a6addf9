/*
 * Fills a given scene with a fixed set of 3D objects and a canvas of UI, so that one frame
 * exercises many kinds of renderer. The constructor does all the work: it places the camera and
 * the 3D objects, then calls BuildUi. Small helpers create an object, give it its components and
 * return it for further changes. The scene owns what is made; this class keeps plain pointers to
 * the scene and to the input field, so neither may be used once the scene has dropped its objects.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace kv::engine::backend::sdl::test {

// A bit of everything the renderer draws, to look at: hexagonal pieces with numbers, a ball, a cannon, a
// raised platform, the aim line and crosshair, sparks, and UI of every sprite shape over it.
class ShowcaseScene {
public:
    explicit ShowcaseScene(Scene& scene) : scene_(&scene) {
        using render::Color;
        auto& cam = scene.CreateObject("Camera");
        // The camera stands at negative z and looks towards positive z, so a smaller z below means
        // nearer to the viewer.
        cam.transform().SetPosition({0.0f, 2.0f, -11.0f});
        cam.transform().SetEulerAngles({12.0f, 0.0f, 0.0f});
        cam.AddComponent<render::Camera>().SetBackgroundColor({0.12f, 0.14f, 0.22f, 1.0f});

        const std::vector<Color> colors = {{0.95f, 0.3f, 0.3f}, {0.3f, 0.75f, 0.35f}, {0.3f, 0.5f, 0.95f},
                                           {0.95f, 0.8f, 0.25f}, {0.7f, 0.4f, 0.9f}};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 5; ++col) {
                // Odd rows shift by half the 1.1 spacing so that the hexagons interlock: row 0
                // starts at x -2.2 and row 1 at -1.65.
                const float x = -2.2f + 1.1f * static_cast<float>(col) + (row % 2 ? 0.55f : 0.0f);
                // The colour index moves on by two per row, so row 1 starts with the third colour
                // and pieces above each other differ.
                auto& piece = Mesh("Piece", render::MeshKind::HexPrism, {x, 4.5f - 0.95f * static_cast<float>(row), 0.0f},
                                   colors[static_cast<std::size_t>((row * 2 + col) % 5)]);
                // A quarter turn lays the prism's own y axis along the view, so the 0.5 in the
                // scale below is its depth.
                piece.transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
                piece.transform().SetLocalScale({1.05f, 0.5f, 1.05f});
                auto& label = scene.CreateObject("Label");
                // Same x and y as the piece, but nearer to the camera, so the number is not buried
                // inside it.
                label.transform().SetPosition({x, 4.5f - 0.95f * static_cast<float>(row), -0.3f});
                auto& text = label.AddComponent<render::TextMesh>();
                // Numbers run on across the rows: row 2, column 4 is 2 * 5 + 4 + 1 = 15.
                text.SetText(std::to_string(row * 5 + col + 1));
                text.SetCharacterSize(0.4f);
            }

        auto& ball = Mesh("Ball", render::MeshKind::Sphere, {0.0f, -1.0f, 0.0f}, {0.3f, 0.75f, 0.35f});
        ball.transform().SetLocalScale(glm::vec3(0.9f));
        // Mesh created a material for this ball alone, so the highlight does not spread to the
        // green pieces.
        ball.GetComponent<render::MeshRenderer>()->material()->SetColor(render::Material::kSpecularColor, {1, 1, 1, 0.6f});
        auto& cannon = Mesh("Cannon", render::MeshKind::Cylinder, {0.0f, -3.2f, 0.0f}, {0.6f, 0.6f, 0.65f});
        cannon.transform().SetLocalScale({0.8f, 1.2f, 0.8f});
        Mesh("Box", render::MeshKind::Box, {-2.6f, -2.8f, 0.0f}, {0.85f, 0.55f, 0.3f}).transform().SetEulerAngles({20, 35, 0});
        auto& floor = Mesh("Floor", render::MeshKind::Plane, {0.0f, -4.2f, 2.0f}, {0.25f, 0.3f, 0.4f});
        floor.transform().SetLocalScale({12.0f, 1.0f, 8.0f});

        auto& platform = scene.CreateObject("Platform");
        platform.transform().SetPosition({2.6f, -3.6f, 0.0f});
        platform.transform().SetLocalScale({1.6f, 0.3f, 1.0f});
        // A skinned renderer on a plain box, there for the blend shape weight set below.
        auto& skinned = platform.AddComponent<render::SkinnedMeshRenderer>(render::MeshKind::Box);
        skinned.SetSharedMaterial(render::Material::Create("Platform", {0.9f, 0.45f, 0.6f}));
        skinned.SetBlendShapeWeight(0, 60.0f);

        auto& aim = scene.CreateObject("Aim").AddComponent<render::LineRenderer>();
        // Ends at the crosshair's x and y. The line thins from 0.12 to 0.04 and fades from 0.9 to
        // 0.2 on the way; the crosshair is a little nearer to the camera.
        aim.SetPositions({{0.0f, -2.6f, -0.2f}, {1.6f, 2.0f, -0.2f}});
        aim.SetWidth(0.12f, 0.04f);
        aim.SetColors({1, 1, 1, 0.9f}, {1, 1, 1, 0.2f});
        auto& crosshair = scene.CreateObject("Crosshair");
        crosshair.transform().SetPosition({1.6f, 2.0f, -0.4f});
        auto& sprite = crosshair.AddComponent<render::SpriteRenderer>();
        sprite.SetSprite("crosshair");
        sprite.SetSize({0.9f, 0.9f});

        auto& sparks = scene.CreateObject("Sparks");
        sparks.transform().SetPosition({-1.5f, 0.5f, -0.5f});
        auto& ps = sparks.AddComponent<render::ParticleSystem>();
        ps.SetStartColor({1.0f, 0.85f, 0.3f, 1.0f});
        ps.SetShapeAngle(180.0f);
        ps.SetStartSpeed(1.2f);
        ps.SetStartSize(0.12f);
        ps.SetRateOverTime(60.0f);
        // A fixed seed keeps the random choices the same from run to run.
        ps.SetRandomSeed(7);

        BuildUi();
    }

    // Set by BuildUi, so it is not null once the constructor is done. The scene owns the field.
    ui::InputField* field() const { return field_; }

private:
    // Creates a separate material for each call, so recolouring one object leaves the others
    // alone. Rotation and scale are left to the caller.
    GameObject& Mesh(const char* name, render::MeshKind kind, const glm::vec3& at, const render::Color& color) {
        auto& obj = scene_->CreateObject(name);
        obj.transform().SetPosition(at);
        obj.AddComponent<render::MeshRenderer>(kind).SetSharedMaterial(render::Material::Create(name, color));
        return obj;
    }
    // Positions are relative to the parent's centre: on the 1920 high canvas, "Top" at y 880 with
    // height 130 ends at 945, just under the edge at 960.
    GameObject& Rect(const char* name, glm::vec2 at, glm::vec2 size, GameObject* parent) {
        auto& obj = scene_->CreateObject(name, parent);
        auto& rt = obj.AddComponent<ui::RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(at);
        return obj;
    }
    ui::Image& ImageAt(const char* name, glm::vec2 at, glm::vec2 size, const render::Color& color, const std::string& sprite,
                       GameObject* parent) {
        auto& image = Rect(name, at, size, parent).AddComponent<ui::Image>();
        image.SetColor(color);
        image.SetSprite(sprite);
        return image;
    }
    ui::Text& TextAt(const char* name, glm::vec2 at, glm::vec2 size, const std::string& text, float fontSize, GameObject* parent) {
        auto& t = Rect(name, at, size, parent).AddComponent<ui::Text>();
        t.SetText(text);
        t.SetFontSize(fontSize);
        // Labels lie over buttons and fields; as raycast targets they could take the press meant
        // for what is beneath.
        t.SetRaycastTarget(false);
        return t;
    }

    void BuildUi() {
        auto& canvas = scene_->CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();  // 1080 x 1920 reference
        GameObject* c = &canvas;
        ImageAt("Top", {0, 880}, {1040, 130}, {0.05f, 0.06f, 0.1f, 0.75f}, "rounded", c);
        TextAt("Level", {-300, 880}, {400, 100}, "Level 12", 56, c);
        ImageAt("Coin", {230, 880}, {80, 80}, {1.0f, 0.8f, 0.2f, 1}, "coin", c);
        TextAt("Coins", {370, 880}, {200, 100}, "1250", 52, c).SetAlignment(render::TextAnchor::MiddleLeft);

        // Bar and back share place and size, so the 40 percent that is not filled shows the back.
        ImageAt("BarBack", {0, 760}, {700, 44}, {0.2f, 0.2f, 0.25f, 1}, "pill", c);
        auto& bar = ImageAt("Bar", {0, 760}, {700, 44}, {0.35f, 0.85f, 0.4f, 1}, "pill", c);
        bar.SetType(ui::Image::Type::Filled);
        bar.SetFillAmount(0.6f);
        ImageAt("TimerBack", {430, 640}, {120, 120}, {1, 1, 1, 0.2f}, "ring", c);
        auto& timer = ImageAt("Timer", {430, 640}, {120, 120}, {1.0f, 0.5f, 0.3f, 1}, "ring", c);
        timer.SetType(ui::Image::Type::Filled);
        timer.SetFillMethod(ui::Image::FillMethod::Radial360);
        timer.SetFillOrigin(2);
        // 0.7 of a full turn is 252 degrees of the ring.
        timer.SetFillAmount(0.7f);

        const std::vector<std::string> icons = {"star", "gear", "arrow", "hand", "check", "cross", "play", "hexagon", "circle", "glow"};
        for (std::size_t i = 0; i < icons.size(); ++i) {
            // Ten icons run from x -450 to 450. Their 90 wide backs leave gaps of 10 and reach
            // 495, inside the canvas edge at 540; an eleventh would be centred at 550, outside it.
            const float x = -450.0f + 100.0f * static_cast<float>(i);
            ImageAt("IconBack", {x, -560}, {90, 90}, {0.05f, 0.06f, 0.1f, 0.6f}, "rounded", c);
            ImageAt("Icon", {x, -560}, {70, 70}, {1, 1, 1, 1}, icons[i], c);
        }

        // The button goes on the image's own object, and its label is a child at (0, 0), which
        // centres it.
        auto& play = ImageAt("Play", {0, -700}, {420, 120}, {0.25f, 0.55f, 0.95f, 1}, "rounded", c).gameObject();
        play.AddComponent<ui::Button>();
        TextAt("PlayLabel", {0, 0}, {420, 120}, "Play", 64, &play);

        auto& fieldObj = ImageAt("Name", {0, -860}, {600, 90}, {1, 1, 1, 0.9f}, "rounded", c).gameObject();
        field_ = &fieldObj.AddComponent<ui::InputField>();
        // Starts empty, as the field supplies its text. At 560 wide in a field of 600 it leaves a
        // margin of 20 on each side.
        auto& shown = TextAt("NameText", {0, 0}, {560, 90}, "", 44, &fieldObj);
        shown.SetColor({0.1f, 0.1f, 0.15f, 1});
        shown.SetAlignment(render::TextAnchor::MiddleLeft);
        // Joined before the text is set, so the field already has a component to show it in.
        field_->SetTextComponent(&shown);
        field_->SetText("Quill");
    }

    // Not owned: the scene must outlive this object's use of it.
    Scene* scene_;
    ui::InputField* field_ = nullptr;
};

}  // namespace kv::engine::backend::sdl::test
