/*
 * Gives the screen tests a ready world with level files on disk, and records the messages that
 * screens publish. Construction writes the files and subscribes the counters; a test then calls
 * Show to store and load a level, acts on the views, and reads the counters, the played sounds or
 * the analytics events. The tallies start at construction and nothing here resets them, so a test
 * that needs a difference notes the value first.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/Scripts/Events/CloseInputEvent.h"
#include "game/Scripts/Events/HammerBoosterClicked.h"
#include "game/Scripts/Events/LevelEndEvent.h"
#include "game/Scripts/Events/LevelLoadEvent.h"
#include "game/Scripts/Events/OpenInputEvent.h"
#include "support/TempDir.h"
#include "support/game/ScreenWorld.h"

namespace kv::testing {

// The screens over a real board, with the level files of levels 0 to 6 (one row of nine pieces) and a count
// of the messages the screens send.
struct ScreenFixture : ::testing::Test {
    // Declared before the world, which is built from this path: members are constructed in this
    // order and destroyed in reverse, so the folder outlives the world.
    TempDir dir;
    ScreenWorld w{dir.path().string()};
    int closeInputs = 0, openInputs = 0, levelLoads = 0, hammerClicks = 0;
    std::vector<bool> levelEnds;

    ScreenFixture() {
        namespace events = quill::gametemplate::events;
        // Level 0 is the tutorial file; 10 is the move count each level starts with unless Show
        // rewrites it.
        for (int level = 0; level <= 6; ++level) WriteLevel(level, 10);
        Sub<events::CloseInputEvent>([this](const auto&) { ++closeInputs; });
        Sub<events::OpenInputEvent>([this](const auto&) { ++openInputs; });
        Sub<events::LevelLoadEvent>([this](const auto&) { ++levelLoads; });
        Sub<events::HammerBoosterClicked>([this](const auto&) { ++hammerClicks; });
        Sub<events::LevelEndEvent>([this](const events::LevelEndEvent& e) { levelEnds.push_back(e.IsLevelEnd()); });
    }

    // M is named by the caller and F is deduced. The explicit std::function fixes the argument
    // type, which lets a test pass a generic lambda taking const auto&.
    template <class M, class F>
    void Sub(F f) {
        w.Resolve<engine::messaging::ISubscriber<M>>()->Subscribe(std::function<void(const M&)>(f));
    }
    // The name is padded for one digit only: level 3 gives LevelData_0003, so levels from 10 up
    // would get a five-digit name.
    void WriteLevel(int level, int moves) {
        const std::string name = level == 0 ? "LevelDatas/LevelData_0000_Tutorial.json"
                                            : "LevelDatas/LevelData_000" + std::to_string(level) + ".json";
        dir.Write(name, R"({"BallCount":)" + std::to_string(moves) +
                            R"(,"Column":9,"Row":1,"BallDataList":[1,1,1,1,1,1,1,1,1]})");
    }
    // Shows the level as a level load does, then one frame so the view's buttons are wired.
    void Show(int level, int moves = 10) {
        // File and stored level have to be in place before the load that reads them.
        WriteLevel(level, moves);
        w.Model().SetLevel(level);
        w.Load();
        w.Step();
    }
    // Needs the game-play screen to be shown, so call Show first.
    const quill::game::Menu::GamePlayView::References& Refs() { return w.PlayView()->references(); }
    int Plays(int soundType) const {
        int n = 0;
        // Compares the whole clip name, so asking for 6 does not count a sound60.
        for (const auto& p : w.board.audio->plays()) n += p.clip == "sound" + std::to_string(soundType) ? 1 : 0;
        return n;
    }
    int Events(const std::string& prefix) const {
        int n = 0;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test: "Fail" counts "Fail:SettingsView:00004".
        for (const auto& e : w.board.analytics->events()) n += e.id.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    void Move() { w.Publish(quill::gametemplate::events::DecreaseMoveCountEvent{}); }
    void Check(bool complete) { w.Publish(quill::gametemplate::events::LevelCompleteCheckEvent(complete)); }
};

}  // namespace kv::testing
