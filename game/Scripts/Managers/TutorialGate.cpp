/*
 * Decides from level, step and slot uid whether a throw may happen, and which step and effects
 * follow. Decide matches the uid against the step's table: a hit passes the step, and a miss goes
 * to Refuse, which blocks only while that table still has a live slot. Nothing is stored or played
 * here, as the Decision carries it all back to the caller.
 */
#include "game/Scripts/Managers/TutorialGate.h"

#include <algorithm>

#include "game/Scripts/Level/BoardModel.h"

namespace kv::quill::gametemplate::managers {

namespace {
bool Holds(const std::vector<int>& table, int uid) { return std::find(table.begin(), table.end(), uid) != table.end(); }

TutorialGate::Decision Allow() { return {true, std::nullopt, {}}; }

// A pass both allows the throw and names the step to store; Allow leaves the stored step as it is.
TutorialGate::Decision Pass(int newStep, std::vector<TutorialGate::Effect> effects) {
    return {true, newStep, std::move(effects)};
}
}  // namespace

// Level 1 with step 6 leaves the switch through its default and reaches the hammer check below,
// whereas level 0 with step 6 returns null at once.
const std::vector<int>* TutorialGate::StepTable(int level, int step) const {
    if (level == 0) {
        switch (step) {
            case 0: return &tables_.TutorialStep0();
            case 1: return &tables_.TutorialStep1();
            case 2: return &tables_.TutorialStep2();
            default: return nullptr;
        }
    }
    if (level == 1) {
        switch (step) {
            case 1: return &tables_.Tutorial1Step1();
            case 2: return &tables_.Tutorial1Step2();
            case 3: return &tables_.Tutorial1Step3();
            case 4: return &tables_.Tutorial1Step4();
            case 5: return &tables_.Tutorial1Step5();
            default: break;
        }
    }
    // The hammer step gates level 1 too once its own tutorial is through.
    if ((level == 1 || level >= 5) && step == 6) return &tables_.Tutorial2Step1();
    return nullptr;
}

TutorialGate::Decision TutorialGate::Refuse(int level, int step, const IsLive& isLive) const {
    const std::vector<int>* table = StepTable(level, step);
    // Refusing with nothing left to throw at would lock the level for good: stale progress, a level file
    // without those slots, or slots already blasted.
    if (!table || std::none_of(table->begin(), table->end(), [&](int uid) { return isLive(uid); })) return Allow();
    return {false, std::nullopt, {}};
}

TutorialGate::Decision TutorialGate::Decide(int level, int step, int uid, const IsLive& isLive) const {
    using E = Effect;
    const TutorialTables& t = tables_;
    if (level == 0) {
        // This range check guarantees that StepTable returns a table, so the dereference below
        // cannot meet null.
        if (step < 0 || step > 2) return Allow();
        if (!Holds(*StepTable(0, step), uid)) return Refuse(level, step, isLive);
        switch (step) {
            case 0:
                return Pass(1, {E::CloseHands(), E::CloseLevel0(0), E::Highlight(t.TutorialStep0(), false),
                                E::Highlight(t.TutorialStep1(), true), E::ShowHand(0)});
            case 1:
                return Pass(2, {E::CloseHands(), E::Highlight(t.TutorialStep1(), false),
                                E::Highlight(t.TutorialStep2(), true), E::ShowHandNew()});
            default:
                return Pass(3, {E::CloseHands(), E::Highlight(t.TutorialStep2(), false), E::CloseLevel0(1)});
        }
    }
    if (level == 1 && step >= 1 && step <= 5) {
        // Kept as a reference because Highlight stores the list's address; a local copy would
        // leave the effect dangling.
        const std::vector<int>& table = *StepTable(1, step);
        if (Holds(table, uid)) {
            std::vector<Effect> effects{E::CloseHands(), E::Highlight(table, false)};
            if (step == 1) effects.push_back(E::CloseLevel0(2));
            // At level 1, step 5 passes to 6, and the next release is then judged against the
            // hammer table.
            return Pass(step + 1, std::move(effects));
        }
    }
    // Levels 2 to 4 teach nothing; a level below 0 is no tutorial either.
    if (level < 1 || (level >= 2 && level <= 4)) return Allow();
    if (step == 6 && Holds(t.Tutorial2Step1(), uid))
        return Pass(7, {E::CloseHands(), E::Highlight(t.Tutorial2Step1(), false)});
    if (step > 6) return Allow();
    // At level 5 with step 3 there is no table, so Refuse allows the throw; with step 6 it blocks
    // while a hammer slot is live.
    return Refuse(level, step, isLive);
}

TutorialGate::Decision TutorialGate::Decide(int level, int step, int uid, const level::BoardModel& board) const {
    // A table uid that the board does not contain counts as not live, so absent slots never hold
    // the player back.
    return Decide(level, step, uid, [&board](int u) { return board.Contains(u) && board.IsLive(u); });
}

}  // namespace kv::quill::gametemplate::managers
