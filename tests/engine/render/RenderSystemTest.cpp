/*
 * Runs whole scenes through RenderSystem into a recording backend and checks the frame that
 * arrives there. RecordedScene ties the two together: Frame() steps the scene once, and the Find
 * calls then look things up by object name in what was recorded. The tests cover which objects are
 * drawn, the values they are drawn with and the order of the UI. The last one compares the frame
 * sent to the backend with one built on demand, after each of a chain of scene changes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/backend/headless/RecordingRenderBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace kv::engine;
using namespace kv::engine::render;

namespace {
constexpr double kFrame = 1.0 / 60.0;

// The recorder is shared with the render system, so the test can read what the system hands over.
struct RecordedScene {
    Scene scene;
    std::shared_ptr<headless::RecordingRenderBackend> recorder = std::make_shared<headless::RecordingRenderBackend>();
    RecordedScene() {
        // The systems must be installed first: GetSystem finds the RenderSystem that the next line
        // uses only once it is in the scene.
        InstallRuntimeSystems(scene);
        scene.GetSystem<RenderSystem>()->SetBackend(recorder);
    }
    // Steps one frame and returns the recorder's latest. It is a reference, so read it before
    // calling Frame() again.
    const RenderFrame& Frame() {
        scene.FrameSeconds(kFrame);
        return recorder->lastFrame();
    }
};
}  // namespace

TEST(RenderSystem, RecordsASphereWithItsColourAndPlacement) {
    RecordedScene s;
    auto& cam = s.scene.CreateObject("Main Camera").AddComponent<Camera>();
    cam.SetFieldOfView(75.0f);
    auto& ball = s.scene.CreateObject("Ball");
    ball.transform().SetPosition({1, 2, 3});
    auto& mr = ball.AddComponent<MeshRenderer>(MeshKind::Sphere);
    mr.SetSharedMaterial(Material::Create("Yellow", {1, 1, 0, 1}));

    s.Frame();
    ASSERT_EQ(s.recorder->frameCount(), 1);
    const MeshDraw* d = s.recorder->FindMesh("Ball");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->mesh, MeshKind::Sphere);
    ASSERT_EQ(d->surfaces.size(), 1u);
    EXPECT_EQ(d->surfaces[0].base, Color(1, 1, 0, 1));
    EXPECT_EQ(d->surfaces[0].material, "Yellow");
    // The fourth column of the world matrix holds the translation.
    EXPECT_EQ(glm::vec3(d->world[3]), glm::vec3(1, 2, 3));
    ASSERT_TRUE(s.recorder->lastFrame().camera.has_value());
    EXPECT_FLOAT_EQ(s.recorder->lastFrame().camera->fieldOfView, 75.0f);
    EXPECT_EQ(s.recorder->lastFrame().screenWidth, 540);

    // A written instance shows at once; the frame counter moves every frame.
    mr.material()->SetColor(Material::kBaseColor, {0, 0, 1, 1});
    s.Frame();
    EXPECT_EQ(s.recorder->frameCount(), 2);
    EXPECT_EQ(s.recorder->FindMesh("Ball")->surfaces[0].base, Color(0, 0, 1, 1));
}

TEST(RenderSystem, DrawsOnlyActiveObjectsAndEnabledRenderers) {
    RecordedScene s;
    auto& parent = s.scene.CreateObject("Parent");
    s.scene.CreateObject("Child", &parent).AddComponent<MeshRenderer>();
    // Three ways of not being drawn are tried: a disabled renderer here, a template below, and
    // later an inactive parent.
    auto& off = s.scene.CreateObject("Off").AddComponent<MeshRenderer>();
    off.SetEnabled(false);
    auto& tpl = s.scene.CreateTemplate("Template");
    tpl.AddComponent<MeshRenderer>();

    // This Frame() call makes the recording that the lookups below read.
    EXPECT_NE(s.Frame().meshes.size(), 0u);
    EXPECT_NE(s.recorder->FindMesh("Child"), nullptr);
    EXPECT_EQ(s.recorder->FindMesh("Off"), nullptr);
    EXPECT_EQ(s.recorder->FindMesh("Template"), nullptr);
    EXPECT_FALSE(s.recorder->lastFrame().camera.has_value());

    // The child and its renderer are not touched; being under an inactive parent is enough to drop
    // it from the frame.
    parent.SetActive(false);
    s.Frame();
    EXPECT_EQ(s.recorder->FindMesh("Child"), nullptr);
}

TEST(RenderSystem, RecordsLinesSpritesTextsAndBlendShapes) {
    RecordedScene s;
    auto& aim = s.scene.CreateObject("AimLine");
    auto& line = aim.AddComponent<LineRenderer>();
    line.SetSharedMaterial(std::make_shared<Material>("Line"));
    // The count fixes the valid indices, here 0 and 1, so it comes before the points are set.
    line.SetPositionCount(2);
    line.SetPosition(0, {0, 0, 0});
    line.SetPosition(1, {0, 0, 5});
    line.SetPosition(2, {9, 9, 9});  // no such point: ignored
    line.material()->SetColor(Material::kColor, {1, 0, 0, 1});

    auto& cross = s.scene.CreateObject("Crosshair");
    cross.AddComponent<SpriteRenderer>().SetColor({0, 1, 0, 1});

    auto& label = s.scene.CreateObject("Uid");
    label.AddComponent<TextMesh>().SetText("17");

    auto& platform = s.scene.CreateObject("Platform");
    platform.transform().SetPosition({0, 1, 0});
    auto& skin = platform.AddComponent<SkinnedMeshRenderer>(MeshKind::Box);
    // The shape's full offset is 0.5 along y. Weight 80 of 100 gives 0.4, so the platform at y = 1
    // is drawn at 1.4; at full weight it is drawn at 1.5.
    skin.SetBlendShapes({{0, 0.5f, 0}});
    skin.SetBlendShapeWeight(0, 80.0f);

    s.Frame();
    const LineDraw* l = s.recorder->FindLine("AimLine");
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->points.size(), 2u);
    EXPECT_EQ(l->points[1], glm::vec3(0, 0, 5));
    EXPECT_EQ(l->startColor, Color(1, 0, 0, 1));
    EXPECT_EQ(s.recorder->FindSprite("Crosshair")->color, Color(0, 1, 0, 1));
    EXPECT_EQ(s.recorder->FindText("Uid")->text, "17");
    EXPECT_NEAR(s.recorder->FindMesh("Platform")->world[3].y, 1.4f, 1e-6f);

    line.SetEnabled(false);
    skin.SetBlendShapeWeight(0, 250.0f);  // clamped to 100
    EXPECT_FLOAT_EQ(skin.GetBlendShapeWeight(0), 100.0f);
    // An index without a shape reads as weight 0.
    EXPECT_FLOAT_EQ(skin.GetBlendShapeWeight(3), 0.0f);
    s.Frame();
    EXPECT_EQ(s.recorder->FindLine("AimLine"), nullptr);
    EXPECT_NEAR(s.recorder->FindMesh("Platform")->world[3].y, 1.5f, 1e-6f);
}

TEST(RenderSystem, UiIsListedByCanvasSortingOrderThenHierarchy) {
    RecordedScene s;
    auto makeCanvas = [&](const char* name, int order) -> GameObject& {
        auto& obj = s.scene.CreateObject(name);
        obj.AddComponent<ui::Canvas>().SetSortingOrder(order);
        return obj;
    };
    auto makeImage = [&](const char* name, GameObject& parent) -> GameObject& {
        auto& obj = s.scene.CreateObject(name, &parent);
        obj.AddComponent<ui::RectTransform>();
        obj.AddComponent<ui::Image>();
        return obj;
    };
    // The popup canvas is made first but sorts last (5 against 0), so listing by creation order
    // would fail the test.
    auto& popup = makeCanvas("Popups", 5);
    auto& hud = makeCanvas("Hud", 0);
    makeImage("PopupPanel", popup);
    auto& bar = makeImage("Bar", hud);
    // The icon is created under Bar before Badge joins the Hud. A parent is followed by its
    // children and then by its next sibling, which puts BarIcon between Bar and Badge.
    makeImage("BarIcon", bar);
    makeImage("Badge", hud);

    const auto& ui = s.Frame().ui;
    ASSERT_EQ(ui.size(), 4u);
    EXPECT_EQ(ui[0].name, "Bar");
    EXPECT_EQ(ui[1].name, "BarIcon");
    EXPECT_EQ(ui[2].name, "Badge");
    EXPECT_EQ(ui[3].name, "PopupPanel");
    // 100 x 100 canvas units at the default 0.5 scale: 50 pixels about the screen centre.
    EXPECT_EQ(ui[0].corners[0], glm::vec2(245, 455));
    // The centre of the 540 x 960 screen is (270, 480); 25 pixels to either side gives 245 and 295
    // across, 455 and 505 down.
    EXPECT_EQ(ui[0].corners[2], glm::vec2(295, 505));
}

namespace {
// What a frame shows of its meshes, in order, in a form that compares and prints.
std::vector<std::string> MeshesOf(const RenderFrame& f) {
    // Each mesh becomes one line with its name, layer and x position, then each surface's material
    // name with the red of its base and the green of its shadow, as in "Shared:1.000000,...".
    // Other channels, y, z and the mesh kind are left out, so a change that touches only those
    // would go unnoticed here.
    std::vector<std::string> out;
    for (const auto& m : f.meshes) {
        std::string line = m.name + " " + std::to_string(m.layer) + " " + std::to_string(m.world[3].x);
        for (const auto& sc : m.surfaces)
            line += " " + sc.material + ":" + std::to_string(sc.base.r) + "," + std::to_string(sc.shadow.g);
        out.push_back(std::move(line));
    }
    return out;
}
}  // namespace

// The frame keeps its list of renderers and what they resolved between frames; after every kind of change
// it must still show what a fresh walk of the scene shows.
TEST(RenderSystem, AKeptFrameShowsWhatAFreshWalkShowsAfterEveryChange) {
    RecordedScene s;
    auto shared = Material::Create("Shared", {1, 0, 0, 1});
    auto& a = s.scene.CreateObject("A");
    auto& b = s.scene.CreateObject("B");
    auto& a1 = s.scene.CreateObject("A1", &a);
    auto& a2 = s.scene.CreateObject("A2", &a);
    // Maps each object's name to its renderer so that colours can be resolved again below. Once B
    // is destroyed, the entries for B and A1 point to renderers that are gone; they must not be
    // looked up from then on.
    std::map<std::string, const MeshRenderer*> byName;
    for (GameObject* o : {&a, &b, &a1, &a2}) {
        byName[o->name()] = &o->AddComponent<MeshRenderer>();
        // All four share one material, so a single write to it must show on every mesh that still
        // uses it.
        o->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
    }
    auto* rs = s.scene.GetSystem<RenderSystem>();

    // The steps run in this order on one scene and build on each other: "enable" undoes "disable",
    // and A1 must move under B before B is destroyed for both to go. The first step changes
    // nothing, so the starting frame is compared too. A step that adds a renderer must also enter
    // it in byName.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"disable", [&] { a1.GetComponent<MeshRenderer>()->SetEnabled(false); }},
        {"enable", [&] { a1.GetComponent<MeshRenderer>()->SetEnabled(true); }},
        {"deactivate", [&] { a.SetActive(false); }},
        {"activate", [&] { a.SetActive(true); }},
        {"reorder", [&] { a2.SetSiblingIndex(0); }},
        {"reparent", [&] { a1.SetParent(&b); }},
        {"add", [&] { byName["C"] = &s.scene.CreateObject("C", &a2).AddComponent<MeshRenderer>(MeshKind::Sphere); }},
        {"destroy", [&] { s.scene.Destroy(b); }},
        {"shared colour", [&] { shared->SetColor(Material::kBaseColor, {0, 1, 0, 1}); }},
        {"shadow colour", [&] { shared->SetColor(Material::kShadowColor, {0, 0, 0.5f, 1}); }},
        {"rename", [&] { shared->SetName("Renamed"); }},
        {"take another's values", [&] { *shared = *Material::Create("Taken", {0.25f, 0, 0, 1}); }},
        {"own copy", [&] { a.GetComponent<MeshRenderer>()->material()->SetColor(Material::kBaseColor, {0, 0, 1, 1}); }},
        {"block", [&] {
             // The block overrides the base colour for A2 alone; the shared material keeps its own
             // value.
             MaterialPropertyBlock block;
             block.SetColor(Material::kBaseColor, {0.5f, 0.5f, 0.5f, 1});
             a2.GetComponent<MeshRenderer>()->SetPropertyBlock(block);
         }},
        {"swap material", [&] { a2.GetComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Other", {1, 1, 1, 1})); }},
        {"move and layer", [&] {
             // A2 and C hang below A, so moving A by 3 changes their world x as well. The layer is
             // changed in the same step, so one frame has to pick up both.
             a.transform().SetPosition({3, 0, 0});
             a2.SetLayer(5);
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // The scene is stepped before the fresh frame is built, so both describe the state after
        // the change.
        const RenderFrame& kept = s.Frame();
        // The fresh walk's colours are resolved anew, not read from what the renderers remember.
        RenderFrame fresh = rs->BuildFrame(s.scene);
        // at() throws for a name that was never entered, so an unexpected mesh ends the test
        // instead of being passed over.
        for (auto& m : fresh.meshes) m.surfaces = byName.at(m.name)->ResolveSurfaces();
        EXPECT_EQ(MeshesOf(kept), MeshesOf(fresh)) << what;
    }
    EXPECT_EQ(MeshesOf(s.recorder->lastFrame()).size(), 3u);  // A, A2 and C: A1 went with B
}
