#include "engine/render/FrameBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeCast.h"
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

void AddParticles(const GameObject& object, const ParticleSystem& ps, RenderFrame& frame) {
    if (ps.particles().empty()) return;
    const auto* r = object.GetComponent<ParticleSystemRenderer>();
    if (r && !r->enabled()) return;
    const Color tint = r ? r->ResolveTint() : Color::White();
    const bool local = ps.simulationSpace() == ParticleSystem::SimulationSpace::Local;
    const glm::mat4 world = object.transform().LocalToWorldMatrix();
    ParticleSystemDraw d;
    d.name = object.name();
    d.layer = object.layer();
    d.particles.reserve(ps.particles().size());
    for (const auto& p : ps.particles()) {
        ParticleDraw pd;
        pd.position = local ? glm::vec3(world * glm::vec4(p.position, 1.0f)) : p.position;
        pd.size = p.size;
        pd.color = ParticleSystem::DrawColor(p) * tint;
        d.particles.push_back(pd);
    }
    frame.particleSystems.push_back(std::move(d));
}
// What the frame draws of a component, in the order the kinds are tried; remembered per dynamic type, as
// most components of a scene draw nothing and were tried against every kind each frame.
enum class DrawKind { None, Mesh, SkinnedMesh, Sprite, Line, Particles, Text };

DrawKind KindOf(const Component& c) {
    thread_local std::unordered_map<const std::type_info*, DrawKind> known;
    const std::type_info* type = &typeid(c);
    if (const auto it = known.find(type); it != known.end()) return it->second;
    DrawKind kind = DrawKind::None;
    if (dynamic_cast<const MeshRenderer*>(&c)) kind = DrawKind::Mesh;
    else if (dynamic_cast<const SkinnedMeshRenderer*>(&c)) kind = DrawKind::SkinnedMesh;
    else if (dynamic_cast<const SpriteRenderer*>(&c)) kind = DrawKind::Sprite;
    else if (dynamic_cast<const LineRenderer*>(&c)) kind = DrawKind::Line;
    else if (dynamic_cast<const ParticleSystem*>(&c)) kind = DrawKind::Particles;
    else if (dynamic_cast<const TextMesh*>(&c)) kind = DrawKind::Text;
    known.emplace(type, kind);
    return kind;
}
}  // namespace

RenderFrame FrameBuilder::Build() {
    RenderFrame frame;
    frame.frameIndex = scene_->time().frameCount();
    frame.realTime = scene_->time().realtimeSinceStartup();
    frame.screenWidth = screen_.width();
    frame.screenHeight = screen_.height();
    if (const Camera* cam = Camera::Main(*scene_)) frame.camera = ViewOf(*cam);
    for (const auto& root : scene_->roots()) Visit(*root, frame);
    for (const ui::Graphic* g : ui::UiDrawOrder::Graphics(*scene_)) g->AppendDraws(frame.ui);
    return frame;
}

void FrameBuilder::Visit(const GameObject& object, RenderFrame& frame) const {
    if (!object.activeInHierarchy() || object.IsDestroyPending()) return;
    const int layer = object.layer();
    for (const auto& c : object.components()) {
        const DrawKind kind = KindOf(*c);
        if (kind == DrawKind::None || !c->isActiveAndEnabled()) continue;
        const Component* comp = c.get();
        if (const auto* mr = kind == DrawKind::Mesh ? TypeCast<const MeshRenderer>(comp) : nullptr) {
            frame.meshes.push_back({object.name(), mr->mesh(), object.transform().LocalToWorldMatrix(), mr->ResolveSurfaces(), layer});
        } else if (const auto* smr = kind == DrawKind::SkinnedMesh ? TypeCast<const SkinnedMeshRenderer>(comp) : nullptr) {
            const glm::mat4 world = glm::translate(object.transform().LocalToWorldMatrix(), smr->DeformationOffset());
            frame.meshes.push_back({object.name(), smr->mesh(), world, smr->ResolveSurfaces(), layer});
        } else if (const auto* sr = kind == DrawKind::Sprite ? TypeCast<const SpriteRenderer>(comp) : nullptr) {
            frame.sprites.push_back({object.name(), sr->sprite(), object.transform().LocalToWorldMatrix(), sr->size(),
                                     sr->color() * sr->ResolveTint(), layer});
        } else if (const auto* lr = kind == DrawKind::Line ? TypeCast<const LineRenderer>(comp) : nullptr) {
            LineDraw d;
            d.name = object.name();
            d.layer = layer;
            d.startWidth = lr->startWidth();
            d.endWidth = lr->endWidth();
            const Color tint = lr->ResolveTint();
            d.startColor = lr->startColor() * tint;
            d.endColor = lr->endColor() * tint;
            d.points = lr->positions();
            if (!lr->useWorldSpace())
                for (auto& p : d.points) p = object.transform().TransformPoint(p);
            frame.lines.push_back(std::move(d));
        } else if (const auto* ps = kind == DrawKind::Particles ? TypeCast<const ParticleSystem>(comp) : nullptr) {
            AddParticles(object, *ps, frame);
        } else if (const auto* tm = kind == DrawKind::Text ? TypeCast<const TextMesh>(comp) : nullptr) {
            frame.texts.push_back({object.name(), tm->text(), object.transform().LocalToWorldMatrix(), tm->characterSize(),
                                   tm->color(), tm->anchor(), layer});
        }
    }
    for (const auto& child : object.children()) Visit(*child, frame);
}

}  // namespace kv::engine::render
