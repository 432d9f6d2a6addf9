#include "engine/render/FrameBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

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
        if (!c->isActiveAndEnabled()) continue;
        const Component* comp = c.get();
        if (const auto* mr = TypeCast<const MeshRenderer>(comp)) {
            frame.meshes.push_back({object.name(), mr->mesh(), object.transform().LocalToWorldMatrix(), mr->ResolveSurfaces(), layer});
        } else if (const auto* smr = TypeCast<const SkinnedMeshRenderer>(comp)) {
            const glm::mat4 world = glm::translate(object.transform().LocalToWorldMatrix(), smr->DeformationOffset());
            frame.meshes.push_back({object.name(), smr->mesh(), world, smr->ResolveSurfaces(), layer});
        } else if (const auto* sr = TypeCast<const SpriteRenderer>(comp)) {
            frame.sprites.push_back({object.name(), sr->sprite(), object.transform().LocalToWorldMatrix(), sr->size(),
                                     sr->color() * sr->ResolveTint(), layer});
        } else if (const auto* lr = TypeCast<const LineRenderer>(comp)) {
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
        } else if (const auto* ps = TypeCast<const ParticleSystem>(comp)) {
            AddParticles(object, *ps, frame);
        } else if (const auto* tm = TypeCast<const TextMesh>(comp)) {
            frame.texts.push_back({object.name(), tm->text(), object.transform().LocalToWorldMatrix(), tm->characterSize(),
                                   tm->color(), tm->anchor(), layer});
        }
    }
    for (const auto& child : object.children()) Visit(*child, frame);
}

}  // namespace kv::engine::render
