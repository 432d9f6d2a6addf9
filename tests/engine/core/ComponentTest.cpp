#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace kv::engine;

namespace {
using Calls = std::vector<std::string>;

// Writes each lifecycle callback it receives into a shared list.
class Recorder final : public ComponentT<Recorder> {
public:
    explicit Recorder(Calls* calls, std::string tag = "") : calls_(calls), tag_(std::move(tag)) {}
    Recorder(const Recorder&) = default;

protected:
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override { Add("Update"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const char* what) { calls_->push_back(tag_ + what); }
    Calls* calls_;
    std::string tag_;
};

// Runs a callback from its OnEnable.
class OnEnableDoes final : public ComponentT<OnEnableDoes> {
public:
    explicit OnEnableDoes(std::function<void()> f) : f_(std::move(f)) {}
    OnEnableDoes(const OnEnableDoes&) = default;

protected:
    void OnEnable() override { f_(); }

private:
    std::function<void()> f_;
};

constexpr std::int64_t kFrame = kTicksPerSecond / 10;
}  // namespace

TEST(Component, CallbacksArriveInLifecycleOrder) {
    Calls calls;  // outlives the scene, whose teardown still reports
    Scene scene;
    auto& obj = scene.CreateObject("a");
    obj.AddComponent<Recorder>(&calls);
    EXPECT_EQ(calls, (Calls{"Awake", "OnEnable"}));  // at once, on an active object

    scene.Frame(kFrame);
    scene.Frame(kFrame);
    obj.SetActive(false);
    obj.SetActive(true);  // no second Awake
    scene.Destroy(obj);
    scene.Frame(kFrame);  // destruction waits for the end of the frame
    EXPECT_EQ(calls, (Calls{"Awake", "OnEnable", "Start", "Update", "Update", "OnDisable", "OnEnable", "Update",
                            "OnDisable", "OnDestroy"}));
    scene.Frame(kFrame);
    EXPECT_EQ(calls.size(), 10u);
}

TEST(Component, InactiveObjectWakesOnlyWhenActivated) {
    Calls calls;  // outlives the scene, whose teardown still reports
    Scene scene;
    auto& obj = scene.CreateObject("a");
    obj.SetActive(false);
    auto& rec = obj.AddComponent<Recorder>(&calls);
    scene.Frame(kFrame);
    EXPECT_TRUE(calls.empty());

    rec.SetEnabled(false);
    obj.SetActive(true);
    EXPECT_EQ(calls, (Calls{"Awake"}));  // a disabled component wakes but is not enabled
    rec.SetEnabled(true);
    scene.Frame(kFrame);
    EXPECT_EQ(calls, (Calls{"Awake", "OnEnable", "Start", "Update"}));
}

TEST(Component, ActivationReachesTheChildrenThereWhenItBeganWhatCallbacksMoveOrRemove) {
    Calls calls;  // outlives the scene, whose teardown still reports
    Scene scene;
    auto& root = scene.CreateObject("r");
    root.SetActive(false);
    auto& elsewhere = scene.CreateObject("elsewhere");
    elsewhere.SetActive(false);
    auto& a = scene.CreateObject("a", &root);
    auto& b = scene.CreateObject("b", &root);
    auto& c = scene.CreateObject("c", &root);
    auto& empty = scene.CreateTemplate("t");
    a.AddComponent<Recorder>(&calls, "a.");
    b.AddComponent<Recorder>(&calls, "b.");
    c.AddComponent<Recorder>(&calls, "c.");
    a.AddComponent<OnEnableDoes>([&] {
        c.SetSiblingIndex(0);
        b.SetParent(&elsewhere);
        // A copy that fails before it wakes is taken out of root's children at once.
        try {
            scene.Instantiate(empty, &root, [](GameObject&) { throw std::runtime_error("no"); });
        } catch (const std::runtime_error&) {
        }
    });
    root.SetActive(true);
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable"}));
    EXPECT_FALSE(b.activeInHierarchy());
    EXPECT_EQ(root.children().size(), 2u);
}

TEST(Component, DestroyingOneComponentLeavesItsObject) {
    Calls calls;  // outlives the scene, whose teardown still reports
    Scene scene;
    auto& obj = scene.CreateObject("a");
    auto& rec = obj.AddComponent<Recorder>(&calls);
    Handle<Recorder> h(rec);
    scene.Destroy(rec);
    scene.Destroy(rec);
    scene.Frame(kFrame);
    EXPECT_EQ(calls, (Calls{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
    EXPECT_FALSE(h);
    EXPECT_EQ(obj.GetComponent<Recorder>(), nullptr);
    EXPECT_FALSE(obj.IsDestroyPending());
}

TEST(Component, SceneShutdownDestroysEveryComponent) {
    Calls calls;
    {
        Scene scene;
        auto& parent = scene.CreateObject("p");
        parent.AddComponent<Recorder>(&calls, "p.");
        scene.CreateObject("c", &parent).AddComponent<Recorder>(&calls, "c.");
        calls.clear();
    }
    EXPECT_EQ(calls, (Calls{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
}

namespace {
class NoHooks final : public ComponentT<NoHooks> {
protected:
    void Awake() override {}
};
class PrivateUpdate final : public ComponentT<PrivateUpdate> {
private:
    void Update() override {}
};
class PublicStart final : public ComponentT<PublicStart> {
public:
    void Start() override {}
};
// Derived from a leaf without a ComponentT of its own: the leaf cannot tell what it overrides.
class Leaf : public ComponentT<Leaf> {};
class BelowLeaf final : public Leaf {
    void Update() override {}
};

// Starts and updates by writing its tag ("!" marks a start); it may enable another component when it
// starts or updates, or add one when it updates.
class Orderly final : public ComponentT<Orderly> {
public:
    Orderly(Calls* calls, std::string tag) : calls_(calls), tag_(std::move(tag)) {}
    Orderly(const Orderly&) = default;
    Component* enableOnStart = nullptr;
    Component* enableOnUpdate = nullptr;
    bool addOnUpdate = false;

protected:
    void Start() override {
        calls_->push_back(tag_ + "!");
        if (enableOnStart) std::exchange(enableOnStart, nullptr)->SetEnabled(true);
    }
    void Update() override {
        calls_->push_back(tag_);
        if (enableOnUpdate) std::exchange(enableOnUpdate, nullptr)->SetEnabled(true);
        if (std::exchange(addOnUpdate, false)) gameObject().AddComponent<Orderly>(calls_, tag_ + "+");
    }

private:
    Calls* calls_;
    std::string tag_;
};
}  // namespace

TEST(Component, FrameHooksNameWhatTheClassOverrides) {
    EXPECT_EQ(NoHooks().FrameHooks(), 0u);
    EXPECT_EQ(PrivateUpdate().FrameHooks(), unsigned{Component::kHookUpdate});
    EXPECT_EQ(PublicStart().FrameHooks(), unsigned{Component::kHookStart});
    EXPECT_EQ(BelowLeaf().FrameHooks(), unsigned{Component::kHookStart | Component::kHookUpdate});
}

// Components start and update in the order they were added, whenever they were enabled. One enabled
// during the start walk ahead of it starts in that walk; one added during the walks waits a frame.
TEST(Component, StartsAndUpdatesRunInTheOrderComponentsWereAdded) {
    Calls calls;
    Scene scene;
    auto& obj = scene.CreateObject("a");
    auto& a = obj.AddComponent<Orderly>(&calls, "a");
    auto& b = obj.AddComponent<Orderly>(&calls, "b");
    auto& c = obj.AddComponent<Orderly>(&calls, "c");
    auto& d = obj.AddComponent<Orderly>(&calls, "d");
    obj.AddComponent<Orderly>(&calls, "e");
    obj.AddComponent<NoHooks>();
    a.SetEnabled(false);
    c.SetEnabled(false);
    d.SetEnabled(false);
    scene.Frame(kFrame);
    EXPECT_EQ(calls, (Calls{"b!", "e!", "b", "e"}));

    calls.clear();
    c.SetEnabled(true);
    c.enableOnStart = &d;   // ahead of c
    b.enableOnUpdate = &a;  // behind b
    b.addOnUpdate = true;
    scene.Frame(kFrame);
    EXPECT_EQ(calls, (Calls{"c!", "d!", "b", "c", "d", "e"}));

    calls.clear();
    scene.Frame(kFrame);
    EXPECT_EQ(calls, (Calls{"a!", "b+!", "a", "b", "c", "d", "e", "b+"}));

    calls.clear();
    b.SetEnabled(false);
    scene.Frame(kFrame);
    b.SetEnabled(true);
    scene.Frame(kFrame);
    EXPECT_EQ(calls, (Calls{"a", "c", "d", "e", "b+", "a", "b", "c", "d", "e", "b+"}));
}
