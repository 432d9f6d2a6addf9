#include <gtest/gtest.h>

#include <string>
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
