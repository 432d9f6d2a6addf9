#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/MeshKind.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/UiFill.h"

namespace kv::engine::render {

// Everything one frame draws, as plain data. The render system builds it from the active scene; a backend
// draws it (or records it) and keeps nothing that points back into the scene. World space is y-up and
// left-handed; UI and screen positions are pixels with the origin at the bottom-left corner of the screen.

// The colours of one material slot as drawn, after property blocks. base: "_BaseColor", else "_Color",
// else white. specular: "_SpecularColor", else transparent black (no highlight). shadow: "_ShadowColor",
// else the base colour at 60 % brightness.
struct SurfaceColors {
    Color base = Color::White();
    Color specular = Color::Clear();
    Color shadow{0.6f, 0.6f, 0.6f, 1.0f};
    std::string material;  // name of the material drawn, for diagnostics and tests
};

struct CameraView {
    glm::mat4 view{1.0f};        // world to camera (camera looks along its +z)
    glm::mat4 projection{1.0f};  // camera to clip space, OpenGL depth range -1..1
    glm::vec3 position{0.0f};
    glm::vec3 forward{0, 0, 1};
    float fieldOfView = 60.0f;   // vertical, degrees
    float nearPlane = 0.3f, farPlane = 1000.0f, aspect = 1.0f;
    Color background{0.1f, 0.1f, 0.12f, 1.0f};

    // The camera's right and up axes in world space (rows of the view rotation), along which a spot that
    // faces the eye is drawn.
    glm::vec3 right() const { return {view[0][0], view[1][0], view[2][0]}; }
    glm::vec3 up() const { return {view[0][1], view[1][1], view[2][1]}; }
};

// One mesh: drawn once per surface, in order (a renderer with more materials than the mesh has parts
// draws the mesh again with each extra material, later over earlier).
struct MeshDraw {
    std::string name;  // the game object's name
    MeshKind mesh = MeshKind::Box;
    glm::mat4 world{1.0f};
    std::vector<SurfaceColors> surfaces;
    int layer = 0;
    // Which working-out of a renderer's colours `surfaces` holds (0: none), so a frame built over an older
    // one copies them only when they changed.
    std::uint64_t surfacesStamp = 0;
};

// A flat sprite facing -z in its local space, size in local units, centred on the origin. An overlay
// sprite is drawn over the rest of the world, whatever stands in front of it.
struct SpriteDraw {
    std::string name;
    std::string sprite;
    glm::mat4 world{1.0f};
    glm::vec2 size{1.0f};
    Color color = Color::White();
    bool overlay = false;
    int layer = 0;
};

// A polyline in world space; widths in world units, the colour runs from start to end.
struct LineDraw {
    std::string name;
    std::vector<glm::vec3> points;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    int layer = 0;
};

// A camera-facing spot of diameter size (world units).
struct ParticleDraw {
    glm::vec3 position{0.0f};
    float size = 0.1f;
    Color color = Color::White();
};

struct ParticleSystemDraw {
    std::string name;
    std::vector<ParticleDraw> particles;
    int layer = 0;
};

// 3D text: lines of height size (local units) placed around the local origin by anchor, facing -z.
struct TextDraw {
    std::string name;
    std::string text;
    glm::mat4 world{1.0f};
    float size = 1.0f;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    int layer = 0;
};

// One UI item in screen pixels. corners: bottom-left, top-left, top-right, bottom-right (a rotated or
// scaled element keeps its true shape). Images use sprite and fill ("" is a plain rectangle); texts use
// text, fontSize (pixels) and alignment inside the corners' box, and caret when they show the text of
// the input field being edited (the backend draws the caret after the last character).
struct UiDraw {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    std::string name;
    std::array<glm::vec2, 4> corners{};
    Color color = Color::White();
    std::string sprite;
    UiFill fill;
    std::string text;
    float fontSize = 0.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool caret = false;
};

struct RenderFrame {
    std::int64_t frameIndex = 0;
    double realTime = 0.0;
    int screenWidth = 0, screenHeight = 0;
    std::optional<CameraView> camera;  // none: no main camera, only the UI is drawn
    std::vector<MeshDraw> meshes;
    std::vector<SpriteDraw> sprites;
    std::vector<LineDraw> lines;
    std::vector<ParticleSystemDraw> particleSystems;
    std::vector<TextDraw> texts;
    std::vector<UiDraw> ui;  // canvases in sorting order, each in hierarchy order: later items on top

    // Whether the two frames draw the same picture: all they hold but their number and time, the names
    // and layers of what they draw, and which working-out the colours came from.
    bool SameDrawing(const RenderFrame& other) const;
};

// Whether two draws of an item show the same, by the rule of RenderFrame::SameDrawing.
bool SameDrawing(const MeshDraw& a, const MeshDraw& b);
bool SameDrawing(const SpriteDraw& a, const SpriteDraw& b);
bool SameDrawing(const LineDraw& a, const LineDraw& b);
bool SameDrawing(const ParticleSystemDraw& a, const ParticleSystemDraw& b);
bool SameDrawing(const TextDraw& a, const TextDraw& b);
bool SameDrawing(const UiDraw& a, const UiDraw& b);
bool SameDrawing(const CameraView& a, const CameraView& b);

}  // namespace kv::engine::render
