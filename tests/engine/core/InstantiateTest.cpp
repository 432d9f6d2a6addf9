#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace kv::engine;

namespace {
// Points at things inside and outside its template.
class Linker final : public ComponentT<Linker> {
public:
    Handle<GameObject> child;
    Handle<Transform> childTransform;
    Handle<Linker> self;
    Handle<GameObject> outside;
    std::vector<Handle<GameObject>> list;
    int awakeCount = 0;

protected:
    void Awake() override { ++awakeCount; }
};

// Something a component can be pointed at by, that is no scene object itself.
class IPing {
public:
    virtual ~IPing() = default;
};
class Pinger : public ComponentT<Pinger>, public IPing {};
// Says nothing of how to copy itself, so a copy of it is a plain Pinger.
class LoudPinger final : public Pinger {};

class Refs final : public ComponentT<Refs> {
public:
    Handle<IPing> ping;
    Handle<Pinger> pinger;
    Handle<LoudPinger> loud;
};
}  // namespace

TEST(Instantiate, KeepsLocalPlacementAndActiveFlag) {
    Scene scene;
    auto& tpl = scene.CreateTemplate("tpl");
    tpl.transform().SetLocalPosition({1, 2, 3});
    tpl.transform().SetLocalScale({2, 2, 2});
    tpl.transform().SetLocalEulerAngles({0, 90, 0});
    auto& off = scene.CreateObject("off", &tpl);
    off.SetActive(false);
    off.transform().SetLocalPosition({0, 1, 0});

    auto& parent = scene.CreateObject("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    auto& copy = scene.Instantiate(tpl, &parent);

    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copy.transform().localScale(), glm::vec3(2, 2, 2));
    EXPECT_EQ(copy.transform().localRotation(), tpl.transform().localRotation());
    EXPECT_EQ(copy.transform().position(), glm::vec3(11, 2, 3));
    EXPECT_TRUE(copy.activeInHierarchy());  // the template holder is inactive, the copy is not
    ASSERT_EQ(copy.children().size(), 1u);
    EXPECT_FALSE(copy.children()[0]->activeSelf());
    EXPECT_EQ(copy.children()[0]->transform().localPosition(), glm::vec3(0, 1, 0));

    tpl.SetActive(false);
    EXPECT_FALSE(scene.Instantiate(tpl, nullptr).activeSelf());
}

TEST(Instantiate, RemapsHandlesInsideTheTemplateToTheCopy) {
    Scene scene;
    auto& outside = scene.CreateObject("outside");
    auto& tpl = scene.CreateTemplate("tpl");
    auto& child = scene.CreateObject("child", &tpl);
    auto& link = tpl.AddComponent<Linker>();
    link.child = child;
    link.childTransform = child.transform();
    link.self = link;
    link.outside = outside;
    link.list = {Handle<GameObject>(child), Handle<GameObject>(outside)};
    EXPECT_EQ(link.awakeCount, 0);  // templates do not run

    auto& copy = scene.Instantiate(tpl, nullptr);
    auto* cl = copy.GetComponent<Linker>();
    ASSERT_NE(cl, nullptr);
    ASSERT_EQ(copy.children().size(), 1u);
    GameObject* copiedChild = copy.children()[0].get();
    EXPECT_EQ(cl->child.get(), copiedChild);
    EXPECT_EQ(cl->childTransform.get(), &copiedChild->transform());
    EXPECT_EQ(cl->self.get(), cl);
    EXPECT_EQ(cl->outside.get(), &outside);  // outside the template: unchanged
    ASSERT_EQ(cl->list.size(), 2u);
    EXPECT_EQ(cl->list[0].get(), copiedChild);
    EXPECT_EQ(cl->list[1].get(), &outside);
    EXPECT_EQ(cl->awakeCount, 1);

    // The template itself still points at its own parts.
    EXPECT_EQ(link.child.get(), &child);
    EXPECT_EQ(link.self.get(), &link);
}

TEST(Instantiate, FailureBeforeActivationLeavesNoHalfMadeCopy) {
    Scene scene;
    auto& tpl = scene.CreateTemplate("tpl");
    auto& parent = scene.CreateObject("parent");
    EXPECT_THROW(scene.Instantiate(tpl, &parent, [](GameObject&) { throw std::runtime_error("no"); }),
                 std::runtime_error);
    EXPECT_TRUE(parent.children().empty());  // gone at once: nothing of it ever ran
}

// A handle reaches the copy through whichever part of the target it names, and one naming a part the copy
// lacks keeps its old target rather than a wrong one.
TEST(Instantiate, RemapsHandlesThroughInterfacesAndCopiesMadeAsTheirBase) {
    Scene scene;
    auto& tpl = scene.CreateTemplate("tpl");
    auto& part = scene.CreateObject("part", &tpl);
    auto& loud = part.AddComponent<LoudPinger>();
    auto& refs = tpl.AddComponent<Refs>();
    refs.ping = Handle<IPing>(static_cast<IPing*>(&loud));
    refs.pinger = loud;
    refs.loud = loud;

    auto& copy = scene.Instantiate(tpl, nullptr);
    auto* copied = copy.children()[0]->GetComponent<Pinger>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(dynamic_cast<LoudPinger*>(copied), nullptr);
    const auto* r = copy.GetComponent<Refs>();
    EXPECT_EQ(r->ping.get(), static_cast<IPing*>(copied));
    EXPECT_EQ(r->pinger.get(), copied);
    EXPECT_EQ(r->loud.get(), &loud);
}
