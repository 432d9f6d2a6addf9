/*
 * Assembles the board's piece and slot in code, as scene templates. The piece grows from its root:
 * collider and rigid body first, then child objects for the sphere, links, label and particles.
 * Two local helpers make the links and particles and return the component they added. Those
 * components end up as handles in the piece's CellItem, so the script reaches its parts by
 * reference and not by name. The slot follows the same pattern with one collider.
 */
#include "game/Scene/BoardTemplates.h"

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/Scripts/Level/BoardModel.h"

namespace kv::quill::game::scene {

using engine::GameObject;
using engine::Handle;
using engine::render::Color;
using engine::render::Material;
using engine::render::MeshKind;
using engine::render::MeshRenderer;
using engine::render::ParticleSystem;
using gametemplate::level::BoardModel;

namespace {
// Turns the radians of atan2 into the degrees that the Euler angles take.
constexpr float kPi = 3.14159265358979f;

// A link piece from the piece's centre to the centre of the neighbour at `offset`, lying in the board plane.
MeshRenderer& MakeLink(engine::Scene& scene, GameObject& piece, const char* name, const glm::vec3& offset) {
    GameObject& link = scene.CreateObject(name, &piece);
    const float length = glm::length(offset);
    // The link's middle sits halfway to the neighbour, so it reaches equally far towards both
    // centres. It is also dropped 0.04 below the line between them.
    link.transform().SetLocalPosition(offset * 0.5f + glm::vec3(0.0f, -0.04f, 0.0f));
    // The cylinder stands along +y: tip it into the plane (+y to +z), then turn it towards the neighbour.
    const float yaw = std::atan2(offset.x, offset.z) * 180.0f / kPi;
    // The yaw is measured from +z towards +x: the straight-up offset (0, 0, dz) gives 0 degrees,
    // equal positive x and z give 45, and a negative x gives a negative turn.
    link.transform().SetLocalEulerAngles(glm::vec3(90.0f, yaw, 0.0f));
    // The length goes on y because the scale works along the cylinder's own axes, before the
    // rotation lays it down.
    link.transform().SetLocalScale(glm::vec3(BoardTemplates::kLinkThickness, length, BoardTemplates::kLinkThickness));
    return link.AddComponent<MeshRenderer>(MeshKind::Cylinder);
}

// A burst of `count` particles, or (looping) a steady glow; it plays only when asked.
ParticleSystem& MakeParticle(engine::Scene& scene, GameObject& piece, const char* name, bool looping, int count,
                             const Color& tint) {
    GameObject& obj = scene.CreateObject(name, &piece);
    obj.SetMadeOnDemand(true);  // a piece makes its own when it first plays it
    auto& particle = obj.AddComponent<ParticleSystem>();
    particle.SetLoop(looping);
    particle.SetPlayOnAwake(false);
    // A glow is made of slower, larger and longer-lived particles than a burst. At 12 a second,
    // each living 0.6 s, about 7 are alive at once.
    particle.SetStartLifetime(looping ? 0.6f : 0.45f);
    particle.SetStartSpeed(looping ? 0.3f : 1.6f);
    particle.SetStartSize(looping ? 0.12f : 0.08f);
    particle.SetShapeAngle(180.0f);
    particle.SetShapeRadius(BoardTemplates::kPieceRadius * 0.8f);
    particle.SetRateOverTime(looping ? 12.0f : 0.0f);
    // With a rate of zero, this one entry at time 0 is the burst's whole output. A looping system
    // ignores the count, so its callers pass 0.
    if (!looping) particle.SetBursts({{0.0f, count}});
    particle.SetDuration(looping ? 1.0f : 0.5f);
    // In world space, particles already in the air stay behind when the piece moves.
    particle.SetSimulationSpace(ParticleSystem::SimulationSpace::World);
    particle.renderer().SetSharedMaterial(Material::Create(std::string(name) + "Material", tint));
    return particle;
}
}  // namespace

// The parts are kept in locals as they are built, because the CellItem is added last and takes
// them all in one go.
gametemplate::level::CellItem& BoardTemplates::MakePieceTemplate(engine::Scene& scene) {
    GameObject& piece = scene.CreateTemplate("CellItem");
    auto& collider = piece.AddComponent<engine::physics::SphereCollider>();
    collider.SetRadius(kPieceRadius);
    collider.SetTrigger(true);
    auto& body = piece.AddComponent<engine::physics::Rigidbody>();
    body.SetUseGravity(false);

    GameObject& bodyObject = scene.CreateObject("Body", &piece);
    // The scale is the diameter, 0.48, which matches the collider's radius of 0.24. It sits on
    // this child so that the links, label and particles under the root are not scaled with it.
    bodyObject.transform().SetLocalScale(glm::vec3(kPieceRadius * 2.0f));
    auto& bodyRenderer = bodyObject.AddComponent<MeshRenderer>(MeshKind::Sphere);

    // The upper neighbours lie a column to each side and a quarter row up, or a whole row straight up.
    const float dx = BoardModel::kOffsetX;
    const float dz = BoardModel::kOffsetZ;
    // Only upward links are made: the link between two neighbours belongs to the lower one, so no
    // pair is joined twice.
    auto& left = MakeLink(scene, piece, "LinkLeftUp", glm::vec3(-dx, 0.0f, dz * 0.5f));
    auto& middle = MakeLink(scene, piece, "LinkUp", glm::vec3(0.0f, 0.0f, dz));
    auto& right = MakeLink(scene, piece, "LinkRightUp", glm::vec3(dx, 0.0f, dz * 0.5f));

    GameObject& label = scene.CreateObject("UidText", &piece);
    // Lifts the text 0.01 above the top of the sphere, to y = 0.25, so it is not buried inside it.
    label.transform().SetLocalPosition(glm::vec3(0.0f, kPieceRadius + 0.01f, 0.0f));
    auto& uidText = label.AddComponent<engine::render::TextMesh>();
    uidText.SetCharacterSize(0.12f);
    uidText.SetColor(Color::Black());
    label.SetActive(false);  // a developer's label
    label.SetMadeOnDemand(true);

    const Color white = Color::White();
    auto& linkBlast = MakeParticle(scene, piece, "LinkBlastParticle", false, 16, white);
    auto& linkBlast2 = MakeParticle(scene, piece, "LinkBlastParticle2", false, 10, white);
    auto& selected = MakeParticle(scene, piece, "SelectedParticle", true, 0, white);
    // MakeParticle turned play-on-awake off. Here it goes back on and the object is switched off
    // instead, so the marker is started by activating its object. The same-colour marker is set up
    // the same way.
    selected.SetPlayOnAwake(true);
    selected.gameObject().SetActive(false);
    auto& paint = MakeParticle(scene, piece, "PaintParticle", false, 12, white);
    // Unlike the two markers, this object stays active with play-on-awake off, so it needs an
    // explicit play call.
    auto& highlight = MakeParticle(scene, piece, "TutorialHighlightParticle", true, 0, Color(1.0f, 0.95f, 0.6f));
    // Spots wider than the gap they rise through, so the piece wears a halo of light.
    highlight.SetStartSize(kPieceRadius * 1.25f);
    auto& sameColor = MakeParticle(scene, piece, "SameColorSelectedParticle", true, 0, white);
    sameColor.SetPlayOnAwake(true);
    sameColor.gameObject().SetActive(false);

    auto& cell = piece.AddComponent<gametemplate::level::CellItem>();
    gametemplate::level::CellItem::SceneRefs refs;
    // The handles use the base Renderer type, so the script does not depend on these parts being
    // meshes.
    refs.leftRenderer = Handle<engine::render::Renderer>(&left);
    refs.middleRenderer = Handle<engine::render::Renderer>(&middle);
    refs.rightRenderer = Handle<engine::render::Renderer>(&right);
    refs.renderer = Handle<engine::render::Renderer>(&bodyRenderer);
    refs.rigidbody = Handle<engine::physics::Rigidbody>(&body);
    refs.uidText = Handle<engine::render::TextMesh>(&uidText);
    refs.linkBlastParticle = Handle<ParticleSystem>(&linkBlast);
    refs.linkBlastParticle2 = Handle<ParticleSystem>(&linkBlast2);
    refs.selectedParticle = Handle<ParticleSystem>(&selected);
    refs.paintParticle = Handle<ParticleSystem>(&paint);
    refs.tutorialHighlightParticle = Handle<ParticleSystem>(&highlight);
    refs.sameColorSelectedParticle = Handle<ParticleSystem>(&sameColor);
    cell.SetSceneRefs(std::move(refs));
    return cell;
}

gametemplate::level::ContainerItem& BoardTemplates::MakeSlotTemplate(engine::Scene& scene) {
    GameObject& slot = scene.CreateTemplate("ContainerItem");
    auto& collider = slot.AddComponent<engine::physics::SphereCollider>();
    // At 0.25 the slot's sphere is slightly larger than a piece's 0.24, so it encloses a piece
    // resting at its centre. The template adds no renderer, so the slot itself draws nothing.
    collider.SetRadius(kSlotRadius);
    collider.SetTrigger(true);
    auto& item = slot.AddComponent<gametemplate::level::ContainerItem>();
    item.SetCollider(Handle<engine::physics::Collider>(&collider));
    return item;
}

}  // namespace kv::quill::game::scene
