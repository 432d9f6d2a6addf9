/*
 * Checks when a scope component injects, initializes, starts and disposes what its container
 * holds, by running it in a real scene. The service and the receiver write to one shared journal
 * as their lifecycle calls arrive, and the tests compare that list with the order they expect. The
 * journal reaches both through Construct, so a test that wants entries must register it in its
 * configure function. The last two tests use the scope's container to copy a template, once with
 * every dependency registered and once without the journal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/DiException.h"
#include "engine/di/LifetimeScope.h"
#include "engine/tasks/TaskScheduler.h"

using namespace kv::engine;
using namespace kv::engine::di;

namespace {
using Calls = std::vector<std::string>;

// A scope whose registrations the test hands in.
class TestScope final : public ComponentT<TestScope, LifetimeScope> {
public:
    // The function is stored, so whatever a test's lambda captures by reference must outlive the
    // scope.
    explicit TestScope(std::function<void(ContainerBuilder&)> configure) : configure_(std::move(configure)) {}
    TestScope(const TestScope&) = default;

protected:
    void Configure(ContainerBuilder& builder) override { configure_(builder); }

private:
    std::function<void(ContainerBuilder&)> configure_;
};

struct Journal {
    Calls calls;
};

class Service final : public IInitializable, public IAsyncStartable, public IDisposable {
public:
    void Construct(Journal& journal, tasks::TaskScheduler& scheduler) {
        journal_ = &journal;
        scheduler_ = &scheduler;
    }
    void Initialize() override { journal_->calls.push_back("service.Initialize"); }
    tasks::Task<> StartAsync(tasks::CancellationToken token) override {
        journal_->calls.push_back("service.StartAsync");
        // The tests run only a few frames of a tenth of a second, so this ten-second wait can end
        // only through the token. The entry after it would show that a cancelled wait had resumed
        // normally.
        co_await scheduler_->Delay(10.0, tasks::DelayType::GameTime, token);
        journal_->calls.push_back("service.never");
    }
    void Dispose() override { journal_->calls.push_back("service.Dispose"); }

private:
    Journal* journal_ = nullptr;
    tasks::TaskScheduler* scheduler_ = nullptr;
};

// A scene component that takes injections.
class Receiver final : public ComponentT<Receiver> {
public:
    void Construct(Journal& journal, Scene& scene) {
        journal_ = &journal;
        scene_ = &scene;
        journal.calls.push_back("receiver.Construct");
    }
    Journal* journal_ = nullptr;
    Scene* scene_ = nullptr;

protected:
    void Awake() override {
        // A receiver added straight to a scene wakes before any scope has injected it, so the
        // journal may still be null here.
        if (journal_) journal_->calls.push_back("receiver.Awake");
    }
};

constexpr std::int64_t kFrame = kTicksPerSecond / 10;
}  // namespace

TEST(LifetimeScope, InjectsComponentsBeforeAnyInitializeAndStartsOnTheFirstFrame) {
    auto journal = std::make_shared<Journal>();
    Scene scene;
    InstallRuntimeSystems(scene);
    auto& receiverObject = scene.CreateObject("receiver");
    auto& receiver = receiverObject.AddComponent<Receiver>();
    auto& scopeObject = scene.CreateObject("scope");
    scopeObject.AddComponent<TestScope>([&](ContainerBuilder& b) {
        b.RegisterInstance(journal);
        b.Register<Service>(Lifetime::Singleton).AsImplementedInterfaces();  // registered before the component
        b.RegisterComponent(receiver);
    });
    // No frame has run yet, so injection and Initialize both happened inside AddComponent. The
    // service was registered first, yet the receiver's Construct comes before its Initialize.
    EXPECT_EQ(journal->calls, (Calls{"receiver.Construct", "service.Initialize"}));
    // The test registers no Scene; the scope supplies the one it lives in.
    EXPECT_EQ(receiver.scene_, &scene);

    scene.Frame(kFrame);
    EXPECT_EQ(journal->calls.back(), "service.StartAsync");
    scene.Frame(kFrame);
    EXPECT_EQ(std::count(journal->calls.begin(), journal->calls.end(), "service.StartAsync"), 1);

    // Ending the scope cancels the start's token and disposes the service; the cancelled wait then ends
    // quietly on the next update.
    scene.Destroy(scopeObject);
    scene.Frame(kFrame);
    EXPECT_EQ(journal->calls.back(), "service.Dispose");
    scene.Frame(kFrame);
    EXPECT_EQ(journal->calls.back(), "service.Dispose");
}

TEST(LifetimeScope, InstantiateInjectsEveryComponentOfTheCopyBeforeItWakes) {
    auto journal = std::make_shared<Journal>();
    Scene scene;
    InstallRuntimeSystems(scene);
    auto& tpl = scene.CreateTemplate("tpl");
    tpl.AddComponent<Receiver>();
    // The second receiver sits on a child, so the copy has two to inject. Both Construct calls
    // must come before the first Awake.
    scene.CreateObject("child", &tpl).AddComponent<Receiver>();
    auto& scope = scene.CreateObject("scope").AddComponent<TestScope>(
        [&](ContainerBuilder& b) { b.RegisterInstance(journal); });
    ASSERT_NE(scope.container(), nullptr);

    auto& copy = scope.container()->Instantiate(tpl, nullptr);
    EXPECT_EQ(journal->calls,
              (Calls{"receiver.Construct", "receiver.Construct", "receiver.Awake", "receiver.Awake"}));
    EXPECT_EQ(copy.GetComponent<Receiver>()->scene_, &scene);
    EXPECT_EQ(tpl.GetComponent<Receiver>()->scene_, nullptr);  // the template itself is untouched
}

TEST(LifetimeScope, InstantiateWithAMissingDependencyFailsWithoutLeavingTheCopy) {
    Scene scene;
    auto& tpl = scene.CreateTemplate("tpl");
    tpl.AddComponent<Receiver>();
    // Nothing registers a Journal, so the receiver's Construct cannot be satisfied.
    auto& scope = scene.CreateObject("scope").AddComponent<TestScope>([](ContainerBuilder&) {});
    auto& parent = scene.CreateObject("parent");
    EXPECT_THROW(scope.container()->Instantiate(tpl, &parent), DiException);
    // The copy was aimed at this parent, so one left behind by the failure would show up among its
    // children.
    EXPECT_TRUE(parent.children().empty());
}
