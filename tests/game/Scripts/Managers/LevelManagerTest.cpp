#include "game/Scripts/Managers/LevelManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "engine/messaging/BrokerRegistration.h"
#include "framework/Extensions/QuillLifeTimeExtensions.h"
#include "game/Scripts/Models/LevelNumberFormat.h"
#include "game/Scripts/Views/GamePlayViewData.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/game/BoardWorld.h"

using namespace kv;
using namespace kv::quill::gametemplate;
using engine::di::Lifetime;

namespace {
// Counts what each handler of LevelLoadEvent saw, after the level manager.
struct LaterHandler : quill::corekit::core::managers::BaseSubscribable {
    // Keeps only the address of the subscriber, so the container must keep that object alive, and
    // this must run before Subscriptions uses it.
    void Construct(engine::messaging::ISubscriber<events::LevelLoadEvent>& s) { sub = &s; }
    void Subscriptions() override { _bagBuilder->Add(sub->Subscribe([this](const events::LevelLoadEvent&) { ++calls; })); }
    engine::messaging::ISubscriber<events::LevelLoadEvent>* sub = nullptr;
    int calls = 0;
};

struct LevelManagerFixture : ::testing::Test {
    // Declared before world and therefore destroyed after it, so the folder exists for as long as
    // the scene may read from it.
    kv::testing::TempDir dir;
    kv::testing::BoardWorld world{false};
    std::vector<events::OpenMenuEventPtr> opened;

    LevelManagerFixture() {
        // Set before Build, so that whatever the container creates already finds its levels in the
        // temporary folder.
        world.scene.app().SetDataPath(dir.path());
        world.Build([](engine::di::ContainerBuilder& b, const kv::testing::BoardTestScope::Options& o) {
            engine::messaging::RegisterMessageBroker<events::OpenMenuEventPtr>(b, o);
            // Registered before LaterHandler on purpose: handlers of one message run in
            // registration order, and the later one has to come after the manager.
            quill::corekit::extensions::QuillLifeTimeExtensions::RegisterSubscribable<managers::LevelManager>(
                b, Lifetime::Singleton)
                .AsSelf();
            quill::corekit::extensions::QuillLifeTimeExtensions::RegisterSubscribable<LaterHandler>(b, Lifetime::Singleton)
                .AsSelf();
        });
        // The returned handle is not kept; the tests rely on the subscription living on without
        // it.
        world.Resolve<engine::messaging::ISubscriber<events::OpenMenuEventPtr>>()->Subscribe(
            [this](const events::OpenMenuEventPtr& e) { opened.push_back(e); });
    }
    // Publish runs the handlers before it returns, so a test can look at the board and the opened
    // screens straight after a load.
    void Load() { world.Resolve<engine::messaging::IPublisher<events::LevelLoadEvent>>()->Publish(events::LevelLoadEvent(true)); }
    quill::game::GameModel& Model() { return *world.Resolve<quill::game::GameModel>(); }
};
}  // namespace

TEST_F(LevelManagerFixture, BuildsTheStoredLevelAndOpensTheGamePlayScreenWithItsRecord) {
    // The list holds 9 x 2 = 18 entries, one of them -1 for an empty place. All 18 are expected as
    // slots below, so an empty place gets one too.
    dir.Write("LevelDatas/LevelData_0003.json", R"({"BallCount":7,"Column":9,"Row":2,"BallDataList":[2,-1,0,2,1,1,1,1,1,0,0,0,0,0,0,0,0,0]})");
    Model().SetLevel(3);
    Model().SetTutorial(4);
    Load();
    EXPECT_EQ(world.Slots().size(), 18u);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->MenuName(), quill::game::Menu::MenuNames::GamePlayMenu);
    auto data = std::dynamic_pointer_cast<const quill::game::Menu::GamePlayViewData>(opened[0]->MenuData());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->LevelData().BallCount, 7);
    EXPECT_EQ(Model().Tutorial(), 4);  // only the tutorial levels restart their steps
    // Colours come out in the order they are first seen, without -1 and without repeats: 2, skip
    // -1, 0, skip the second 2, then 1.
    EXPECT_EQ(managers::LevelManager::DistinctColors({2, -1, 0, 2, 1}), (std::vector<int>{2, 0, 1}));
}

TEST_F(LevelManagerFixture, TheTutorialLevelsStartTheirStepsAgain) {
    dir.Write("LevelDatas/LevelData_0000_Tutorial.json", R"({"BallCount":3,"Column":9,"Row":1,"BallDataList":[1,1,1,1,1,1,1,1,1]})");
    dir.Write("LevelDatas/LevelData_0001.json", R"({"BallCount":3,"Column":9,"Row":1,"BallDataList":[1,1,1,1,1,1,1,1,1]})");
    // Pairs of level and expected step: level 0 starts again at step 0, level 1 at step 1. The
    // step is set to 5 before each load, so a step left alone would show.
    for (auto [level, step] : {std::pair{0, 0}, std::pair{1, 1}}) {
        Model().SetLevel(level);
        Model().SetTutorial(5);
        Load();
        EXPECT_EQ(Model().Tutorial(), step) << level;
    }
    EXPECT_EQ(opened.size(), 2u);
}

// A data folder without any level file was named at start-up; a load then says nothing more.
TEST_F(LevelManagerFixture, AFolderWithoutLevelFilesIsNotReportedAgainAtEachLoad) {
    dir.Write("LevelDatas/notes.txt", "x");
    kv::testing::LogCapture log(false);
    Load();
    Load();
    EXPECT_TRUE(opened.empty());
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    EXPECT_EQ(world.Resolve<LaterHandler>()->calls, 2);
}

TEST_F(LevelManagerFixture, WithoutARecordNothingIsBuiltOrOpenedAndLaterHandlersStillRun) {
    // The folder has no level after 9 either, so neither of the two loads can move on to another
    // one.
    Model().SetLevel(9);  // no file
    Load();
    dir.Write("LevelDatas/LevelData_0009.json", R"({"BallCount":3,"Column":2,"Row":1,"BallDataList":[42,1]})");  // no such colour
    Load();
    EXPECT_TRUE(world.Slots().empty());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(world.Resolve<LaterHandler>()->calls, 2);
}

// A level file the game refuses never leaves the player without a way on: this run plays the next level
// that can be played, every reader of "Level" sees that one, and the store keeps the player's own level,
// so nothing is moved on for good by a file that comes back. One line on stderr names each refused file,
// and no level file is written.
TEST_F(LevelManagerFixture, ARefusedLevelFileIsPassedOverForThisRunOnly) {
    const std::string sound = R"({"BallCount":3,"Column":9,"Row":1,"BallDataList":[1,1,1,1,1,1,1,1,1]})";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"a 0x0 grid", R"({"BallCount":3,"Column":0,"Row":0,"BallDataList":[]})"},
        {"an unknown colour", R"({"BallCount":3,"Column":9,"Row":1,"BallDataList":[1,1,1,1,42,1,1,1,1]})"},
        {"a grid larger than its list", R"({"BallCount":3,"Column":9,"Row":2,"BallDataList":[1,1,1,1,1,1,1,1,1]})"},
        {"no moves", R"({"BallCount":0,"Column":9,"Row":1,"BallDataList":[1,1,1,1,1,1,1,1,1]})"},
        {"no text", ""},
    };
    const auto& widgetsRead = *world.Resolve<engine::prefs::IPlayerPrefs>();
    for (const Case& c : cases) {
        const auto refused = dir.Write("LevelDatas/LevelData_0003.json", c.text);
        const auto good = dir.Write("LevelDatas/LevelData_0005.json", sound);  // 4 is missing
        Model().SetLevel(3);
        opened.clear();
        kv::testing::LogCapture log(false);
        Load();
        ASSERT_EQ(opened.size(), 1u) << c.what;
        EXPECT_EQ(Model().Level(), 5) << c.what;
        EXPECT_EQ(widgetsRead.GetInt("Level"), 5) << c.what;
        EXPECT_EQ(world.prefs->GetInt("Level"), 3) << c.what << ": the store keeps the player's level";
        EXPECT_EQ(world.Slots().size(), 9u) << c.what;
        ASSERT_EQ(log.errors().size(), 2u) << c.what;
        EXPECT_NE(log.errors()[0].find("LevelData_0003.json"), std::string::npos) << log.errors()[0];
        EXPECT_EQ(log.errors()[1], "level 5 is played instead of level 3");
        EXPECT_EQ(kv::testing::TempDir::Read(refused), c.text) << c.what;
        EXPECT_EQ(kv::testing::TempDir::Read(good), sound) << c.what;
        EXPECT_FALSE(std::filesystem::exists(dir / "LevelDatas/LevelData_0004.json")) << c.what;
    }

    // The file mended, the same run plays the stored level again.
    dir.Write("LevelDatas/LevelData_0003.json", sound);
    Load();
    EXPECT_EQ(Model().Level(), 3);
    EXPECT_EQ(widgetsRead.GetInt("Level"), 3);

    // A win stores the level after the one played.
    dir.Write("LevelDatas/LevelData_0003.json", "");
    Load();
    Model().SetLevel(Model().Level() + 1);
    EXPECT_EQ(world.prefs->GetInt("Level"), 6);

    // A refused tutorial moves on to level 1 and starts its steps.
    dir.Write("LevelDatas/LevelData_0000_Tutorial.json", R"({"BallCount":3,"Column":0,"Row":0,"BallDataList":[]})");
    dir.Write("LevelDatas/LevelData_0001.json", sound);
    Model().SetLevel(0);
    Model().SetTutorial(0);
    opened.clear();
    Load();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(Model().Level(), 1);
    EXPECT_EQ(Model().Tutorial(), 1);
    EXPECT_EQ(world.prefs->GetInt("Level"), 0);

    // No file after the stored level's: a line or two, nothing shown, the level stays.
    Model().SetTotalLevel(52);
    Model().SetLevel(10);
    opened.clear();
    {
        kv::testing::LogCapture log(false);
        Load();
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(log.errors().size(), 2u);
        EXPECT_EQ(Model().Level(), 10);
    }

    // The last level there is, refused, has nothing after it: nothing is shown and the level stays.
    dir.Write("LevelDatas/LevelData_0001.json", "");
    Model().SetTotalLevel(1);
    Model().SetLevel(std::numeric_limits<int>::max());
    opened.clear();
    Load();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Model().Level(), std::numeric_limits<int>::max());
}

// Files that are not there are passed the way the lookup itself goes on, however long the round: a
// folder missing the files after 10 plays level 53 (which reads file 7), a round of 1000 levels goes on
// to level 1001 (file 7 again) instead of trying 943 files that are not there.
TEST_F(LevelManagerFixture, FilesThatAreNotThereArePassedByTheLookupsOwnCycle) {
    auto level = [](int marker) {
        return R"({"BallCount":)" + std::to_string(marker) + R"(,"Column":9,"Row":1,"BallDataList":[1,1,1,1,1,1,1,1,1]})";
    };
    for (int n = 1; n <= 10; ++n)
        dir.Write("LevelDatas/LevelData_" + quill::game::LevelNumberFormat::FourDigits(n) + ".json", level(n));
    struct Case {
        int totalLevel, stored, played, file;
    };
    for (const Case c : {Case{52, 11, 53, 7}, Case{1000, 57, 1001, 7}, Case{1000, 1011, 2001, 7}, Case{10, 15, 20, 10}}) {
        Model().SetTotalLevel(c.totalLevel);
        Model().SetLevel(c.stored);
        opened.clear();
        kv::testing::LogCapture log(false);
        Load();
        ASSERT_EQ(opened.size(), 1u) << c.stored;
        EXPECT_EQ(Model().Level(), c.played) << c.stored;
        auto data = std::dynamic_pointer_cast<const quill::game::Menu::GamePlayViewData>(opened[0]->MenuData());
        EXPECT_EQ(data->LevelData().BallCount, c.file) << c.stored;
        EXPECT_EQ(world.prefs->GetInt("Level"), c.stored);
        EXPECT_LE(log.errors().size(), 2u);
    }

    // The files back, the stored level is played again.
    Model().SetTotalLevel(52);
    dir.Write("LevelDatas/LevelData_0011.json", level(11));
    Model().SetLevel(11);
    Load();
    EXPECT_EQ(Model().Level(), 11);
}

// Passing over a tutorial level ends its tutorial, so no later level waits on a step whose hand it never
// shows: the hammer step for level 5, the first levels' steps for 1.
TEST_F(LevelManagerFixture, PassingOverATutorialLevelEndsItsTutorial) {
    const std::string sound = R"({"BallCount":3,"Column":9,"Row":1,"BallDataList":[1,1,1,1,1,1,1,1,1]})";
    struct Case {
        int stored, tutorial, played, step;
    };
    for (const Case c : {Case{5, 6, 6, 7}, Case{1, 1, 2, 6}, Case{4, 6, 6, 7}, Case{2, 6, 3, 6}}) {
        for (int n = 1; n <= 6; ++n)
            dir.Write("LevelDatas/LevelData_" + quill::game::LevelNumberFormat::FourDigits(n) + ".json",
                      n >= c.stored && n < c.played ? "garbage" : sound);
        Model().SetLevel(c.stored);
        Model().SetTutorial(c.tutorial);
        Load();
        EXPECT_EQ(Model().Level(), c.played) << c.stored;
        EXPECT_EQ(Model().Tutorial(), c.step) << c.stored;
    }
}
