/*
 * Builds the cannon as a small tree. The stand holds the turning part, with its barrel, muzzle and
 * range glow, and beside it the ball root and aim line, which do not swing with the barrel. Each
 * part is recorded in the Cannon struct as it is made, and the same pointers then go into the
 * ThrowBall's references, so the caller and the script work on the same objects. The effects come
 * from one helper with shared defaults, and some are adjusted afterwards.
 */
#include "game/Scene/CannonTemplates.h"

#include "engine/render/AnimationClip.h"
#include "engine/render/Material.h"
#include "game/Scene/ParticleBuild.h"
#include "game/Scene/SceneLayers.h"

namespace kv::quill::game::scene {

using engine::GameObject;
using engine::render::Color;
using engine::render::Material;
using engine::render::MeshKind;
using engine::render::MeshRenderer;
using engine::render::ParticleSystem;

namespace {
// Serves both kinds of effect: the muzzle passes rate 0 and a burst of 14, the range glow passes
// rate 20 and burst 0, which adds no burst entry.
ParticleSystem& Effect(GameObject& object, const Color& color, bool loop, float rate, int burst) {
    auto& p = ParticleBuild::Still(object);
    p.SetLoop(loop);
    p.SetStartColor(color);
    p.SetRateOverTime(rate);
    if (burst > 0) p.SetBursts({{0.0f, burst}});
    p.SetDuration(loop ? 1.0f : 0.3f);
    // The lifetime together with the rate sets how dense a glow looks: 20 a second for 0.4 s keeps
    // about 8 particles alive, and 30 a second about 12.
    p.SetStartLifetime(0.4f);
    p.SetStartSpeed(2.5f);
    p.SetStartSize(0.08f);
    p.SetShapeAngle(20.0f);
    return p;
}
}  // namespace

GameObject& CannonTemplates::MakeBallTemplate(engine::Scene& scene) {
    auto& ball = scene.CreateTemplate("Ball");
    auto& renderer = ball.AddComponent<MeshRenderer>(MeshKind::Sphere);
    renderer.SetSharedMaterial(Material::Create("Ball", Color::White()));
    return ball;
}

CannonTemplates::Cannon CannonTemplates::MakeCannon(engine::Scene& scene, GameObject* parent, const glm::vec3& position) {
    // GameScene::Build has already made this call; making it here too lets a cannon be built
    // without the full scene.
    SceneLayers::Define();
    Cannon c;
    c.ballTemplate = &MakeBallTemplate(scene);

    c.stand = &scene.CreateObject("CannonStand", parent);
    c.stand->transform().SetLocalPosition(position);

    auto& cannon = scene.CreateObject("Cannon", c.stand);
    c.throwBall = &cannon.AddComponent<gametemplate::Objects::ThrowBall>();

    // The barrel points along +z from the pivot; the recoil kicks it back towards the player.
    auto& body = scene.CreateObject("Body", &cannon);
    body.transform().SetLocalPosition({0.0f, 0.0f, 0.3f});
    body.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // The cylinder is one unit tall before scaling, so 0.6 centred on z = 0.3 runs from the pivot
    // to z = 0.6. The muzzle at 0.65 is just past its end. A change of length means moving both.
    body.transform().SetLocalScale({0.4f, 0.6f, 0.4f});
    c.body = &body.AddComponent<MeshRenderer>(MeshKind::Cylinder);
    auto low = Material::Create("CannonLow", Color(0.32f, 0.36f, 0.44f));
    auto high = Material::Create("CannonHigh", Color(0.96f, 0.58f, 0.16f));
    // The barrel starts in the low-range look; the script receives both looks below as one-entry
    // lists.
    c.body->SetSharedMaterials({low});
    c.animator = &body.AddComponent<engine::render::Animator>();
    c.animator->AddTrigger("Shoot", engine::render::AnimationClip::Kick("Shoot", {0.0f, -0.12f, 0.0f}, 0.25f));

    auto& muzzle = scene.CreateObject("Muzzle", &cannon);
    muzzle.transform().SetLocalPosition({0.0f, 0.0f, 0.65f});
    muzzle.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // the cone about +y now points forward
    c.throwParticle = &Effect(muzzle, Color::White(), false, 0.0f, 14);
    // As a child of the muzzle, the ring inherits its place and forward tilt. Only its angle
    // differs, 80 degrees against 20, which spreads it out sideways.
    auto& muzzleRing = scene.CreateObject("MuzzleRing", &muzzle);
    c.throwParticle2 = &Effect(muzzleRing, Color::White(), false, 0.0f, 8);
    c.throwParticle2->SetShapeAngle(80.0f);

    auto& range = scene.CreateObject("RangeParticle", &cannon);
    c.rangeParticle = &Effect(range, Color(1.0f, 0.7f, 0.2f), true, 20.0f, 0);
    // This glow hangs on the stand, so it stays put while the one on the cannon turns with the
    // aim. At the default position without a parent its centre is at z = -2.4 + 4 = 1.6.
    auto& rangeArea = scene.CreateObject("RangeParticleArea", c.stand);
    rangeArea.transform().SetLocalPosition({0.0f, 0.0f, 4.0f});
    c.rangeParticleArea = &Effect(rangeArea, Color(1.0f, 0.7f, 0.2f, 0.6f), true, 30.0f, 0);
    c.rangeParticleArea->SetShapeRadius(1.5f);

    auto& balls = scene.CreateObject("Balls", c.stand);
    // The scale also halves the positions of everything below: the throw point's y of 0.5 ends up
    // 0.25 above the stand, and the scale point's x of -1.8 ends up 0.9 to the left.
    balls.transform().SetLocalScale(glm::vec3(kBallRootScale));
    c.ballRoot = &balls.transform();
    auto& throwPoint = scene.CreateObject("ThrowPoint", &balls);
    throwPoint.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    c.throwPoint = &throwPoint.transform();
    auto& scalePoint = scene.CreateObject("ScalePoint", &balls);
    scalePoint.transform().SetLocalPosition({-1.8f, 0.2f, -1.0f});
    c.scalePoint = &scalePoint.transform();

    auto& aim = scene.CreateObject("AimLine", c.stand);
    c.aimLine = &aim.AddComponent<engine::render::LineRenderer>();
    // One point for each end; the width narrows from 0.06 at the start to 0.03 at the end.
    c.aimLine->SetPositionCount(2);
    c.aimLine->SetWidth(0.06f, 0.03f);
    auto lineMaterial = std::make_shared<Material>("AimLine");
    lineMaterial->SetColor(Material::kColor, Color::White());
    c.aimLine->SetSharedMaterial(lineMaterial);
    // Disabled at first, so no line shows before an aim has set its points.
    c.aimLine->SetEnabled(false);

    gametemplate::Objects::ThrowBall::References refs;
    refs.root = c.ballRoot;
    refs.throwPoint = c.throwPoint;
    refs.scalePoint = c.scalePoint;
    refs.ballTemplate = c.ballTemplate;
    refs.ballRenderer = c.ballTemplate->GetComponent<MeshRenderer>();
    refs.cannonRenderer = c.body;
    refs.cannonAnimator = c.animator;
    refs.throwParticle = c.throwParticle;
    refs.throwParticle2 = c.throwParticle2;
    refs.rangeParticle = c.rangeParticle;
    refs.rangeParticleArea = c.rangeParticleArea;
    refs.lineRenderer = c.aimLine;
    refs.lowRangeCannonMaterials = {low};
    refs.highRangeCannonMaterials = {high};
    refs.phyMat.bounciness = 0.55f;
    // The references are moved away here, but c holds its own copies of the pointers and can still
    // be returned.
    c.throwBall->SetReferences(std::move(refs));
    return c;
}

}  // namespace kv::quill::game::scene
