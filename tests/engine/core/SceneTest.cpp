#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace kv::engine;

namespace {
constexpr std::int64_t kFrame = kTicksPerSecond / 10;
}

TEST(Scene, HandleReadsNoneAfterEndOfFrameDestroy) {
    Scene scene;
    auto& obj = scene.CreateObject("a");
    auto& child = scene.CreateObject("b", &obj);
    Handle<GameObject> h(obj);
    Handle<GameObject> hc(child);
    Handle<Transform> ht(obj.transform());
    scene.Destroy(obj);
    EXPECT_TRUE(h);  // still there until the frame ends
    EXPECT_TRUE(obj.IsDestroyPending());
    scene.Destroy(obj);  // a second call is harmless
    scene.FrameSeconds(0.016);
    EXPECT_FALSE(h);
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_FALSE(hc);  // children go with their parent
    EXPECT_FALSE(ht);
    EXPECT_TRUE(scene.roots().empty());
}

TEST(Scene, DelayedDestroyCountsGameTime) {
    Scene scene;
    scene.time().SetTimeScale(2.5f);
    auto& obj = scene.CreateObject("a");
    Handle<GameObject> h(obj);
    scene.Destroy(obj, 1.0f);  // 1 s of game time = 0.4 s of real time at 2.5x
    for (int i = 0; i < 3; ++i) scene.Frame(kFrame);
    EXPECT_TRUE(h);
    EXPECT_FALSE(obj.IsDestroyPending());
    scene.Frame(kFrame);
    EXPECT_FALSE(h);
}

TEST(Scene, SetActivePropagatesThroughTheHierarchy) {
    Scene scene;
    auto& a = scene.CreateObject("a");
    auto& b = scene.CreateObject("b", &a);
    auto& c = scene.CreateObject("c", &b);
    auto state = [&] {
        return std::vector<bool>{a.activeInHierarchy(), b.activeInHierarchy(), c.activeInHierarchy()};
    };
    EXPECT_EQ(state(), (std::vector<bool>{true, true, true}));

    b.SetActive(false);
    EXPECT_EQ(state(), (std::vector<bool>{true, false, false}));
    a.SetActive(false);
    a.SetActive(true);  // b keeps its own flag, so c stays off
    EXPECT_EQ(state(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(c.activeSelf());
    b.SetActive(true);
    EXPECT_EQ(state(), (std::vector<bool>{true, true, true}));

    c.SetParent(nullptr);
    a.SetActive(false);
    EXPECT_TRUE(c.activeInHierarchy());
    c.SetParent(&a);  // moving under an inactive parent switches it off
    EXPECT_FALSE(c.activeInHierarchy());
}

TEST(Scene, FindWalksNamePaths) {
    Scene scene;
    auto& a = scene.CreateObject("a");
    auto& b = scene.CreateObject("b", &a);
    auto& c = scene.CreateObject("c", &b);
    EXPECT_EQ(scene.Find("a/b/c"), &c);
    EXPECT_EQ(a.Find("b"), &b);
    EXPECT_EQ(scene.Find("a/x"), nullptr);
    scene.Destroy(b);
    EXPECT_EQ(scene.Find("a/b"), nullptr);  // a pending destroy is already gone for lookups
}

TEST(Scene, TimeScaleSlowsOnlyGameTime) {
    Scene scene;
    scene.time().SetTimeScale(2.5f);
    scene.Frame(kFrame);
    EXPECT_EQ(scene.time().realTicks(), kFrame);
    EXPECT_EQ(scene.time().gameTicks(), kFrame * 5 / 2);
    scene.time().SetTimeScale(0.0f);
    scene.Frame(kFrame);
    EXPECT_EQ(scene.time().gameDeltaTicks(), 0);
    EXPECT_EQ(scene.time().realTicks(), 2 * kFrame);
}

// The object count walks every tree, leaves templates out, and drops a destroyed subtree at the frame's end.
TEST(Scene, ObjectCountCoversTheTreesButNotTheTemplates) {
    Scene scene;
    auto& a = scene.CreateObject("a");
    auto& b = scene.CreateObject("b", &a);
    scene.CreateObject("c", &b);
    scene.CreateObject("d");
    auto& tmpl = scene.CreateTemplate("t");
    EXPECT_EQ(scene.ObjectCount(), 4u);
    scene.Instantiate(tmpl, &a);
    EXPECT_EQ(scene.ObjectCount(), 5u);
    scene.Destroy(b);
    scene.FrameSeconds(0.016);
    EXPECT_EQ(scene.ObjectCount(), 3u);
}
