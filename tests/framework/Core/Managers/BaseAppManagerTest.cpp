#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Core/Managers/BaseAppManager.h"
#include "framework/Extensions/QuillLifeTimeExtensions.h"
#include "support/LogCapture.h"
#include "support/framework/ScopeWorld.h"

using namespace kv::engine;
using namespace kv::quill::corekit;
using core::events::AppReadyEvent;
using core::managers::BaseAppManager;
using core::managers::BaseSubscribable;
using extensions::QuillLifeTimeExtensions;
using kv::testing::ScopeWorld;
namespace ads = plugins::googleads;

namespace {
enum class InitMode { AtOnce, Fails, WaitsDeaf, WaitsOnToken };

// How the test's InitializeGame behaves, and what the manager saw.
struct Script {
    InitMode mode = InitMode::AtOnce;
    double seconds = 1.0;
    std::vector<std::string> calls;
    int ready = 0;
};

class TestAppManager final : public BaseAppManager {
public:
    using InjectBase = BaseAppManager;
    void Construct(Script& script, tasks::TaskScheduler& scheduler) {
        script_ = &script;
        scheduler_ = &scheduler;
    }
    void Banner() { ShowBanner(); }

protected:
    tasks::Task<> InitializeGame(tasks::CancellationToken token) override {
        // Locals only after the wait: the manager may be gone by then.
        Script* script = script_;
        script->calls.push_back("InitializeGame");
        switch (script->mode) {
            case InitMode::AtOnce: break;
            case InitMode::Fails: throw std::runtime_error("InitializeGame broke");
            case InitMode::WaitsDeaf: co_await scheduler_->Delay(script->seconds); break;
            case InitMode::WaitsOnToken:
                co_await scheduler_->Delay(script->seconds, tasks::DelayType::GameTime, token);
                break;
        }
        script->calls.push_back("InitializeGame done");
    }
    void OnAppReady(const AppReadyEvent&) override {
        ++script_->ready;
        script_->calls.push_back("OnAppReady");
    }

private:
    Script* script_ = nullptr;
    tasks::TaskScheduler* scheduler_ = nullptr;
};

// Another AppReadyEvent subscriber, registered after the manager; can fail.
class ReadyListener final : public BaseSubscribable {
public:
    void Construct(messaging::ISubscriber<AppReadyEvent>& sub, Script& script) {
        sub_ = &sub;
        script_ = &script;
    }
    bool fail = false;

protected:
    void Subscriptions() override {
        _bagBuilder->Add(sub_->Subscribe([this](const AppReadyEvent&) {
            script_->calls.push_back("listener");
            if (fail) throw std::runtime_error("a ready handler broke");
        }));
    }

private:
    messaging::ISubscriber<AppReadyEvent>* sub_ = nullptr;
    Script* script_ = nullptr;
};

enum class Order { ManagerFirst, ListenerFirst, NoAutoStart };

// A scope with the manager and a second listener. NoAutoStart keeps the container from starting the
// manager, so the test's own StartAsync call is the only start.
struct AppWorld : ScopeWorld {
    std::shared_ptr<Script> script = std::make_shared<Script>();
    explicit AppWorld(InitMode mode, Order order = Order::ManagerFirst) {
        script->mode = mode;
        Build([this, order](di::ContainerBuilder& b, const auto&) {
            b.RegisterInstance(script);
            auto listener = [&] {
                QuillLifeTimeExtensions::RegisterSubscribable<ReadyListener>(b, di::Lifetime::Singleton).AsSelf();
            };
            if (order == Order::ListenerFirst) listener();
            if (order == Order::NoAutoStart)
                b.Register<TestAppManager>(di::Lifetime::Singleton).As<di::IInitializable, IDisposable>().AsSelf();
            else
                QuillLifeTimeExtensions::RegisterSubscribable<TestAppManager>(b, di::Lifetime::Singleton).AsSelf();
            if (order != Order::ListenerFirst) listener();
        });
    }
    using Calls = std::vector<std::string>;
};
}  // namespace

TEST(BaseAppManager, TheWholeStartRunsInTheFirstFrame) {
    AppWorld w(InitMode::AtOnce);
    EXPECT_TRUE(w.script->calls.empty());  // nothing starts before the first frame
    w.Step();
    EXPECT_EQ(w.script->calls, (AppWorld::Calls{"InitializeGame", "InitializeGame done", "OnAppReady", "listener"}));
    w.Step(3);
    EXPECT_EQ(w.script->ready, 1);
}

TEST(BaseAppManager, ACancelledStartStillPublishesOnce) {
    for (InitMode mode : {InitMode::AtOnce, InitMode::WaitsOnToken}) {
        AppWorld w(mode, Order::NoAutoStart);
        tasks::CancellationTokenSource cts;
        cts.Cancel();
        auto start = w.Resolve<TestAppManager>()->StartAsync(cts.Token());
        EXPECT_TRUE(start.IsCompleted());
        EXPECT_FALSE(start.IsFaulted());
        EXPECT_EQ(w.script->ready, 1) << static_cast<int>(mode);
    }

    // Cancelled while InitializeGame waits without looking at the token: the start goes on at the next
    // update, and the routine that finishes later publishes nothing more.
    AppWorld w(InitMode::WaitsDeaf, Order::NoAutoStart);
    tasks::CancellationTokenSource cts;
    w.Resolve<TestAppManager>()->StartAsync(cts.Token()).Forget();
    w.Step(2);
    EXPECT_EQ(w.script->ready, 0);
    cts.Cancel();
    EXPECT_EQ(w.script->ready, 0);
    w.Step();
    EXPECT_EQ(w.script->ready, 1);
    w.Step(10);
    EXPECT_EQ(w.script->calls.back(), "InitializeGame done");
    EXPECT_EQ(w.script->ready, 1);
}

TEST(BaseAppManager, AFailedStartPublishesNothingAndIsReported) {
    kv::testing::LogCapture log;
    AppWorld w(InitMode::Fails);
    w.Step(3);
    EXPECT_EQ(w.script->calls, (AppWorld::Calls{"InitializeGame"}));
    EXPECT_TRUE(log.Contains("InitializeGame broke"));

    // A ready handler that throws stops the later handlers; the failure is reported, not raised.
    AppWorld broken(InitMode::AtOnce, Order::ListenerFirst);
    broken.Resolve<ReadyListener>()->fail = true;
    broken.Step(2);
    EXPECT_EQ(broken.script->calls, (AppWorld::Calls{"InitializeGame", "InitializeGame done", "listener"}));
    EXPECT_TRUE(log.Contains("a ready handler broke"));
}

TEST(BaseAppManager, AStartWhoseScopeEndedBeforeItResumesPublishesNothing) {
    {
        // The scope is disposed but its objects are still around: the broker would still deliver.
        AppWorld w(InitMode::WaitsDeaf);
        auto manager = w.Resolve<TestAppManager>();
        auto sub = w.Resolve<messaging::ISubscriber<AppReadyEvent>>();
        int published = 0;
        auto keep = sub->Subscribe([&](const AppReadyEvent&) { ++published; });
        w.Step(2);
        w.scope->DisposeScope();
        w.Step(15);
        EXPECT_EQ(published, 0);
    }
    {
        // The scope object is destroyed: manager, broker and container are freed before the wait ends.
        AppWorld w(InitMode::WaitsDeaf);
        w.Step(2);
        w.scene.Destroy(*w.scopeObject);
        w.Step(15);
        EXPECT_EQ(w.script->ready, 0);
    }
    {
        // The scene shuts down with the start still waiting: nothing runs, nothing leaks.
        AppWorld w(InitMode::WaitsDeaf);
        w.script->seconds = 100.0;
        w.Step(2);
    }
}

TEST(BaseAppManager, ShowBannerRequestsABannerUnderRequestOnly) {
    AppWorld w(InitMode::AtOnce);
    auto sub = w.Resolve<messaging::IKeyedSubscriber<ads::events::AdsEventStatus, ads::events::AdsEventPtr>>();
    std::vector<ads::events::AdsEventPtr> requests;
    int others = 0;
    auto a = sub->Subscribe(ads::events::AdsEventStatus::Request,
                            [&](const ads::events::AdsEventPtr& e) { requests.push_back(e); });
    auto b = sub->Subscribe(ads::events::AdsEventStatus::ResponseOpened, [&](const auto&) { ++others; });
    w.Resolve<TestAppManager>()->Banner();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(others, 0);
    EXPECT_EQ(requests[0]->AdsType(), ads::AdsType::Banner);
    EXPECT_EQ(requests[0]->From(), "");
    EXPECT_EQ(requests[0]->AdId(), -1);
}
