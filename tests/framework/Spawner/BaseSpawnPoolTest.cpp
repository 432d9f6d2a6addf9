/*
 * Exercises a spawn pool in two forms, one whose spawn function takes a parent and a model, and
 * one whose function takes the model alone. The pool lists what the spawn function returns, and
 * GetItem shows a listed item that is hidden and binds the model to it. An item is free when its
 * game object is inactive, so hiding it is enough to give it back. Where objects are destroyed,
 * the tests step a scene frame before they look at the result.
 */
#include "framework/Spawner/BaseSpawnPool.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "framework/Spawner/ISpawnItem.h"
#include "framework/Spawner/ISpawnItemModel.h"
#include "framework/Spawner/ObjectSpawnService.h"
#include "support/LogCapture.h"

using namespace kv::engine;
using namespace kv::quill::corekit::spawner;

namespace {
struct Model : ISpawnItemModel {
    explicit Model(int i = 0) : id(i) {}
    int id;
};
using ModelPtr = std::shared_ptr<Model>;

// Counts the calls made on the item. A change made straight on the game object leaves
// setActiveCalls as it was, which is how the tests tell the two ways of hiding apart.
class FakeItem : public ComponentT<FakeItem>, public ISpawnItem<ModelPtr> {
public:
    ModelPtr ItemModel() const override { return model; }
    void SetItemModel(ModelPtr m) override { model = std::move(m); }
    void SetActive(bool active) override {
        ++setActiveCalls;
        gameObject().SetActive(active);
    }
    void ReInitialize(ModelPtr m) override {
        model = std::move(m);
        ++reinitCalls;
    }
    void Dispose() override {}

    ModelPtr model;
    int reinitCalls = 0;
    int setActiveCalls = 0;
};

using Pool = BaseSpawnPool<Transform*, ModelPtr, FakeItem>;
using ModelPool = BaseSpawnPool<ModelPtr, FakeItem>;

struct PoolFixture : ::testing::Test {
    Scene scene;
    ObjectSpawnService spawner;
    // Members are initialised in declaration order, so the scene has to stay above target and tpl,
    // whose initialisers create objects in it.
    GameObject& target = scene.CreateObject("target");
    FakeItem& tpl = scene.CreateTemplate("item").AddComponent<FakeItem>();

    Pool::SpawnFunc Spawn() {
        // The function holds the fixture's this pointer and must not outlive it. The pools that
        // store it are locals of the test bodies, so they are gone before the fixture is.
        return [this](Transform* parent, ModelPtr m) { return spawner.Spawn(tpl, m, parent, false); };
    }
    static ModelPtr M(int id) { return std::make_shared<Model>(id); }
};
}  // namespace

TEST_F(PoolFixture, PrewarmsHiddenItemsAndHandsThemOutInListOrder) {
    Pool pool(Spawn(), 3, &target.transform(), false);
    ASSERT_EQ(pool.items().size(), 3u);
    for (auto& h : pool.items()) {
        EXPECT_FALSE(h->gameObject().activeSelf());
        EXPECT_EQ(h->gameObject().parent(), &target);
    }
    for (int i = 0; i < 3; ++i) {
        FakeItem* item = pool.GetItem(M(i));
        ASSERT_EQ(item, pool.items()[static_cast<size_t>(i)].get());
        EXPECT_TRUE(item->gameObject().activeSelf());
        EXPECT_EQ(item->model->id, i);
    }
    EXPECT_EQ(pool.GetItem(M(9)), nullptr);  // full and may not grow
    EXPECT_EQ(pool.items().size(), 3u);
}

TEST_F(PoolFixture, GrowingPoolBindsANewItemTwice) {
    Pool pool(Spawn(), 1, &target.transform(), true);
    pool.GetItem(M(1));
    // The first call took the only prewarmed item and left it active, so this call has to spawn.
    FakeItem* grown = pool.GetItem(M(2));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(pool.items().size(), 2u);
    EXPECT_EQ(grown->reinitCalls, 2);  // once by the spawn, once by the pool
    EXPECT_EQ(grown->model->id, 2);
}

TEST_F(PoolFixture, ReusesTheEarliestHiddenItem) {
    Pool pool(Spawn(), 3, &target.transform(), false);
    pool.GetItem(M(0));
    FakeItem* second = pool.GetItem(M(1));
    pool.GetItem(M(2));
    // With the other two still active this is the only hidden item, so the next GetItem must
    // return it and bind model 7 over model 1.
    second->SetActive(false);
    EXPECT_EQ(pool.GetItem(M(7)), second);
    EXPECT_EQ(second->model->id, 7);
}

TEST_F(PoolFixture, SizeZero) {
    Pool fixed(Spawn(), 0, &target.transform(), false);
    EXPECT_EQ(fixed.GetItem(M(1)), nullptr);
    Pool growing(Spawn(), 0, &target.transform(), true);
    // Nothing is prewarmed, and the first item is still active at the second call, so each call
    // spawns: the list goes from 0 to 1 to 2.
    EXPECT_NE(growing.GetItem(M(1)), nullptr);
    EXPECT_NE(growing.GetItem(M(2)), nullptr);
    EXPECT_EQ(growing.items().size(), 2u);
}

TEST_F(PoolFixture, HideAllFreesWithoutCallingTheItems) {
    Pool pool(Spawn(), 2, &target.transform(), false);
    FakeItem* a = pool.GetItem(M(0));
    FakeItem* b = pool.GetItem(M(1));
    // Read after GetItem, so that a later difference could only come from HideAllObjects.
    const int aCalls = a->setActiveCalls, bCalls = b->setActiveCalls;
    pool.HideAllObjects();
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(a->setActiveCalls, aCalls);
    EXPECT_EQ(b->setActiveCalls, bCalls);
    // Both items are free again, and a comes first in the list.
    EXPECT_EQ(pool.GetItem(M(5)), a);
}

TEST_F(PoolFixture, DisposeDestroysOnceAndTheCapCountsListedItems) {
    // The lines are diagnostics: switched on here, whatever an earlier test left the switch at.
    kv::testing::LogCapture log(true);
    {
        Pool pool(Spawn(), 2, &target.transform(), false);
        // Copied out before Dispose empties the list. A handle turns false once its item is
        // destroyed, where a raw pointer would dangle.
        std::vector<Handle<FakeItem>> made(pool.items().begin(), pool.items().end());
        pool.Dispose();
        pool.Dispose();
        scene.FrameSeconds(0.016);
        for (auto& h : made) EXPECT_FALSE(h);
        EXPECT_EQ(target.children().size(), 0u);
        // Emptied by the dispose: it makes up to two items again.
        EXPECT_NE(pool.GetItem(M(1)), nullptr);
        EXPECT_NE(pool.GetItem(M(2)), nullptr);
        EXPECT_EQ(pool.GetItem(M(3)), nullptr);
    }
    const auto& logged = log.lines();
    // Dispose ran twice but logs its line once. std::count compares whole lines, so this text is
    // not counted again below, although it ends in the same words. The second line comes from the
    // pool's destructor at the end of the inner block, so the counting has to stay after that
    // block.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "Not in the destructor"), 1);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "in the destructor"), 1);
    EXPECT_EQ(target.children().size(), 2u);  // the destructor leaves the scene alone
}

TEST_F(PoolFixture, ItemsDestroyedElsewhereAreSkippedAndStayListed) {
    Pool pool(Spawn(), 2, &target.transform(), false);
    // Destroyed without telling the pool: index 0 now holds a dead handle and index 1 the only
    // live item. Hiding and GetItem have to step over the dead one.
    scene.Destroy(pool.items()[0]->gameObject());
    scene.FrameSeconds(0.016);
    pool.HideAllObjects();
    FakeItem* got = pool.GetItem(M(1));
    EXPECT_EQ(got, pool.items()[1].get());
    pool.RemoveAllObjects();
    // Of the two entries only one has gone, as the item destroyed elsewhere stays listed.
    EXPECT_EQ(pool.items().size(), 1u);
}

TEST_F(PoolFixture, SpawnKeepsTheTemplatesActiveStateOrHidesWithoutAModel) {
    FakeItem* bound = spawner.Spawn(tpl, M(3), &target.transform(), false);
    EXPECT_TRUE(bound->gameObject().activeSelf());
    EXPECT_EQ(bound->reinitCalls, 1);
    FakeItem* hidden = spawner.Spawn(tpl, ModelPtr{}, &target.transform(), false);
    EXPECT_FALSE(hidden->gameObject().activeSelf());
    // The spawner hides the item through the item's own SetActive, which the counter sees, unlike
    // the pool's HideAllObjects.
    EXPECT_EQ(hidden->setActiveCalls, 1);
    EXPECT_NE(bound, hidden);
}

TEST_F(PoolFixture, ASpawnFunctionThatMakesNothingIsAnError) {
    Pool::SpawnFunc none = [](Transform*, ModelPtr) -> FakeItem* { return nullptr; };
    // Size 1 makes the constructor spawn, so the constructor throws. Size 0 below puts the first
    // spawn off until GetItem, and the error comes from there.
    EXPECT_THROW(Pool(none, 1, &target.transform(), false), std::runtime_error);
    Pool pool(none, 0, &target.transform(), true);
    EXPECT_THROW(pool.GetItem(M(1)), std::runtime_error);
}

// The form without a pool target: items come at the scene's top, the spawn function never sees the data,
// and a grown item is bound once, by the pool.
TEST_F(PoolFixture, TheModelOnlyFormSpawnsWithoutDataAndBindsAGrownItemOnce) {
    std::vector<bool> spawnedWithData;
    ModelPool::SpawnFunc spawn = [&](ModelPtr m) {
        // Notes for each spawn whether the pool passed a model.
        spawnedWithData.push_back(m != nullptr);
        return spawner.Spawn(tpl, m, false);
    };
    ModelPool pool(spawn, 1, true);
    ASSERT_EQ(pool.items().size(), 1u);
    EXPECT_EQ(pool.items()[0]->gameObject().parent(), nullptr);
    EXPECT_FALSE(pool.items()[0]->gameObject().activeSelf());
    EXPECT_EQ(pool.GetItem(M(1)), pool.items()[0].get());
    FakeItem* grown = pool.GetItem(M(2));
    ASSERT_NE(grown, nullptr);
    EXPECT_TRUE(grown->gameObject().activeSelf());
    EXPECT_EQ(grown->model->id, 2);
    EXPECT_EQ(grown->reinitCalls, 1);
    // One entry for the prewarmed item and one for the grown one, both without data. The check has
    // to come before the next pool is made, because that pool uses the same function and would add
    // a third entry.
    EXPECT_EQ(spawnedWithData, (std::vector<bool>{false, false}));

    ModelPool fixed(spawn, 1, false);
    fixed.GetItem(M(1));
    EXPECT_EQ(fixed.GetItem(M(2)), nullptr);
    std::vector<Handle<FakeItem>> made(pool.items().begin(), pool.items().end());
    pool.Dispose();
    scene.FrameSeconds(0.016);
    for (auto& h : made) EXPECT_FALSE(h);
}
