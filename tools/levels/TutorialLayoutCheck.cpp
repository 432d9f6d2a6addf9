/*
 * Tests whether the boards of levels 0, 1 and 5 fit the fixed slot tables and balls of their
 * tutorials. `Problems` picks the check for the file number and turns an exception from the player
 * into a problem. Levels 0 and 1 are played throw by throw, each new state feeding the next throw,
 * while level 5 is only examined as it stands at the start. The tables hold uids, whose place
 * depends on the board's width, so each check settles the shape before it looks at a slot.
 */
#include "tools/levels/TutorialLayoutCheck.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "game/Scripts/Level/BoardState.h"
#include "game/Scripts/Managers/TutorialTables.h"
#include "tools/levels/HeadlessPlayer.h"
#include "tools/levels/LevelSchedule.h"

namespace kv::quill::tools::levels {

using gametemplate::level::BoardState;
using gametemplate::level::ThrowResolution;
using gametemplate::managers::TutorialTables;

namespace {
std::string List(const std::vector<int>& uids) {
    std::string s;
    for (int uid : uids) s += (s.empty() ? "" : ", ") + std::to_string(uid);
    return "{" + s + "}";
}

// Lets a group and its table be compared whatever their order.
std::set<int> AsSet(const std::vector<int>& v) { return {v.begin(), v.end()}; }
}  // namespace

bool TutorialLayoutCheck::Applies(int fileNumber) {
    return fileNumber == 0 || fileNumber == 1 || fileNumber == LevelSchedule::kHammerLevel;
}

std::vector<std::string> TutorialLayoutCheck::Problems(int fileNumber, const game::WrapperLevelData& record) {
    try {
        if (fileNumber == 0) return Level0(record);
        if (fileNumber == 1) return Level1(record);
        if (fileNumber == LevelSchedule::kHammerLevel) return Level5(record);
    } catch (const std::exception& e) {
        // The player refuses what the game would not do: a refused throw, a slot out of reach.
        return {std::string("the tutorial cannot be played: ") + e.what()};
    }
    return {};
}

std::vector<std::string> TutorialLayoutCheck::Level0(const game::WrapperLevelData& record) {
    std::vector<std::string> problems;
    if (record.Column != 9 || record.Row != 3) return {"level 0 must be 9 columns by 3 rows"};
    if (record.BallCount < 3) problems.push_back("level 0 needs at least 3 moves");
    const TutorialTables tables;
    const std::vector<int>* steps[] = {&tables.TutorialStep0(), &tables.TutorialStep1(), &tables.TutorialStep2()};
    HeadlessPlayer player(record, 0, 0);
    PlayState state = player.Start();
    const auto board = player.Board(state);
    const BoardState slots(board);
    for (int uid : {3, 5}) {
        if (slots.IsLive(uid)) problems.push_back("uid " + std::to_string(uid) + " must be empty");
    }
    // Starts at 2 for the empty slots 3 and 5. On the 27 places of a 9 by 3 board the three tables
    // then have to add 25 for the total to match.
    int covered = 2;
    for (int k = 0; k < 3; ++k) {
        const std::vector<int>& table = *steps[k];
        covered += static_cast<int>(table.size());
        // The group is fetched from the table's first uid and must equal the whole table: an extra
        // piece fails it as much as a missing one.
        const std::vector<int> group = slots.GetGroup(table.front());
        if (AsSet(group) != AsSet(table))
            problems.push_back("the group of step " + std::to_string(k) + " is " + List(group) + ", not its table");
        if (slots.PieceColor(table.front()) == 0) problems.push_back("step " + std::to_string(k) + " has colour 0, the ball's");
    }
    if (covered != board.Count()) problems.push_back("level 0 holds pieces outside the three step tables");
    // The throws below count on each step's group being in place, so play starts only when the
    // layout tests found nothing.
    if (!problems.empty()) return problems;

    for (int k = 0; k < 3; ++k) {
        if (state.Current != 0) problems.push_back("throw " + std::to_string(k + 1) + " is not a ball of colour 0");
        state = player.Play(state, {steps[k]->front(), false, false});
        // One test covers both cases: a win at k 0 or 1 comes too early, and no win at k 2 means
        // pieces are left.
        if (state.IsWon() != (k == 2))
            problems.push_back(k == 2 ? "the third throw does not clear level 0"
                                      : "level 0 is cleared by throw " + std::to_string(k + 1));
    }
    return problems;
}

// Each of the five steps is checked on the board left by the step before it, so a table's slots
// need to be filled and in reach only when their own turn comes.
std::vector<std::string> TutorialLayoutCheck::Level1(const game::WrapperLevelData& record) {
    std::vector<std::string> problems;
    if (record.Column != 9 || record.Row < 20) return {"level 1 must be 9 columns by at least 20 rows"};
    if (record.BallCount < 5) problems.push_back("level 1 needs at least 5 moves");
    const TutorialTables tables;
    const std::vector<int>* steps[] = {&tables.Tutorial1Step1(), &tables.Tutorial1Step2(), &tables.Tutorial1Step3(),
                                       &tables.Tutorial1Step4(), &tables.Tutorial1Step5()};
    const int scripted[] = {6, 2, 3, 6, 2};
    HeadlessPlayer player(record, 1, 1);
    PlayState state = player.Start();
    for (int k = 0; k < 5; ++k) {
        const std::string step = "step " + std::to_string(k + 1);
        for (int uid : *steps[k]) {
            if (state.Colors[static_cast<std::size_t>(uid)] == -1)
                problems.push_back(step + ": slot " + std::to_string(uid) + " holds no piece");
            else if (!player.Reaches(state, uid, false))
                problems.push_back(step + ": slot " + std::to_string(uid) + " is out of the crosshair's reach");
        }
        if (state.Current != scripted[k])
            problems.push_back(step + ": the ball is " + std::to_string(state.Current) + ", not " + std::to_string(scripted[k]));
        // The player refuses a throw at a slot out of reach, so these problems are returned before
        // `Play` could replace them with a single exception text.
        if (!problems.empty()) return problems;
        // Whichever slot of the step the player picks, the ball blasts; the last one clears the board.
        PlayState after;
        for (int uid : *steps[k]) {
            ThrowResolution r;
            // Each slot is tried from the same `state`, which is replaced only after the whole
            // step has passed.
            PlayState s = player.Play(state, {uid, false, false}, &r);
            if (!r.IsBlast) problems.push_back(step + ": a throw at slot " + std::to_string(uid) + " does not blast");
            else if (s.IsWon() != (k == 4))
                problems.push_back(step + ": a throw at slot " + std::to_string(uid) +
                                   (k == 4 ? " leaves pieces on the board" : " clears the board too early"));
            // Play goes on from the first slot's throw; the other results serve only for the blast
            // and win tests.
            if (uid == steps[k]->front()) after = std::move(s);
        }
        if (!problems.empty()) return problems;
        state = std::move(after);
    }
    return problems;
}

std::vector<std::string> TutorialLayoutCheck::Level5(const game::WrapperLevelData& record) {
    std::vector<std::string> problems;
    if (record.Column != 9) return {"level 5 must be 9 columns wide"};
    const TutorialTables tables;
    HeadlessPlayer player(record, LevelSchedule::kHammerLevel, 6);
    const PlayState state = player.Start();
    // The hammer step needs pieces that normal aim misses and the longer aim reaches. The tests
    // are chained, so a slot gets at most one problem.
    for (int uid : tables.Tutorial2Step1()) {
        const std::string slot = "hammer slot " + std::to_string(uid);
        // The number of rows is not fixed here, so a uid may lie past the last slot; the size test
        // has to come before the index.
        if (uid >= static_cast<int>(state.Colors.size()) || state.Colors[static_cast<std::size_t>(uid)] == -1)
            problems.push_back(slot + " holds no piece");
        else if (player.Reaches(state, uid, false))
            problems.push_back(slot + " is within the normal aim area");
        else if (!player.Reaches(state, uid, true))
            problems.push_back(slot + " is beyond the range booster's aim area");
    }
    if (state.Current != 2 || state.Backup != 0)
        problems.push_back("the opening balls are " + std::to_string(state.Current) + " and " +
                           std::to_string(state.Backup) + ", not 2 and 0");
    return problems;
}

}  // namespace kv::quill::tools::levels
