/*
 * Checks the life of a BaseSubscribable: set-up through the Init and Subscriptions hooks,
 * receiving messages, and the end of its subscriptions on Dispose or on a failed set-up. Listeners
 * are built by a container along with a Ping broker, and write what they hear to a Journal shared
 * with the test. Initialize runs Init first, then Subscriptions, then turns the filled bag builder
 * into the one subscription that Dispose ends. The order of journal entries therefore shows both
 * start order and delivery order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/messaging/BrokerRegistration.h"
#include "framework/Core/Managers/BaseSubscribable.h"
#include "framework/Extensions/QuillLifeTimeExtensions.h"
#include "support/LogCapture.h"
#include "support/framework/ScopeWorld.h"

using namespace kv::engine;
using namespace kv::quill::corekit;
using core::managers::BaseSubscribable;
using extensions::QuillLifeTimeExtensions;
using kv::testing::ScopeWorld;

namespace {
struct Ping {
    int n = 0;
};

// What the services saw, shared with the test.
struct Journal {
    std::vector<std::string> calls;
};

// Subscribes twice to Ping through its bag; can be told to fail in either hook.
template <int FailAt>
class Listener : public BaseSubscribable {
public:
    // Only stores the references; subscribing waits for the Subscriptions hook, when the bag
    // builder exists.
    void Construct(messaging::ISubscriber<Ping>& pings, Journal& journal) {
        pings_ = &pings;
        journal_ = &journal;
    }
    // Opens the base's protected state to the tests: a subscription is there only after a set-up
    // that succeeded.
    bool hasSubscription() const { return _subscription != nullptr; }
    bool hasBagBuilder() const { return _bagBuilder != nullptr; }

protected:
    void Init() override {
        journal_->calls.push_back(Name() + ".Init");
        // FailAt is part of the type, so 0, 1 and 2 give three services that one container can
        // hold side by side. 0 never throws.
        if (FailAt == 1) throw std::runtime_error(Name() + " failed in Init");
    }
    void Subscriptions() override {
        _bagBuilder->Add(pings_->Subscribe([this](const Ping& p) { Heard(p, "a"); }));
        _bagBuilder->Add(pings_->Subscribe([this](const Ping& p) { Heard(p, "b"); }));
        // Thrown after both Add calls, so there are live subscriptions for the base to end.
        if (FailAt == 2) throw std::runtime_error(Name() + " failed in Subscriptions");
    }

private:
    static std::string Name() { return "listener" + std::to_string(FailAt); }
    void Heard(const Ping& p, const char* which) {
        // Ping{1} heard by the first subscription of Listener<0> is logged as "listener0.a1".
        journal_->calls.push_back(Name() + "." + which + std::to_string(p.n));
    }
    messaging::ISubscriber<Ping>* pings_ = nullptr;
    Journal* journal_ = nullptr;
};

// A service that never overrides a hook.
class Bare final : public BaseSubscribable {
public:
    bool hasSubscription() const { return _subscription != nullptr; }
};

template <class T>
void RegisterListener(di::ContainerBuilder& b) {
    // AsSelf lets a test resolve the listener by its concrete type.
    QuillLifeTimeExtensions::RegisterSubscribable<T>(b, di::Lifetime::Singleton).AsSelf();
}
}  // namespace

TEST(BaseSubscribable, ADisposedBagReceivesNothing) {
    auto journal = std::make_shared<Journal>();
    ScopeWorld w;
    w.Build([&](di::ContainerBuilder& b, const auto& relay) {
        messaging::RegisterMessageBroker<Ping>(b, relay);
        b.RegisterInstance(journal);
        RegisterListener<Listener<0>>(b);
    });
    auto pings = w.Resolve<messaging::IPublisher<Ping>>();
    auto listener = w.Resolve<Listener<0>>();
    // No frame has been run: Build alone has already initialized the listener.
    EXPECT_TRUE(listener->hasSubscription());
    EXPECT_TRUE(listener->hasBagBuilder());
    pings->Publish(Ping{1});
    listener->Dispose();
    // A second Dispose must do no harm.
    listener->Dispose();
    pings->Publish(Ping{2});
    // No entry ends in 2, since the second Ping was published after the bag was disposed.
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"listener0.Init", "listener0.a1", "listener0.b1"}));
}

TEST(BaseSubscribable, AFailedSetUpEndsWhatItSubscribedAndTheNextServiceStillStarts) {
    kv::testing::LogCapture log;
    auto journal = std::make_shared<Journal>();
    ScopeWorld w;
    w.Build([&](di::ContainerBuilder& b, const auto& relay) {
        messaging::RegisterMessageBroker<Ping>(b, relay);
        b.RegisterInstance(journal);
        RegisterListener<Listener<1>>(b);
        RegisterListener<Listener<2>>(b);
        // Registered last, so it starts only if the two failures before it are contained.
        RegisterListener<Listener<0>>(b);
    });
    // The exceptions reach the log and not the caller of Build.
    EXPECT_TRUE(log.Contains("listener1 failed in Init"));
    EXPECT_TRUE(log.Contains("listener2 failed in Subscriptions"));
    w.Resolve<messaging::IPublisher<Ping>>()->Publish(Ping{1});
    // listener2 had subscribed twice before failing: neither subscription is left listening.
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"listener1.Init", "listener2.Init", "listener0.Init",
                                                        "listener0.a1", "listener0.b1"}));
    auto failed = w.Resolve<Listener<2>>();
    EXPECT_FALSE(failed->hasSubscription());
    EXPECT_NO_THROW(failed->Dispose());
    // Its Init threw, so Subscriptions never ran and there was nothing to end.
    EXPECT_FALSE(w.Resolve<Listener<1>>()->hasSubscription());
}

TEST(BaseSubscribable, DisposeBeforeInitializeDoesNothing) {
    // Made without a container, so the test calls Initialize itself.
    Bare bare;
    EXPECT_NO_THROW(bare.Dispose());
    bare.Initialize();
    EXPECT_TRUE(bare.hasSubscription());  // an empty bag is still a bag
    EXPECT_NO_THROW(bare.Dispose());
}
