/*
 * Checks the container helpers that register subscribable services and item spawners. Each test
 * builds a scope with its registrations and then resolves from it, comparing pointers to see which
 * object answers for a contract. The spawner test goes on to call the resolved functions, and
 * reads from the new items which data, parent and injected scene they received.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/di/DiException.h"
#include "framework/Core/Managers/BaseAppManager.h"
#include "framework/Extensions/QuillLifeTimeExtensions.h"
#include "support/framework/ScopeWorld.h"

using namespace kv::engine;
using namespace kv::quill::corekit;
using extensions::QuillLifeTimeExtensions;
using kv::testing::ScopeWorld;

namespace {
class IScore {
public:
    virtual ~IScore() = default;
    virtual int Score() const = 0;
};

// Names IScore as its interface and is registered without AsSelf, so the scope can resolve it by
// that contract but not by its class.
class ScoreService final : public core::managers::BaseSubscribable, public IScore {
public:
    using Interfaces = di::TypeList<IScore>;
    int Score() const override { return 3; }
};

class Manager final : public core::managers::BaseAppManager {
protected:
    tasks::Task<> InitializeGame(tasks::CancellationToken) override { co_return; }
    void OnAppReady(const core::events::AppReadyEvent&) override {}
};

struct ItemModel {
    int id = 0;
};
using ItemData = std::shared_ptr<ItemModel>;

// A pooled scene item: bound to its data, and injected when spawned through the container.
class Item final : public ComponentT<Item> {
public:
    // Stores an address that stays null unless injection takes place, which is how the test tells
    // an injected item from a plain one.
    void Construct(Scene& scene) { injectedScene = &scene; }
    // Reads the data without a null check, so the spawn with null data relies on the spawner not
    // calling this.
    void ReInitialize(const ItemData& data) { boundId = data->id; }
    void SetActive(bool active) { gameObject().SetActive(active); }
    Scene* injectedScene = nullptr;
    int boundId = -1;
};

using Spawn = extensions::SpawnFunction<Transform*, ItemData, Item>;
using ModelSpawn = extensions::ModelSpawnFunction<ItemData, Item>;

// Two services that take the same spawn function.
template <int N>
struct SpawnUser {
    // Keeps the shared pointer itself, so the test can compare which function object each service
    // was given. The number N only makes two distinct types to register.
    void Construct(const std::shared_ptr<Spawn>& spawn) { fn = spawn; }
    std::shared_ptr<Spawn> fn;
};
}  // namespace

TEST(QuillLifeTimeExtensions, RegisterSubscribableExposesInterfacesAndAsSelfAddsTheClass) {
    ScopeWorld w;
    w.Build([](di::ContainerBuilder& b, const auto&) {
        QuillLifeTimeExtensions::RegisterSubscribable<ScoreService>(b, di::Lifetime::Singleton);
        QuillLifeTimeExtensions::RegisterSubscribable<Manager>(b, di::Lifetime::Singleton).AsSelf();
    });
    EXPECT_THROW(w.Resolve<ScoreService>(), di::DiException);
    EXPECT_EQ(w.Resolve<IScore>()->Score(), 3);

    auto manager = w.Resolve<Manager>();
    // The cast turns the Manager pointer into the address of that base part, so both sides compare
    // the same subobject.
    EXPECT_EQ(w.Resolve<di::IAsyncStartable>().get(), static_cast<di::IAsyncStartable*>(manager.get()));
    // The last registration answers for the shared contracts.
    EXPECT_EQ(w.Resolve<di::IInitializable>().get(), static_cast<di::IInitializable*>(manager.get()));
    EXPECT_EQ(w.Resolve<IDisposable>().get(), static_cast<IDisposable*>(manager.get()));
}

TEST(QuillLifeTimeExtensions, ASingletonSpawnerIsOneFunctionThatMakesANewItemEachCall) {
    ScopeWorld w;
    auto& tpl = w.scene.CreateTemplate("item");
    // A position other than zero, so the check on the spawned item shows that the template's local
    // offset survives being placed under a parent.
    tpl.transform().SetLocalPosition({0, 2, 0});
    auto& item = tpl.AddComponent<Item>();
    auto& plainTpl = w.scene.CreateTemplate("plain");
    auto& plainItem = plainTpl.AddComponent<Item>();
    w.Build([&](di::ContainerBuilder& b, const auto&) {
        // Shares the scene without owning it: the pointer is built from an empty owner, so
        // releasing it never deletes the scene, which belongs to the ScopeWorld.
        b.RegisterInstance(std::shared_ptr<Scene>(std::shared_ptr<Scene>{}, &w.scene));
        // The last argument chooses injection. It is true here and false for the plain item, whose
        // injectedScene therefore stays null.
        QuillLifeTimeExtensions::RegisterObjectSpawner<Transform*, ItemData, Item>(b, item, di::Lifetime::Singleton,
                                                                                  true);
        QuillLifeTimeExtensions::RegisterObjectSpawner<ItemData, Item>(b, plainItem, di::Lifetime::Singleton, false);
        b.Register<SpawnUser<1>>(di::Lifetime::Singleton);
        b.Register<SpawnUser<2>>(di::Lifetime::Singleton);
    });
    auto one = w.Resolve<SpawnUser<1>>();
    auto two = w.Resolve<SpawnUser<2>>();
    // Both services hold the same function object because the spawner is registered as a
    // singleton.
    EXPECT_EQ(one->fn, two->fn);

    auto& parent = w.scene.CreateObject("parent");
    auto data = std::make_shared<ItemModel>(ItemModel{5});
    Item* a = (*one->fn)(&parent.transform(), data);
    Item* b = (*one->fn)(&parent.transform(), data);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->gameObject().parent(), &parent);
    EXPECT_EQ(a->transform().localPosition(), glm::vec3(0, 2, 0));
    EXPECT_EQ(a->boundId, 5);
    EXPECT_EQ(a->injectedScene, &w.scene);
    // Two calls made two children; a reused item would leave only one.
    EXPECT_EQ(parent.children().size(), 2u);

    Item* hidden = (*one->fn)(&parent.transform(), nullptr);  // no data: made, but hidden
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->gameObject().activeSelf());

    auto modelSpawn = w.Resolve<ModelSpawn>();
    Item* plain = (*modelSpawn)(data);
    ASSERT_NE(plain, nullptr);
    // This spawn function takes no parent argument, so its item ends up at the root of the scene.
    EXPECT_EQ(plain->gameObject().parent(), nullptr);
    EXPECT_EQ(plain->injectedScene, nullptr);  // not injectable
    EXPECT_EQ(plain->boundId, 5);
}
