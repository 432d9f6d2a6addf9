/*
 * Exercises the dependency container from registration through resolution, initialization and
 * disposal. Each test fills a ContainerBuilder, moves it into a Container and asks that for
 * objects, which receive their dependencies as arguments of Construct. Small types in the
 * anonymous namespace supply the cases: a class behind several interfaces, a dependency cycle, and
 * steps that log what happens to them. The steps share one list of strings, reached through a
 * registered Probe, so a test can compare the whole order of calls at once. That list has to
 * outlive the container, because steps write to it while being disposed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/di/DiException.h"
#include "support/LogCapture.h"

using namespace kv::engine;
using namespace kv::engine::di;

namespace {
using Calls = std::vector<std::string>;

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};
class INamed {
public:
    virtual ~INamed() = default;
    virtual std::string Name() const = 0;
};

// Two interfaces before the container's own contracts, so every cast moves the pointer.
class Service final : public INamed, public IGreeter, public IInitializable, public IDisposable {
public:
    using Interfaces = TypeList<IGreeter, INamed>;
    std::string Greet() const override { return "hi"; }
    std::string Name() const override { return "service"; }
    void Initialize() override { ++initialized; }
    void Dispose() override { ++disposed; }
    int initialized = 0;
    int disposed = 0;
};

// Declared ahead because CycleA names CycleB before its definition; a shared_ptr parameter accepts
// the incomplete type. One side of the cycle asks for a shared_ptr and the other for a reference,
// so both parameter forms take part in it.
struct CycleB;
struct CycleA {
    void Construct(std::shared_ptr<CycleB>) {}
};
struct CycleB {
    void Construct(CycleA&) {}
};
struct Missing {};
struct NeedsMissing {
    void Construct(Missing&) {}
};
struct Plain {
    int value = 7;
};

// Records its Initialize and Dispose under a name; the name arrives through the container.
struct Probe {
    // Not owned: the list belongs to the test, which declares it before the container so that it
    // is destroyed later.
    Calls* calls = nullptr;
};
// Each N makes a distinct type, so several steps can be registered side by side and told apart in
// the list by their number.
template <int N>
struct Step final : IInitializable, IDisposable {
    void Construct(Probe& probe) { calls = probe.calls; }
    void Initialize() override {
        calls->push_back("init" + std::to_string(N));
        // Thrown after the entry is written, so "init2" appears in the list even though the step
        // fails.
        if (N == 2) throw std::runtime_error("step 2 broke");
    }
    void Dispose() override { calls->push_back("dispose" + std::to_string(N)); }
    Calls* calls = nullptr;
};
// Nothing keeps a transient alive but the Initialize pass itself.
struct TransientStep final : IInitializable {
    void Construct(Probe& probe) { calls = probe.calls; }
    void Initialize() override { calls->push_back("init-transient"); }
    Calls* calls = nullptr;
};
// Made after Step<1>, because it needs it; so it must be disposed before it.
struct DependsOnStep1 final : IDisposable {
    // depName records whether the pointer was set while Construct ran, which lets the test check
    // the argument afterwards without keeping the dependency itself.
    void Construct(const std::shared_ptr<Step<1>>& dep, Probe& probe) {
        calls = probe.calls;
        depName = dep ? "step1" : "";
    }
    void Dispose() override { calls->push_back("dispose-dependent"); }
    Calls* calls = nullptr;
    std::string depName;
};
}  // namespace

TEST(Container, OneObjectUnderItselfAndEveryInterface) {
    ContainerBuilder b;
    b.Register<Service>(Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
    Container c(std::move(b));
    auto self = c.Resolve<Service>();
    // The cast gives the address of the interface part inside the same object, so equality shows
    // that no second Service was made and that the pointer was adjusted correctly.
    EXPECT_EQ(c.Resolve<IGreeter>().get(), static_cast<IGreeter*>(self.get()));
    EXPECT_EQ(c.Resolve<INamed>().get(), static_cast<INamed*>(self.get()));
    EXPECT_EQ(c.Resolve<IInitializable>().get(), static_cast<IInitializable*>(self.get()));
    EXPECT_EQ(c.Resolve<IDisposable>().get(), static_cast<IDisposable*>(self.get()));
    EXPECT_EQ(c.Resolve<IGreeter>()->Greet(), "hi");
    EXPECT_EQ(c.Resolve<INamed>()->Name(), "service");
}

TEST(Container, InterfacesAloneDoNotMakeTheClassResolvable) {
    ContainerBuilder b;
    b.Register<Service>(Lifetime::Singleton).AsImplementedInterfaces();
    Container c(std::move(b));
    EXPECT_TRUE(c.Resolve<IGreeter>());
    EXPECT_FALSE(c.IsRegistered<Service>());
    EXPECT_THROW(c.Resolve<Service>(), DiException);
}

TEST(Container, UnregisteredTypesAndCyclesAreErrors) {
    ContainerBuilder b;
    b.Register<CycleA>(Lifetime::Singleton);
    b.Register<CycleB>(Lifetime::Singleton);
    b.Register<NeedsMissing>(Lifetime::Transient);
    b.Register<Plain>(Lifetime::Singleton);
    // Building the container with a cycle and an unmet dependency is expected to succeed; the
    // errors come from the Resolve calls below.
    Container c(std::move(b));
    EXPECT_THROW(c.Resolve<Missing>(), DiException);
    EXPECT_THROW(c.Resolve<NeedsMissing>(), DiException);
    try {
        c.Resolve<CycleA>();
        ADD_FAILURE() << "a cycle must not resolve";
    } catch (const DiException& e) {
        EXPECT_NE(std::string(e.what()).find("circular"), std::string::npos) << e.what();
    }
    EXPECT_THROW(c.Resolve<CycleB>(), DiException);  // the failed attempt left nothing half-resolved
    EXPECT_EQ(c.Resolve<Plain>()->value, 7);
}

TEST(Container, LifetimesDecideWhoShares) {
    ContainerBuilder pb;
    pb.Register<Plain>(Lifetime::Singleton);
    pb.Register<Probe>(Lifetime::Scoped);
    pb.Register<Missing>(Lifetime::Transient);
    Container parent(std::move(pb));
    // The child registers nothing itself, so whatever it resolves comes from the parent's
    // registrations.
    Container child(ContainerBuilder{}, &parent);

    EXPECT_EQ(parent.Resolve<Plain>(), child.Resolve<Plain>());
    EXPECT_EQ(parent.Resolve<Probe>(), parent.Resolve<Probe>());
    EXPECT_NE(parent.Resolve<Probe>(), child.Resolve<Probe>());  // one per scope
    EXPECT_EQ(child.Resolve<Probe>(), child.Resolve<Probe>());
    // Both results stay alive until the comparison ends, so two separate objects cannot happen to
    // share an address.
    EXPECT_NE(parent.Resolve<Missing>(), parent.Resolve<Missing>());
}

TEST(Container, FactoryRunsOncePerLifetime) {
    int singletonCalls = 0, transientCalls = 0;
    using Fn = std::function<int()>;
    using Fn2 = std::function<int(int)>;
    ContainerBuilder b;
    b.RegisterFactory<Fn>(
        [&](IObjectResolver&) {
            ++singletonCalls;
            return Fn([] { return 5; });
        },
        Lifetime::Singleton);
    b.RegisterFactory<Fn2>(
        [&](IObjectResolver&) {
            ++transientCalls;
            return Fn2([](int x) { return x * 2; });
        },
        Lifetime::Transient);
    Container c(std::move(b));
    // Compares the shared pointers, not the functions they hold: both calls must return the same
    // stored Fn.
    EXPECT_EQ(c.Resolve<Fn>(), c.Resolve<Fn>());
    EXPECT_EQ((*c.Resolve<Fn>())(), 5);
    EXPECT_EQ(singletonCalls, 1);
    EXPECT_EQ((*c.Resolve<Fn2>())(4), 8);
    // The second resolve of Fn2 runs its factory again, which brings transientCalls to 2.
    c.Resolve<Fn2>();
    EXPECT_EQ(transientCalls, 2);
}

TEST(Container, InitializeRunsInRegistrationOrderAndSurvivesAFailure) {
    kv::testing::LogCapture log;
    Calls calls;
    ContainerBuilder b;
    b.RegisterInstance(std::make_shared<Probe>(Probe{&calls}));
    b.Register<Step<3>>(Lifetime::Singleton).AsImplementedInterfaces();
    b.Register<Step<1>>(Lifetime::Singleton).AsImplementedInterfaces();
    b.Register<Step<2>>(Lifetime::Singleton).AsImplementedInterfaces();
    b.Register<TransientStep>(Lifetime::Transient).AsImplementedInterfaces();
    b.Register<Step<4>>(Lifetime::Scoped).AsImplementedInterfaces();
    Container c(std::move(b));
    c.Initialize();
    c.Initialize();  // once only
    // Steps are registered as 3, 1, 2 so that registration order differs from numeric order. The
    // entries after "init2" show that the pass goes on past the exception, whose message ends up
    // in the log.
    EXPECT_EQ(calls, (Calls{"init3", "init1", "init2", "init-transient", "init4"}));
    EXPECT_TRUE(log.Contains("step 2 broke"));
}

TEST(Container, DisposeCancelsTheScopeTokenThenDisposesNewestFirst) {
    Calls calls;
    ContainerBuilder b;
    b.RegisterInstance(std::make_shared<Probe>(Probe{&calls}));
    // Registered before the Step<1> it depends on, so creation order and registration order
    // differ. Resolving it creates Step<1> first, then itself, and Step<3> follows later.
    // Reversed, that gives dispose3, dispose-dependent, dispose1; reversing the registrations
    // would put dispose1 before its dependent.
    b.Register<DependsOnStep1>(Lifetime::Singleton);
    b.Register<Step<1>>(Lifetime::Singleton);
    b.Register<Step<3>>(Lifetime::Singleton);
    auto c = std::make_unique<Container>(std::move(b));
    EXPECT_EQ(c->Resolve<DependsOnStep1>()->depName, "step1");  // const shared_ptr& arguments stay valid
    c->Resolve<Step<3>>();
    auto token = c->scopeToken();
    token.Register([&] { calls.push_back("cancelled"); });
    EXPECT_FALSE(token.IsCancellationRequested());

    c->Dispose();
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(calls, (Calls{"cancelled", "dispose3", "dispose-dependent", "dispose1"}));
    c->Dispose();
    c.reset();
    // Still the cancellation and three disposals: neither the second Dispose nor the destructor
    // repeats them.
    EXPECT_EQ(calls.size(), 4u);
}

TEST(Container, ResolvingAfterDisposeIsAnError) {
    ContainerBuilder b;
    b.Register<Plain>(Lifetime::Singleton);
    Container c(std::move(b));
    // Plain has not been resolved before this point, so the error does not depend on an instance
    // having existed.
    c.Dispose();
    EXPECT_THROW(c.Resolve<Plain>(), DiException);
}
