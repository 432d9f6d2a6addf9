/*
 * Steps a scene at 60 frames a second and checks particle counts, playing state and what reaches
 * the render backend. The tests build their emitters with MakeBurst, which leaves them stopped and
 * empty, so nothing is emitted until Play(). The drawing test alone installs the runtime systems
 * and a recording backend; the others read the component directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Runtime.h"
#include "engine/backend/headless/RecordingRenderBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSystem.h"

using namespace kv::engine;
using namespace kv::engine::render;

namespace {
constexpr double kFrame = 1.0 / 60.0;

// The burst of 12 at time 0 is the only source of particles while the rate stays 0, which makes
// exact counts possible. Looping is off so that the burst cannot repeat and isPlaying() can turn
// false.
ParticleSystem& MakeBurst(Scene& scene, const char* name, GameObject* parent = nullptr) {
    auto& ps = scene.CreateObject(name, parent).AddComponent<ParticleSystem>();
    ps.Stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);
    ps.SetRateOverTime(0.0f);
    ps.SetBursts({{0.0f, 12}});
    ps.SetLoop(false);
    ps.SetDuration(1.0f);
    ps.SetStartLifetime(0.5f);
    return ps;
}
}  // namespace

TEST(ParticleSystem, BurstPlaysOnceAndEndsWhenItsParticlesAreGone) {
    Scene scene;
    auto& ps = MakeBurst(scene, "Paint");
    ps.SetStartColor({1, 0, 0, 1});
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    scene.FrameSeconds(kFrame);
    EXPECT_EQ(ps.particleCount(), 12);
    // 21 frames in all are 0.35 s, still inside the 0.5 s lifetime.
    for (int i = 0; i < 20; ++i) scene.FrameSeconds(kFrame);
    EXPECT_EQ(ps.particleCount(), 12);  // a burst fires once per cycle
    // 81 frames are 1.35 s, past both the 0.5 s lifetime and the 1 s duration.
    for (int i = 0; i < 60; ++i) scene.FrameSeconds(kFrame);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST(ParticleSystem, SameSeedAndFramesGiveTheSameParticles) {
    Scene a, b;
    auto& pa = MakeBurst(a, "x");
    auto& pb = MakeBurst(b, "x");
    // At 30 a second, 10 frames (1/6 s) add about 5 particles to the 12, and none is old enough to
    // die.
    pa.SetRateOverTime(30.0f);
    pb.SetRateOverTime(30.0f);
    pa.Play();
    pb.Play();
    for (int i = 0; i < 10; ++i) {
        a.FrameSeconds(kFrame);
        b.FrameSeconds(kFrame);
    }
    ASSERT_EQ(pa.particleCount(), pb.particleCount());
    EXPECT_GT(pa.particleCount(), 12);
    for (int i = 0; i < pa.particleCount(); ++i) EXPECT_EQ(pa.particles()[i].position, pb.particles()[i].position);
}

TEST(ParticleSystem, PlayAndStopReachChildrenAndStopLetsParticlesLiveOut) {
    Scene scene;
    auto& parent = MakeBurst(scene, "Blast");
    auto& child = MakeBurst(scene, "Sparks", &parent.gameObject());
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    scene.FrameSeconds(kFrame);
    parent.Stop();
    EXPECT_FALSE(parent.isPlaying());
    EXPECT_FALSE(child.isPlaying());
    EXPECT_EQ(child.particleCount(), 12);
    scene.FrameSeconds(kFrame);
    EXPECT_EQ(child.particleCount(), 12);

    // Passing false keeps a call to its own system: the child restarts alone, and clearing the
    // parent leaves it playing.
    child.Play(false);
    parent.Stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent.particleCount(), 0);
    EXPECT_TRUE(child.isPlaying());
}

TEST(ParticleSystem, DrawnInStartColourTintedByItsRendererMaterial) {
    Scene scene;
    InstallRuntimeSystems(scene);
    auto recorder = std::make_shared<headless::RecordingRenderBackend>();
    scene.GetSystem<RenderSystem>()->SetBackend(recorder);
    auto& ps = MakeBurst(scene, "Lamp");
    ps.SetStartColor({1, 0.5f, 0, 1});
    // Without speed the particles stay at the emitter, so their position can be compared exactly.
    ps.SetStartSpeed(0.0f);
    // The tint multiplies by channel: (1, 0.5, 0) by (0.5, 1, 1) gives (0.5, 0.5, 0).
    ps.renderer().SetSharedMaterial(Material::Create("Light", {0.5f, 1, 1, 1}));
    ps.gameObject().transform().SetPosition({3, 0, 0});
    ps.Play();
    scene.FrameSeconds(kFrame);
    const ParticleSystemDraw* d = recorder->FindParticles("Lamp");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->particles.size(), 12u);
    EXPECT_EQ(d->particles[0].position, glm::vec3(3, 0, 0));
    // Born this frame: full colour.
    EXPECT_EQ(d->particles[0].color, Color(0.5f, 0.5f, 0, 1));
    // 0.25 s is half of the 0.5 s lifetime, so alpha has fallen from 1 to 0.5.
    scene.FrameSeconds(0.25);
    EXPECT_NEAR(recorder->FindParticles("Lamp")->particles[0].color.a, 0.5f, 1e-4);
}
