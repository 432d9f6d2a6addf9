/*
 * Each decision of the gate is flattened into one line of text and compared with a table of
 * expected lines, so a single string covers the verdict, the step change and the effects in their
 * order. The gate and the text helper must share one TutorialTables object, because tables are
 * recognised by address. The first test says which slots still hold a piece through a predicate,
 * the second through a real board.
 */
#include "game/Scripts/Managers/TutorialGate.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/Scripts/Level/BoardModel.h"

using namespace kv::quill::gametemplate::managers;
using E = TutorialGate::Effect;

namespace {
// Turns a decision into text. Tables are matched by pointer, not by content, so t has to be the
// object the gate was built over; a table with equal numbers at another address prints as "a
// copy".
std::string Describe(const TutorialGate::Decision& d, const TutorialTables& t) {
    auto tableName = [&](const std::vector<int>* table) -> std::string {
        if (table == &t.TutorialStep0()) return "step0";
        if (table == &t.TutorialStep1()) return "step1";
        if (table == &t.TutorialStep2()) return "step2";
        if (table == &t.Tutorial1Step1()) return "1step1";
        if (table == &t.Tutorial1Step2()) return "1step2";
        if (table == &t.Tutorial1Step3()) return "1step3";
        if (table == &t.Tutorial1Step4()) return "1step4";
        if (table == &t.Tutorial1Step5()) return "1step5";
        if (table == &t.Tutorial2Step1()) return "2step1";
        return table ? "a copy" : "none";
    };
    std::string s = d.Allowed ? "allowed" : "refused";
    // An empty NewStep prints "step kept", which differs from a decision that sets a step.
    s += d.NewStep ? " step:=" + std::to_string(*d.NewStep) : " step kept";
    // Effects are appended in the order the gate lists them, so swapping two of them changes the
    // text and fails the case. An effect kind without a branch here would add nothing to it.
    for (const E& e : d.Effects) {
        switch (e.Type) {
            case E::Kind::CloseHandGestures: s += " | hands off"; break;
            case E::Kind::ShowHandGesture: s += " | hand " + std::to_string(e.Value); break;
            case E::Kind::ShowHandGestureNew: s += " | new hand"; break;
            case E::Kind::CloseLevel0Tutorial: s += " | close panel " + std::to_string(e.Value); break;
            case E::Kind::TutorialItemParticle:
                s += " | highlight " + tableName(e.Table) + (e.IsUse ? " on" : " off");
                break;
        }
    }
    return s;
}
}  // namespace

TEST(TutorialGateTest, DecisionTable) {
    const TutorialTables t;
    const TutorialGate gate(t);
    struct Case {
        int level, step, uid;
        std::set<int> dead;  // slots without a piece
        std::string expected;
    };
    // Every slot of the table is listed as dead, which leaves the step without a live one. That is
    // the condition for the fail-open rows below.
    const std::set<int> step0Gone(t.TutorialStep0().begin(), t.TutorialStep0().end());
    const std::set<int> hammerGone(t.Tutorial2Step1().begin(), t.Tutorial2Step1().end());
    // Read a row as level, step, tapped slot, dead slots, result. In {0, 0, 13} the tap hits a
    // slot of step 0, so the step becomes 1, the old highlight goes off before the next goes on,
    // and hand 0 is shown last. In {0, 0, 5} the tap misses, so it is refused and no effect is
    // listed.
    const Case cases[] = {
        {0, 0, 5, {}, "refused step kept"},
        {0, 0, 0, {}, "refused step kept"},
        {0, 0, 13, {}, "allowed step:=1 | hands off | close panel 0 | highlight step0 off | highlight step1 on | hand 0"},
        {0, 1, 9, {}, "allowed step:=2 | hands off | highlight step1 off | highlight step2 on | new hand"},
        {0, 1, 13, {}, "refused step kept"},
        {0, 2, 26, {}, "allowed step:=3 | hands off | highlight step2 off | close panel 1"},
        {0, 2, 0, {}, "refused step kept"},
        {0, 3, 5, {}, "allowed step kept"},
        {0, 9, 0, {}, "allowed step kept"},
        {1, 1, 13, {}, "allowed step:=2 | hands off | highlight 1step1 off | close panel 2"},
        {1, 1, 14, {}, "refused step kept"},
        {1, 2, 84, {}, "allowed step:=3 | hands off | highlight 1step2 off"},
        {1, 3, 99, {}, "allowed step:=4 | hands off | highlight 1step3 off"},
        {1, 4, 138, {}, "allowed step:=5 | hands off | highlight 1step4 off"},
        {1, 5, 175, {}, "allowed step:=6 | hands off | highlight 1step5 off"},
        {1, 5, 13, {}, "refused step kept"},
        // After its own five steps level 1 waits for the hammer slots like level 5 does.
        {1, 6, 85, {}, "allowed step:=7 | hands off | highlight 2step1 off"},
        {1, 6, 13, {}, "refused step kept"},
        {1, 7, 13, {}, "allowed step kept"},
        {3, 0, 7, {}, "allowed step kept"},
        {3, 6, 7, {}, "allowed step kept"},
        {5, 6, 85, {}, "allowed step:=7 | hands off | highlight 2step1 off"},
        {5, 6, 0, {}, "refused step kept"},
        {7, 7, 0, {}, "allowed step kept"},
        // One live slot of the step is enough to hold the player to it.
        {1, 2, 13, {65, 74, 75}, "refused step kept"},
        // Fails open: nothing of the step's table is left, or the step names no table at that level.
        {0, 0, 5, step0Gone, "allowed step kept"},
        {5, 6, 0, hammerGone, "allowed step kept"},
        {1, 6, 13, hammerGone, "allowed step kept"},
        {5, 3, 0, {}, "allowed step kept"},
        {1, 0, 0, {}, "allowed step kept"},
    };
    for (const Case& c : cases) {
        // Whatever is not in the dead set counts as live, so an empty set means a full board.
        const auto isLive = [&](int uid) { return !c.dead.count(uid); };
        EXPECT_EQ(Describe(gate.Decide(c.level, c.step, c.uid, isLive), t), c.expected)
            << "level " << c.level << " step " << c.step << " uid " << c.uid;
    }
}

TEST(TutorialGateTest, ReadsLiveSlotsFromTheBoard) {
    const TutorialTables t;
    const TutorialGate gate(t);
    // Level 0 without the slots of its first step: nothing holds the player to it.
    std::vector<int> ids(27, 1);
    // The slot numbers serve as indices into the 27 ids (9 times 3), and -1 empties the place.
    for (int uid : t.TutorialStep0()) ids[static_cast<std::size_t>(uid)] = -1;
    const auto board = kv::quill::gametemplate::level::BoardModel::Create(9, 3, ids).value();
    // With all slots live the table above refuses this same tap, so its passing here comes from
    // the emptied places.
    EXPECT_TRUE(gate.Decide(0, 0, 0, board).Allowed);
    // The slots of step 1 still hold pieces, so a tap outside them is refused as before.
    EXPECT_FALSE(gate.Decide(0, 1, 13, board).Allowed);
}
