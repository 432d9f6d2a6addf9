/*
 * Gives the tween tests a scene that they step by hand in fixed frames, so elapsed time is simply
 * frames times 0.1 s, and a coroutine that records when and how a wait on a tween ended.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tweens.h"

namespace kv::engine::tween::tweentest {

// Frames of exactly 0.1 s unless a test says otherwise.
inline constexpr std::int64_t kFrame = 100'000;

// What a routine awaiting a tween saw when it went on.
struct AwaitProbe {
    bool resumed = false;
    std::int64_t frame = -1;
    bool completed = false;
};

// The tween is taken by value so the suspended coroutine keeps its own handle; the probe and the
// scene are raw pointers and must outlive any resumption.
inline tasks::Task<> AwaitTween(Tween tween, AwaitProbe* probe, Scene* scene) {
    co_await tween.AwaitCompletion();
    probe->resumed = true;
    probe->frame = scene->time().frameCount();
    probe->completed = tween.IsComplete();
}

class TweenFixture : public ::testing::Test {
protected:
    static Scene& Installed(Scene& s) {
        InstallRuntimeSystems(s);
        return s;
    }
    void Frames(int n, std::int64_t ticks = kFrame) {
        for (int i = 0; i < n; ++i) scene.Frame(ticks);
    }
    Transform& NewTransform(const char* name = "t") { return scene.CreateObject(name).transform(); }

    Scene scene;
    // Declared after the scene because its initialiser installs the systems into that scene first.
    Tweens tweens{Installed(scene)};
};

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace kv::engine::tween::tweentest
