/*
 * Decides whether two frames, or two draws of one kind, give the same picture, by comparing the
 * fields that reach the screen. The frame's member checks size and camera before the six lists,
 * and each list goes pairwise through the overload for its item type. FrameDamage relies on the
 * same overloads, so a new field that changes pixels must be compared here too, or a change in it
 * goes undrawn.
 */
#include "engine/render/RenderFrame.h"

#include <algorithm>

namespace kv::engine::render {
namespace {
bool Same(const SurfaceColors& a, const SurfaceColors& b) { return a.base == b.base && a.specular == b.specular && a.shadow == b.shadow; }

bool Same(const ParticleDraw& a, const ParticleDraw& b) { return a.position == b.position && a.size == b.size && a.color == b.color; }

template <class T>
bool SameList(const std::vector<T>& a, const std::vector<T>& b) {
    // With both ends given, std::equal returns false for lists of unequal length instead of
    // reading past the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const T& x, const T& y) { return SameDrawing(x, y); });
}
}  // namespace

bool SameDrawing(const MeshDraw& a, const MeshDraw& b) {
    return a.mesh == b.mesh && a.world == b.world &&
           std::equal(a.surfaces.begin(), a.surfaces.end(), b.surfaces.begin(), b.surfaces.end(),
                      [](const SurfaceColors& x, const SurfaceColors& y) { return Same(x, y); });
}

bool SameDrawing(const SpriteDraw& a, const SpriteDraw& b) {
    return a.sprite == b.sprite && a.world == b.world && a.size == b.size && a.color == b.color && a.overlay == b.overlay;
}

bool SameDrawing(const LineDraw& a, const LineDraw& b) {
    return a.points == b.points && a.startWidth == b.startWidth && a.endWidth == b.endWidth && a.startColor == b.startColor &&
           a.endColor == b.endColor;
}

bool SameDrawing(const ParticleSystemDraw& a, const ParticleSystemDraw& b) {
    return std::equal(a.particles.begin(), a.particles.end(), b.particles.begin(), b.particles.end(),
                      [](const ParticleDraw& x, const ParticleDraw& y) { return Same(x, y); });
}

bool SameDrawing(const TextDraw& a, const TextDraw& b) {
    return a.text == b.text && a.world == b.world && a.size == b.size && a.color == b.color && a.anchor == b.anchor;
}

bool SameDrawing(const UiDraw& a, const UiDraw& b) {
    // The fields are compared whatever the kind, so differing text in two Image items counts as a
    // change; that costs a redraw, not a stale picture.
    return a.kind == b.kind && a.corners == b.corners && a.color == b.color && a.sprite == b.sprite && a.fill == b.fill &&
           a.text == b.text && a.fontSize == b.fontSize && a.alignment == b.alignment && a.caret == b.caret;
}

bool SameDrawing(const CameraView& a, const CameraView& b) {
    return a.view == b.view && a.projection == b.projection && a.position == b.position && a.forward == b.forward &&
           a.fieldOfView == b.fieldOfView && a.nearPlane == b.nearPlane && a.farPlane == b.farPlane && a.aspect == b.aspect &&
           a.background == b.background;
}

bool RenderFrame::SameDrawing(const RenderFrame& other) const {
    if (screenWidth != other.screenWidth || screenHeight != other.screenHeight || camera.has_value() != other.camera.has_value())
        return false;
    // Both cameras exist here or neither does, as checked above. The render:: is needed because
    // the member of the same name hides the free overloads.
    if (camera && !render::SameDrawing(*camera, *other.camera)) return false;
    return SameList(meshes, other.meshes) && SameList(sprites, other.sprites) && SameList(lines, other.lines) &&
           SameList(particleSystems, other.particleSystems) && SameList(texts, other.texts) && SameList(ui, other.ui);
}

}  // namespace kv::engine::render
