/*
 * Checks who receives a published message, in what order, and when a subscription stops receiving.
 * Handlers append to a list of calls as they run inside Publish, so comparing the list shows the
 * order, including for handlers that throw, subscribe, dispose or publish again. The later tests
 * cover keyed brokers, disposing in groups, and the count of live subscriptions kept by shared
 * options. The final test resolves brokers from a container and keeps using them after it has been
 * disposed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/messaging/BrokerRegistration.h"
#include "engine/messaging/DisposableBag.h"
#include "engine/messaging/MessageBroker.h"

using namespace kv::engine;
using namespace kv::engine::messaging;

namespace {
using Calls = std::vector<std::string>;

// A broker of ints, what its handlers saw, and the subscriptions by name.
struct Fixture {
    MessageBroker<int> broker;
    Calls calls;
    // Handlers look their own or another subscription up here by name while they run, which lets a
    // case dispose one in the middle of a publish.
    std::map<std::string, Disposable> subs;

    // The call is recorded before the extra action runs, so a handler that throws or publishes
    // again still appears at its place. The lambda holds the fixture's address, so the fixture
    // must stay where it is while subscriptions live.
    void Sub(const std::string& name, std::function<void(int)> extra = {}) {
        subs[name] = broker.Subscribe([this, name, extra](const int& m) {
            calls.push_back(name + std::to_string(m));
            if (extra) extra(m);
        });
    }
};

// One row of the table: what to do with a fresh fixture, and the calls it must leave behind.
struct BrokerCase {
    const char* name;
    std::function<void(Fixture&)> run;
    Calls expected;
};
}  // namespace

TEST(MessageBroker, PublishIsSynchronousAndSnapshotted) {
    const std::vector<BrokerCase> cases{
        {"subscription order",
         [](Fixture& f) {
             f.Sub("a");
             f.Sub("b");
             f.Sub("c");
             f.broker.Publish(1);
         },
         {"a1", "b1", "c1"}},
        {"no subscribers", [](Fixture& f) { f.broker.Publish(1); }, {}},
        {"an exception stops later handlers and reaches the publisher",
         [](Fixture& f) {
             f.Sub("a");
             f.Sub("b", [](int m) {
                 if (m == 1) throw std::runtime_error("b");
             });
             f.Sub("c");
             // The third handler has no entry for this message, because the exception left the
             // publish before its turn.
             EXPECT_THROW(f.broker.Publish(1), std::runtime_error);
             f.broker.Publish(2);  // the broker is still whole
         },
         {"a1", "b1", "a2", "b2", "c2"}},
        {"one subscribed during a publish waits for the next",
         [](Fixture& f) {
             f.Sub("a", [&f](int m) {
                 // Only the first message subscribes; without the check, the second would put
                 // another subscription under the same name.
                 if (m == 1) f.Sub("d");
             });
             f.Sub("b");
             f.broker.Publish(1);
             f.broker.Publish(2);
         },
         {"a1", "b1", "a2", "b2", "d2"}},
        {"one disposed during a publish is skipped",
         [](Fixture& f) {
             // The second publish disposes the same subscription again, which must do no harm
             // either.
             f.Sub("a", [&f](int) { f.subs["b"]->Dispose(); });
             f.Sub("b");
             f.Sub("c");
             f.broker.Publish(1);
             f.broker.Publish(2);
         },
         {"a1", "c1", "a2", "c2"}},
        {"a handler may dispose itself",
         [](Fixture& f) {
             // The handler ends its own subscription while it is still running. The one after it
             // must get the message all the same.
             f.Sub("a", [&f](int) { f.subs["a"]->Dispose(); });
             f.Sub("b");
             f.broker.Publish(1);
             f.broker.Publish(2);
         },
         {"a1", "b1", "b2"}},
        {"nested publishes run depth first",
         [](Fixture& f) {
             f.Sub("a", [&f](int m) {
                 // The inner publish finishes before the outer one goes on, so a2 and b2 stand
                 // between a1 and b1. The check on the value keeps the nesting to one level.
                 if (m == 1) f.broker.Publish(2);
             });
             f.Sub("b");
             f.broker.Publish(1);
         },
         {"a1", "a2", "b2", "b1"}},
        {"disposing twice is harmless",
         [](Fixture& f) {
             f.Sub("a");
             f.subs["a"]->Dispose();
             f.subs["a"]->Dispose();
             f.broker.Publish(1);
         },
         {}},
    };
    for (const auto& c : cases) {
        // Each case gets its own broker, so no subscription or call carries over to the next.
        Fixture f;
        c.run(f);
        EXPECT_EQ(f.calls, c.expected) << c.name;
    }
}

TEST(MessageBroker, KeyedMessagesReachOnlyTheirKey) {
    KeyedMessageBroker<int, std::string> broker;
    Calls calls;
    auto a = broker.Subscribe(0, [&](const std::string& m) { calls.push_back("0:" + m); });
    auto b = broker.Subscribe(1, [&](const std::string& m) { calls.push_back("1:" + m); });
    auto c = broker.Subscribe(0, [&](const std::string& m) { calls.push_back("0b:" + m); });
    broker.Publish(0, "x");
    broker.Publish(1, "y");
    // A key without subscribers is no error; the message simply reaches nobody.
    broker.Publish(2, "nobody");
    // Ending one subscription leaves the other under the same key working, so only "0:z" follows.
    c->Dispose();
    broker.Publish(0, "z");
    EXPECT_EQ(calls, (Calls{"0:x", "0b:x", "1:y", "0:z"}));
}

TEST(MessageBroker, ADisposedBagReceivesNothing) {
    MessageBroker<int> broker;
    int received = 0;
    DisposableBagBuilder bag;
    AddTo(broker.Subscribe([&](const int&) { ++received; }), bag);
    bag.Add(broker.Subscribe([&](const int&) { ++received; }));
    // This one adds 100 where those in the bag add 1, so the total tells who was called: 1 + 1 +
    // 100 = 102, then only 100 more.
    auto other = broker.Subscribe([&](const int&) { received += 100; });
    auto built = bag.Build();
    broker.Publish(1);
    EXPECT_EQ(received, 102);
    built->Dispose();
    broker.Publish(1);
    EXPECT_EQ(received, 202);  // only the subscription outside the bag
    EXPECT_EQ(broker.subscriberCount(), 1u);
}

TEST(MessageBroker, SubscriptionOutlivingItsBrokerDisposesQuietly) {
    // Declared outside the block so that it outlives the broker. Its Dispose must then cope with a
    // broker that no longer exists.
    Disposable sub;
    {
        MessageBroker<int> broker;
        sub = broker.Subscribe([](const int&) {});
    }
    sub->Dispose();
}

// The options count the live subscriptions of all their brokers, keyed ones included, so a leak check
// can watch one number: disposal, double disposal and a broker going away all keep it right.
TEST(MessageBroker, OptionsCountTheLiveSubscriptionsOfTheirBrokers) {
    // Both brokers share this object, so its count is their sum: one plain and two keyed
    // subscriptions make 3.
    auto options = std::make_shared<MessageBrokerOptions>();
    MessageBroker<int> ints(options);
    KeyedMessageBroker<int, std::string> keyed(options);
    auto a = ints.Subscribe([](const int&) {});
    auto b = keyed.Subscribe(0, [](const std::string&) {});
    auto c = keyed.Subscribe(1, [](const std::string&) {});
    EXPECT_EQ(options->subscriptionCount(), 3u);
    a->Dispose();
    a->Dispose();
    EXPECT_EQ(options->subscriptionCount(), 2u);
    {
        MessageBroker<int> shortLived(options);
        auto d = shortLived.Subscribe([](const int&) {});
        auto e = shortLived.Subscribe([](const int&) {});
        e->Dispose();
        // Two from before, plus two new, minus the one just disposed. The remaining new one goes
        // with its broker at the end of the block.
        EXPECT_EQ(options->subscriptionCount(), 3u);
    }
    EXPECT_EQ(options->subscriptionCount(), 2u) << "a broker that goes takes its subscriptions along";
    c->Dispose();
    EXPECT_EQ(options->subscriptionCount(), 1u);
}

// Services subscribe outside their bags and capture themselves: once the container is disposed (and
// with it the services), a publish through a publisher someone still holds must reach none of them.
TEST(MessageBroker, TheContainersDisposeEndsEverySubscriptionOfItsBrokers) {
    di::ContainerBuilder b;
    const auto options = RegisterMessagePipe(b);
    RegisterMessageBroker<int>(b, options);
    RegisterMessageBroker<int, std::string>(b, options);
    auto c = std::make_unique<di::Container>(std::move(b));
    auto ints = c->Resolve<IPublisher<int>>();
    auto keyed = c->Resolve<IKeyedPublisher<int, std::string>>();
    Calls calls;
    // The returned handles are dropped here and below, yet both subscriptions stay alive, as the
    // count of 2 shows. Only the container's Dispose ends them.
    c->Resolve<ISubscriber<int>>()->Subscribe([&](const int& m) { calls.push_back("int" + std::to_string(m)); });
    c->Resolve<IKeyedSubscriber<int, std::string>>()->Subscribe(0, [&](const std::string& m) { calls.push_back(m); });
    ints->Publish(1);
    keyed->Publish(0, "before");
    EXPECT_EQ(options->subscriptionCount(), 2u);

    // Resolved before the container is disposed, so that a subscription can be attempted
    // afterwards.
    auto subscriber = c->Resolve<ISubscriber<int>>();
    c->Dispose();
    ints->Publish(2);
    keyed->Publish(0, "after");
    // A late subscriber is never called either.
    auto late = subscriber->Subscribe([&](const int&) { calls.push_back("late"); });
    ints->Publish(3);
    // The late subscription still returns something that can be disposed, although it was never
    // counted.
    late->Dispose();
    EXPECT_EQ(calls, (Calls{"int1", "before"}));
    EXPECT_EQ(options->subscriptionCount(), 0u);
    c.reset();
}
