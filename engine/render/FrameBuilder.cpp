/*
 * Fills a RenderFrame from the scene: the time, screen and camera values first, then one pass over
 * the draw list that hands each item to the frame list of its kind, and the UI last. The draw
 * lists are written through Fillers, which reuse the elements of the previous frame, so a field
 * left unassigned here would keep its old value. The items' pointers are followed without checks,
 * so the scene's structure must not change while a frame is being built.
 */
#include "engine/render/FrameBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawOrder.h"

namespace kv::engine::render {
namespace {
CameraView ViewOf(const Camera& cam) {
    CameraView v;
    v.view = cam.worldToCameraMatrix();
    v.projection = cam.projectionMatrix();
    v.position = cam.transform().position();
    v.forward = cam.transform().forward();
    v.fieldOfView = cam.fieldOfView();
    v.nearPlane = cam.nearClipPlane();
    v.farPlane = cam.farClipPlane();
    v.aspect = cam.aspect();
    v.background = cam.backgroundColor();
    return v;
}

// Fills a frame's lists front to back, overwriting what the last frame left in them so their strings and
// vectors keep their storage; what is left over is cut off at the end.
template <class T>
struct Filler {
    // A reference, so the frame's own vector is written and trimmed.
    std::vector<T>& items;
    // Elements written so far; from this index on, the vector still holds the previous frame's
    // elements.
    std::size_t used = 0;
    // The returned reference holds only until the following call, as emplace_back may move the
    // elements. A reused element comes back with its old values, so the caller has to assign each
    // field.
    T& Next() {
        if (used == items.size()) items.emplace_back();
        return items[used++];
    }
    // With five elements left from the last frame and three written now, the resize to 3 drops the
    // last two.
    ~Filler() { items.resize(used); }
};

// The world matrix is passed in because a skinned mesh shifts it by an offset, while a plain mesh
// uses the transform's matrix as it is.
void AddMesh(MeshDraw& d, const GameObject& object, const Renderer& r, MeshKind mesh, const glm::mat4& world) {
    d.name = object.name();
    d.mesh = mesh;
    d.world = world;
    const auto& surfaces = r.surfaces();  // works them out again first when they changed
    // The element may have served a different renderer last frame, so skipping the copy relies on
    // equal stamps meaning equal surfaces across renderers too. The stamp is read after
    // surfaces(), as that call may renew it.
    if (d.surfacesStamp != r.surfacesStamp()) {
        d.surfaces = surfaces;
        d.surfacesStamp = r.surfacesStamp();
    }
    d.layer = object.layer();
}

// Takes the filler instead of an element because a system may draw nothing: both early returns
// come before Next(), so no element with old contents enters the frame.
void AddParticles(const GameObject& object, const ParticleSystem& ps, Filler<ParticleSystemDraw>& out) {
    if (ps.particles().empty()) return;
    const auto* r = object.GetComponent<ParticleSystemRenderer>();
    // A disabled renderer hides the particles, whereas a missing one leaves them drawn with a
    // white tint.
    if (r && !r->enabled()) return;
    const Color tint = r ? r->ResolveTint() : Color::White();
    const bool local = ps.simulationSpace() == ParticleSystem::SimulationSpace::Local;
    const glm::mat4 world = object.transform().LocalToWorldMatrix();
    ParticleSystemDraw& d = out.Next();
    d.name = object.name();
    d.layer = object.layer();
    // Clearing keeps the vector's capacity, so a system of steady size needs no new allocation.
    d.particles.clear();
    d.particles.reserve(ps.particles().size());
    for (const auto& p : ps.particles()) {
        ParticleDraw pd;
        // The w of 1 lets the matrix's translation apply, so local particles follow their object;
        // world particles are already in place. Only the position is transformed: the size ignores
        // the object's scale.
        pd.position = local ? glm::vec3(world * glm::vec4(p.position, 1.0f)) : p.position;
        pd.size = p.size;
        pd.color = ParticleSystem::DrawColor(p) * tint;
        d.particles.push_back(pd);
    }
}
}  // namespace

// The new frame has no storage to reuse, so a caller that builds every frame does better to keep
// one and call BuildInto.
RenderFrame FrameBuilder::Build() {
    RenderFrame frame;
    BuildInto(frame);
    return frame;
}

void FrameBuilder::BuildInto(RenderFrame& frame) {
    frame.frameIndex = scene_->time().frameCount();
    frame.realTime = scene_->time().realtimeSinceStartup();
    frame.screenWidth = screen_.width();
    frame.screenHeight = screen_.height();
    // Without a main camera the frame must hold none, not the one left from the last build.
    frame.camera.reset();
    if (const Camera* cam = Camera::Main(*scene_)) frame.camera = ViewOf(*cam);

    // Stands in when no list is kept between frames, at the price of walking the trees in this
    // call. It is declared out here because the items reference below points into it.
    DrawList once;
    DrawList& list = drawList_ ? *drawList_ : once;
    {
        // The fillers live in a block of their own: their destructors cut the lists to length
        // where it closes.
        Filler<MeshDraw> meshes{frame.meshes};
        Filler<SpriteDraw> sprites{frame.sprites};
        Filler<LineDraw> lines{frame.lines};
        Filler<ParticleSystemDraw> particles{frame.particleSystems};
        Filler<TextDraw> texts{frame.texts};
        const auto& items = list.Items(*scene_);
        for (std::size_t k = 0; k < items.size(); ++k) {
            // The items' objects lie all over the heap: ask for the ones a few steps ahead early.
            constexpr std::size_t kAhead = 8;
            // Written as a sum because the sizes are unsigned: with 5 items, size minus 8 would
            // wrap to a huge number, while 0 + 8 < 5 is simply false.
            if (k + kAhead < items.size()) {
                const DrawList::Item& ahead = items[k + kAhead];
                __builtin_prefetch(ahead.object);
                __builtin_prefetch(ahead.component);
                // The world matrix spans two cache lines.
                __builtin_prefetch(ahead.transform);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead.transform) + 64);
            }
            const DrawList::Item& item = items[k];
            const GameObject& object = *item.object;
            const Transform& transform = *item.transform;
            const int layer = object.layer();
            // The static_casts below are unchecked and rely on the kind matching the component's
            // real type.
            switch (item.kind) {
                case DrawList::Kind::Mesh: {
                    const auto& mr = static_cast<const MeshRenderer&>(*item.component);
                    AddMesh(meshes.Next(), object, mr, mr.mesh(), transform.LocalToWorldMatrix());
                    break;
                }
                case DrawList::Kind::SkinnedMesh: {
                    const auto& smr = static_cast<const SkinnedMeshRenderer&>(*item.component);
                    // glm::translate multiplies from the right, so the offset is in the object's
                    // local space and turns and scales with it.
                    AddMesh(meshes.Next(), object, smr, smr.mesh(),
                            glm::translate(transform.LocalToWorldMatrix(), smr.DeformationOffset()));
                    break;
                }
                case DrawList::Kind::Sprite: {
                    const auto& sr = static_cast<const SpriteRenderer&>(*item.component);
                    SpriteDraw& d = sprites.Next();
                    d.name = object.name();
                    d.sprite = sr.sprite();
                    d.world = transform.LocalToWorldMatrix();
                    d.size = sr.size();
                    d.color = sr.color() * sr.ResolveTint();
                    d.overlay = sr.overlay();
                    d.layer = layer;
                    break;
                }
                case DrawList::Kind::Line: {
                    const auto& lr = static_cast<const LineRenderer&>(*item.component);
                    LineDraw& d = lines.Next();
                    d.name = object.name();
                    d.layer = layer;
                    d.startWidth = lr.startWidth();
                    d.endWidth = lr.endWidth();
                    // Resolved once, as both end colours are multiplied by it.
                    const Color tint = lr.ResolveTint();
                    d.startColor = lr.startColor() * tint;
                    d.endColor = lr.endColor() * tint;
                    // Copies the points into the frame, so turning them into world positions below
                    // leaves the renderer's own local points alone.
                    d.points = lr.positions();
                    if (!lr.useWorldSpace())
                        for (auto& p : d.points) p = transform.TransformPoint(p);
                    break;
                }
                case DrawList::Kind::Particles:
                    AddParticles(object, static_cast<const ParticleSystem&>(*item.component), particles);
                    break;
                case DrawList::Kind::Text: {
                    const auto& tm = static_cast<const TextMesh&>(*item.component);
                    TextDraw& d = texts.Next();
                    d.name = object.name();
                    d.text = tm.text();
                    d.world = transform.LocalToWorldMatrix();
                    d.size = tm.characterSize();
                    d.color = tm.color();
                    d.anchor = tm.anchor();
                    d.layer = layer;
                    break;
                }
                case DrawList::Kind::None: break;
            }
        }
    }
    // Graphics append their draws instead of going through a filler, so last frame's must go
    // first.
    frame.ui.clear();
    // The order of the graphics becomes the order of the UI list, which is the order they are
    // drawn in.
    for (const ui::Graphic* g : ui::UiDrawOrder::Graphics(*scene_)) g->AppendDraws(frame.ui);
}

}  // namespace kv::engine::render
