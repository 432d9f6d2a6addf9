/*
 * Runs the physics world's trigger step against a brute-force model and demands the same reports
 * in the same order. The test fills a field with colliders, makes random changes, advances one
 * frame while recorders write to a shared log, then asks the model for its own log from the same
 * colliders. The model remembers last step's pairs, so it has to be called once per frame. Both
 * sides carry history, and one missed step would spoil the later ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeQueries.h"
#include "engine/physics/SphereCollider.h"
#include "support/TriggerRecorder.h"

using namespace kv::engine;
using namespace kv::engine::physics;

namespace {

using Log = kv::testing::TriggerLog;
using Recorder = kv::testing::TriggerRecorder;

// The reports a step must give, worked out the slow way: every pair tested, then the documented order.
class Reference {
public:
    // Exits come first, then each trigger in list order with its enters and stays. Colliders are
    // known by their index, so the caller must pass the same list in the same order each time.
    Log Step(const std::vector<Collider*>& colliders) {
        // Pairs are stored with the smaller index first, so each overlap has one key and the set
        // iterates in index order.
        std::set<std::pair<std::size_t, std::size_t>> now;
        const std::size_t n = colliders.size();
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 1; j < n; ++j) {
                const Collider& a = *colliders[i];
                const Collider& b = *colliders[j];
                // Two solids never report to each other, and a collider that is not live overlaps
                // nothing.
                if (!a.IsLive() || !b.IsLive() || (!a.isTrigger() && !b.isTrigger())) continue;
                if (shape::Overlaps(a.worldShape(), b.worldShape())) now.emplace(i, j);
            }
        Log log;
        const auto name = [&](std::size_t i) { return colliders[i]->gameObject().name(); };
        for (const auto& [i, j] : pairs_) {
            if (now.count({i, j})) continue;
            std::size_t a = i, b = j;
            // The trigger speaks first when only one side is a trigger: for pair (2, 5) with 5 the
            // trigger, 5's exit precedes 2's. Otherwise the lower index does. The flags are read
            // as they are now, not as they were when the pair began.
            if (!colliders[a]->isTrigger() && colliders[b]->isTrigger()) std::swap(a, b);
            // One switched off hears nothing; the other hears the pair end.
            if (colliders[a]->IsLive()) log.push_back(name(a) + " exit " + name(b));
            if (colliders[b]->IsLive()) log.push_back(name(b) + " exit " + name(a));
        }
        for (std::size_t t = 0; t < n; ++t) {
            if (!colliders[t]->isTrigger()) continue;
            std::vector<std::pair<float, std::size_t>> others;
            for (const auto& [i, j] : now) {
                if (i != t && j != t) continue;
                const std::size_t o = i == t ? j : i;
                // Squared distance between centres gives the same order as distance, without a
                // root.
                const glm::vec3 d = colliders[t]->worldCenter() - colliders[o]->worldCenter();
                others.emplace_back(glm::dot(d, d), o);
            }
            std::sort(others.begin(), others.end(), [](const auto& x, const auto& y) {
                // Farthest first, with ties going to the lower index.
                return x.first != y.first ? x.first > y.first : x.second < y.second;
            });
            for (const auto& [d2, o] : others) {
                // A solid has no turn of its own in the outer loop, so it is told here. A trigger
                // partner gets its own turn, and telling it here would report twice.
                const bool solid = !colliders[o]->isTrigger();
                // A pair held since the last step gets no second enter, even if one side has since
                // changed between trigger and solid.
                if (!pairs_.count({std::min(t, o), std::max(t, o)})) {
                    log.push_back(name(t) + " enter " + name(o));
                    if (solid) log.push_back(name(o) + " enter " + name(t));
                }
                log.push_back(name(t) + " stay " + name(o));
                if (solid) log.push_back(name(o) + " stay " + name(t));
            }
        }
        // Replaced only now, because both the exits and the enters above compare against the
        // previous step.
        pairs_ = std::move(now);
        return log;
    }

private:
    std::set<std::pair<std::size_t, std::size_t>> pairs_;
};

// A crowded field where a few colliders move, grow, turn, switch side or switch off each step, some carried
// by a moving parent, among walls that span the field: the step keeps what it found for the ones that
// stayed, and must give exactly what testing every pair again gives.
TEST(TriggerStepTest, ReportsMatchTestingEveryPairWhileAFewCollidersChangeEachStep) {
    Scene scene;
    InstallRuntimeSystems(scene);
    // A fixed seed repeats the same run, so a failing step number can be reproduced.
    Random random(7);
    Log log;
    std::vector<Collider*> colliders;
    std::vector<GameObject*> movers;
    auto& carrier = scene.CreateObject("carrier");
    for (int k = 0; k < 120; ++k) {
        // Every tenth object hangs under the carrier, so one move of the carrier shifts 12
        // colliders whose own transforms were not touched.
        GameObject* parent = k % 10 == 0 ? &carrier : nullptr;
        auto& go = scene.CreateObject("c" + std::to_string(k), parent);
        go.transform().SetPosition({random.Range(0.0f, 12.0f), random.Range(0.0f, 30.0f), 0.0f});
        Collider* c;
        if (k % 7 == 3) {
            auto& box = go.AddComponent<BoxCollider>();
            box.SetSize({0.8f, 0.6f, 1.0f});
            c = &box;
        } else {
            auto& sphere = go.AddComponent<SphereCollider>();
            sphere.SetRadius(random.Range(0.3f, 0.7f));
            c = &sphere;
        }
        c->SetTrigger(k % 3 != 0);
        go.AddComponent<Recorder>(&log);
        colliders.push_back(c);
        movers.push_back(&go);
    }
    for (int k = 0; k < 2; ++k) {
        auto& wall = scene.CreateObject("wall" + std::to_string(k));
        // The walls cover x from -1 to 0 and from 12 to 13, with y from -1 to 31, so they line
        // both sides of the field. The first is a trigger, the second solid, and neither is among
        // the movers.
        wall.transform().SetPosition({k == 0 ? -0.5f : 12.5f, 15.0f, 0.0f});
        auto& box = wall.AddComponent<BoxCollider>();
        box.SetSize({1.0f, 32.0f, 1.0f});
        box.SetTrigger(k == 0);
        wall.AddComponent<Recorder>(&log);
        colliders.push_back(&box);
    }

    Reference reference;
    std::size_t reports = 0;
    for (int step = 0; step < 150; ++step) {
        const int changes = random.Range(0, 8);
        for (int m = 0; m < changes; ++m) {
            // The upper end must be exclusive for integers, or this could index past the last
            // mover.
            GameObject& go = *movers[static_cast<std::size_t>(random.Range(0, static_cast<int>(movers.size())))];
            Transform& t = go.transform();
            switch (random.Range(0, 7)) {
                case 0: t.SetPosition({random.Range(0.0f, 12.0f), random.Range(0.0f, 30.0f), 0.0f}); break;
                case 1: t.SetLocalScale(glm::vec3(random.Range(0.5f, 2.0f))); break;
                case 2: t.SetLocalEulerAngles({0.0f, 0.0f, random.Range(0.0f, 90.0f)}); break;
                // Flipping the flag can start or end a pair without anything moving.
                case 3: go.GetComponent<Collider>()->SetTrigger(!go.GetComponent<Collider>()->isTrigger()); break;
                case 4: go.SetActive(!go.activeSelf()); break;
                case 5: carrier.transform().SetPosition({random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), 0.0f}); break;
                default:
                    t.SetPosition(t.position() + glm::vec3(random.Range(-0.3f, 0.3f), random.Range(-0.3f, 0.3f), 0.0f));
            }
        }
        log.clear();
        scene.FrameSeconds(0.02);
        // No object has a rigidbody, so the model sees the colliders where the step saw them.
        const Log expected = reference.Step(colliders);
        // Stops at the first mismatch, since later steps depend on the remembered pairs.
        ASSERT_EQ(log, expected) << "step " << step;
        reports += expected.size();
    }
    EXPECT_GT(reports, 1000u);  // the field is crowded enough to say something
}

}  // namespace
