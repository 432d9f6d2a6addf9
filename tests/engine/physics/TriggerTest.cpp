#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TriggerRecorder.h"

using namespace kv::engine;
using namespace kv::engine::physics;

namespace {

using Log = kv::testing::TriggerLog;
using Recorder = kv::testing::TriggerRecorder;

// The crosshair's hover rule in miniature: the last collider reported in a step wins.
class Hover final : public ComponentT<Hover>, public ITriggerHandler {
public:
    void OnTriggerStay(Collider& other) override { current = other.gameObject().name(); }
    std::string current;
};

// Destroys whatever enters it, as the falling-piece catcher does.
class Destroyer final : public ComponentT<Destroyer>, public ITriggerHandler {
public:
    void OnTriggerEnter(Collider& other) override { scene().Destroy(other.gameObject()); }
};

// On the first report it hears, gives each of the objects a recorder.
class Recruiter final : public ComponentT<Recruiter>, public ITriggerHandler {
public:
    std::vector<GameObject*> recruits;
    Log* log = nullptr;
    void OnTriggerStay(Collider&) override {
        for (GameObject* g : std::exchange(recruits, {})) g->AddComponent<Recorder>(log);
    }
};

class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override { InstallRuntimeSystems(scene); }

    SphereCollider& Sphere(const std::string& name, glm::vec3 at, float radius, bool trigger) {
        auto& go = scene.CreateObject(name);
        go.transform().SetPosition(at);
        auto& c = go.AddComponent<SphereCollider>();
        c.SetRadius(radius);
        c.SetTrigger(trigger);
        return c;
    }
    void Step() { scene.FrameSeconds(0.02); }
    PhysicsWorld& world() { return *scene.GetSystem<PhysicsWorld>(); }

    Scene scene;
    Log log;
};

TEST_F(TriggerTest, OverlapsAreReportedFarthestFirstSoTheNearestComesLast) {
    auto& cross = Sphere("cross", {0, 0, 0}, 0.5f, true);
    cross.gameObject().AddComponent<Recorder>(&log);
    auto& hover = cross.gameObject().AddComponent<Hover>();
    // Created in an order that differs from the distance order; farL and farR tie on distance.
    Sphere("farL", {-0.7f, 0, 0}, 0.5f, true);
    Sphere("near", {0.3f, 0, 0}, 0.5f, true);
    Sphere("farR", {0.7f, 0, 0}, 0.5f, true);

    Step();
    EXPECT_EQ(log, (Log{"cross enter farL", "cross stay farL", "cross enter farR", "cross stay farR",
                        "cross enter near", "cross stay near"}));
    EXPECT_EQ(hover.current, "near");

    log.clear();
    Step();
    EXPECT_EQ(log, (Log{"cross stay farL", "cross stay farR", "cross stay near"}));

    // Moving the crosshair changes who is nearest, and so who wins the hover.
    cross.transform().SetPosition({0.6f, 0, 0});
    log.clear();
    Step();
    EXPECT_EQ(log, (Log{"cross exit farL", "cross stay near", "cross stay farR"}));
    EXPECT_EQ(hover.current, "farR");
}

// Asked between steps, right after a move, the world answers with what the next step will report, in its
// order, and reports nothing itself.
TEST_F(TriggerTest, OverlapsOfAnswersNowInTheOrderAStepReports) {
    auto& cross = Sphere("cross", {0, 0, 0}, 0.5f, true);
    cross.gameObject().AddComponent<Recorder>(&log);
    cross.gameObject().AddComponent<BoxCollider>();  // its own object's colliders never count
    Sphere("farL", {-0.6f, 0, 0}, 0.5f, true);
    Sphere("near", {0.3f, 0, 0}, 0.5f, false);
    Sphere("farR", {0.7f, 0, 0}, 0.5f, true);
    Sphere("away", {5, 0, 0}, 0.5f, false);
    const auto names = [&](const Collider& c) {
        std::vector<std::string> out;
        for (const auto& h : world().OverlapsOf(c)) out.push_back(h->gameObject().name());
        return out;
    };
    EXPECT_EQ(names(cross), (std::vector<std::string>{"farR", "farL", "near"}));
    EXPECT_TRUE(log.empty());

    cross.transform().SetPosition({4.6f, 0, 0});
    EXPECT_EQ(names(cross), (std::vector<std::string>{"away"})) << "where it stands now, before any step";
    Step();
    EXPECT_EQ(log, (Log{"cross enter away", "cross stay away"}));

    // A solid collider hears only triggers, as in a step.
    auto& near = *scene.Find("near")->GetComponent<SphereCollider>();
    EXPECT_EQ(names(near), (std::vector<std::string>{"farL", "farR"}));
}

TEST_F(TriggerTest, EnterOnceStayEveryStepExitOnceOnBothSides) {
    auto& zone = Sphere("zone", {0, 0, 0}, 1.0f, true);
    zone.gameObject().AddComponent<Recorder>(&log);
    auto& ball = Sphere("ball", {5, 0, 0}, 0.5f, false);
    ball.gameObject().AddComponent<Recorder>(&log);

    Step();
    EXPECT_TRUE(log.empty());

    ball.transform().SetPosition({1.2f, 0, 0});
    Step();
    Step();
    EXPECT_EQ(log, (Log{"zone enter ball", "ball enter zone", "zone stay ball", "ball stay zone", "zone stay ball",
                        "ball stay zone"}));

    log.clear();
    ball.transform().SetPosition({3, 0, 0});
    Step();
    Step();
    EXPECT_EQ(log, (Log{"zone exit ball", "ball exit zone"}));
}

TEST_F(TriggerTest, TwoTriggersEachHearTheOtherOncePerStep) {
    Sphere("a", {0, 0, 0}, 1.0f, true).gameObject().AddComponent<Recorder>(&log);
    Sphere("b", {1, 0, 0}, 1.0f, true).gameObject().AddComponent<Recorder>(&log);
    Step();
    EXPECT_EQ(log, (Log{"a enter b", "a stay b", "b enter a", "b stay a"}));
}

TEST_F(TriggerTest, SolidsDoNotReportToEachOtherNorCollidersOnOneObject) {
    Sphere("a", {0, 0, 0}, 1.0f, false).gameObject().AddComponent<Recorder>(&log);
    Sphere("b", {0.5f, 0, 0}, 1.0f, false).gameObject().AddComponent<Recorder>(&log);
    auto& self = Sphere("self", {10, 0, 0}, 1.0f, true);
    self.gameObject().AddComponent<BoxCollider>();
    self.gameObject().AddComponent<Recorder>(&log);
    Step();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world().overlapCount(), 0u);
}

TEST_F(TriggerTest, SwitchedOffColliderExitsAndOnlyEnabledHandlersHear) {
    auto& zone = Sphere("zone", {0, 0, 0}, 1.0f, true);
    auto& quiet = zone.gameObject().AddComponent<Recorder>(&log);
    quiet.SetEnabled(false);
    auto& ball = Sphere("ball", {0.5f, 0, 0}, 0.5f, false);
    ball.gameObject().AddComponent<Recorder>(&log);

    Step();
    EXPECT_EQ(log, (Log{"ball enter zone", "ball stay zone"}));

    log.clear();
    zone.SetEnabled(false);
    Step();
    EXPECT_EQ(log, (Log{"ball exit zone"}));

    log.clear();
    zone.SetEnabled(true);
    Step();
    EXPECT_EQ(log, (Log{"ball enter zone", "ball stay zone"}));
}

TEST_F(TriggerTest, DestroyedCollidersMidOverlapEndQuietly) {
    auto& zone = Sphere("zone", {0, 0, 0}, 1.0f, true);
    zone.gameObject().AddComponent<Recorder>(&log);
    auto& a = Sphere("a", {0.5f, 0, 0}, 0.5f, false);
    Sphere("b", {-0.5f, 0, 0}, 0.5f, false);
    Step();
    EXPECT_EQ(world().overlapCount(), 2u);

    // Gone between steps: the pair is dropped without a report naming a dead collider.
    scene.Destroy(a.gameObject());
    log.clear();
    Step();
    Step();
    EXPECT_EQ(log, (Log{"zone stay b", "zone stay b"}));
    EXPECT_EQ(world().overlapCount(), 1u);
    EXPECT_EQ(world().colliderCount(), 2u);

    // Destroyed inside its own handler, with another collider still to be reported.
    log.clear();
    zone.gameObject().AddComponent<Destroyer>();
    Sphere("c", {0, 0.5f, 0}, 0.5f, false);
    Step();
    Step();
    EXPECT_EQ(world().colliderCount(), 2u);
    EXPECT_EQ(scene.Find("c"), nullptr);

    // The trigger itself destroyed while reporting.
    class SelfDestroy final : public ComponentT<SelfDestroy>, public ITriggerHandler {
    public:
        void OnTriggerStay(Collider&) override { scene().Destroy(gameObject()); }
    };
    zone.gameObject().AddComponent<SelfDestroy>();
    Step();
    Step();
    EXPECT_EQ(scene.Find("zone"), nullptr);
    EXPECT_EQ(world().overlapCount(), 0u);
}

TEST_F(TriggerTest, FallingBodyIsCaughtByTheTriggerBelowOnce) {
    auto& catcher = scene.CreateObject("catcher");
    catcher.transform().SetPosition({0, -5, 0});
    auto& box = catcher.AddComponent<BoxCollider>();
    box.SetSize({20, 1, 20});
    box.SetTrigger(true);
    catcher.AddComponent<Recorder>(&log);
    catcher.AddComponent<Destroyer>();

    auto& piece = Sphere("piece", {0, 0, 0}, 0.5f, false);
    Handle<GameObject> pieceHandle(piece.gameObject());
    piece.gameObject().AddComponent<Rigidbody>();  // added at run time
    for (int i = 0; i < 100 && pieceHandle; ++i) Step();

    EXPECT_FALSE(pieceHandle);
    // The stay after the enter is skipped: the piece is already on its way out.
    EXPECT_EQ(log, (Log{"catcher enter piece"}));
    EXPECT_EQ(world().bodyCount(), 0u);
}

TEST_F(TriggerTest, InstantiatedCopiesJoinTheWorld) {
    auto& tpl = scene.CreateTemplate("slot");
    tpl.AddComponent<SphereCollider>().SetTrigger(true);
    EXPECT_EQ(world().colliderCount(), 0u);
    auto& copy = scene.Instantiate(tpl, nullptr);
    auto& zone = Sphere("zone", {0, 0, 0}, 1.0f, true);
    zone.gameObject().AddComponent<Recorder>(&log);
    Step();
    EXPECT_EQ(world().colliderCount(), 2u);
    EXPECT_EQ(log, (Log{"zone enter slot", "zone stay slot"}));
    scene.Destroy(copy);
    Step();
    EXPECT_EQ(world().colliderCount(), 1u);
}

}  // namespace

// Whether an object listens is settled the first time a step needs to know. A handler that gives two solid
// objects a recorder mid-step: the one the step already looked at hears nothing more in it, the other
// hears the rest of the step, from every trigger still to report.
TEST_F(TriggerTest, AListenerAddedMidStepHearsWhatTheStepHasNotYetLookedAt) {
    Sphere("t0", {-1, 0, 0}, 0.7f, true);  // reaches c only
    auto& recruiter = Sphere("t", {0, 0, 0}, 1.0f, true).gameObject().AddComponent<Recruiter>();
    Sphere("t2", {0, 0, 0}, 1.0f, true);
    auto& c = Sphere("c", {-0.5f, 0, 0}, 0.1f, false);
    auto& d = Sphere("d", {0.5f, 0, 0}, 0.1f, false);
    recruiter.recruits = {&c.gameObject(), &d.gameObject()};
    recruiter.log = &log;
    Step();
    EXPECT_EQ(log, (Log{"d enter t", "d stay t", "d enter t2", "d stay t2"}));
    log.clear();
    Step();
    EXPECT_EQ(log, (Log{"c stay t0", "c stay t", "d stay t", "c stay t2", "d stay t2"}));
}
