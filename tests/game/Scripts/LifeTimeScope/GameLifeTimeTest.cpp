/*
 * Starts the game's scope inside a real scene and checks what its container wires together and
 * what goes out over the message brokers. A scope is added as a component, its container is asked
 * for subscribers, and frames are then run by hand so that the start-up service can send the first
 * level load. The tests listen before the first frame, since a later subscriber would miss that
 * one message. The last test uses a complete game world instead, to see in which order two
 * managers handle the same load.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/messaging/IPublisher.h"
#include "game/Scripts/Events/LevelLoadEvent.h"
#include "game/Scripts/LifeTimeScope/GameLifeTime.h"
#include "game/Scene/GameScene.h"
#include "game/Scripts/Managers/AppManager.h"
#include "game/Scripts/Managers/LevelManager.h"
#include "game/Scripts/Menu/MenuEvents.h"
#include "game/Scripts/Events/CloseInputEvent.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/game/GameWorld.h"

using namespace kv::engine;
using kv::quill::gametemplate::events::LevelLoadEvent;
using kv::quill::gametemplate::LifeTimeScope::GameLifeTime;
using kv::quill::gametemplate::managers::AppManager;

TEST(GameLifeTime, EachStartSendsExactlyOneFirstLevelLoadAndKeepsTheScreenAwake) {
    kv::testing::LogCapture log;  // the scope switches the logger off; this puts it back
    // Two launches run in one process, each with its own scene, so state left behind by the first,
    // such as a note that the load was already sent, would make the second round fail.
    for (int launch = 0; launch < 2; ++launch) {
        Scene scene;
        InstallRuntimeSystems(scene);
        auto& scope = scene.CreateObject("GameLifeTime").AddComponent<GameLifeTime>();
        ASSERT_NE(scope.container(), nullptr);

        std::vector<bool> loads;
        // Subscribing here is early enough although the scope already exists, because the load
        // waits for a frame; the empty check below holds the scope to that.
        auto subscription = scope.container()->Resolve<messaging::ISubscriber<LevelLoadEvent>>()->Subscribe(
            [&](const LevelLoadEvent& e) { loads.push_back(e.IsOpenCutoff()); });
        EXPECT_TRUE(loads.empty()) << "nothing is sent before the first frame";

        for (int frame = 0; frame < 10; ++frame) scene.Frame(SecondsToTicks(1.0 / 60));
        // Comparing the whole list checks two things at once: ten frames brought exactly one load,
        // and that load carried false.
        EXPECT_EQ(loads, std::vector<bool>{false}) << "launch " << launch;
        EXPECT_EQ(scene.app().sleepTimeout(), Application::kNeverSleep);
        EXPECT_TRUE(log.errors().empty());

        // The start-up service is one object as itself and under the container's contracts.
        auto self = scope.container()->Resolve<AppManager>();
        // Both sides are compared as the same interface pointer, because a base class part may sit
        // at another address than the object it belongs to.
        EXPECT_EQ(static_cast<di::IAsyncStartable*>(self.get()),
                  scope.container()->Resolve<di::IAsyncStartable>().get());
        // The handler writes to loads by reference, and loads is destroyed before scene at the end
        // of the round, so the subscription has to end first.
        subscription->Dispose();
    }
}

TEST(GameLifeTime, EachMenuMessageHasOneBrokerForPublishersAndSubscribers) {
    namespace events = kv::quill::gametemplate::events;
    kv::testing::LogCapture log;
    Scene scene;
    InstallRuntimeSystems(scene);
    auto& scope = scene.CreateObject("GameLifeTime").AddComponent<GameLifeTime>();
    auto& c = *scope.container();

    // Each message type adds to its own decimal digit: 1 for an open without data, 10 for a close,
    // 100 for each name to keep. One delivery of each, with two kept names, gives 1 + 10 + 200 =
    // 211, so a lost or doubled message shows in its digit.
    int heard = 0;
    auto opens = c.Resolve<messaging::ISubscriber<events::OpenMenuEventPtr>>()->Subscribe(
        [&](const events::OpenMenuEventPtr& e) { heard += e->MenuData() == nullptr ? 1 : 0; });
    auto closes = c.Resolve<messaging::ISubscriber<events::CloseMenuEventPtr>>()->Subscribe(
        [&](const events::CloseMenuEventPtr&) { heard += 10; });
    auto others = c.Resolve<messaging::ISubscriber<events::CloseOtherMenuEventPtr>>()->Subscribe(
        [&](const events::CloseOtherMenuEventPtr& e) { heard += 100 * static_cast<int>(e->KeepMenuNames().size()); });
    using kv::quill::game::Menu::MenuNames;
    c.Resolve<messaging::IPublisher<events::OpenMenuEventPtr>>()->Publish(
        std::make_shared<const events::MenuEvents::OpenMenuEvent>(MenuNames::SettingsMenu, nullptr));
    c.Resolve<messaging::IPublisher<events::CloseMenuEventPtr>>()->Publish(
        std::make_shared<const events::MenuEvents::CloseMenuEvent>(MenuNames::SettingsMenu));
    c.Resolve<messaging::IPublisher<events::CloseOtherMenuEventPtr>>()->Publish(
        std::make_shared<const events::MenuEvents::CloseOtherMenuEvent>(
            std::vector<MenuNames>{MenuNames::GamePlayMenu, MenuNames::HomeMenu}));
    EXPECT_EQ(heard, 211);
    for (auto* s : {&opens, &closes, &others}) (*s)->Dispose();
}

// A scene that lacks references the game needs still starts, but names them and plays no level: the first
// level load goes out and nothing builds a board or opens a screen.
TEST(GameLifeTime, AMissingSceneReferenceIsNamedAndNoLevelIsBuilt) {
    namespace events = kv::quill::gametemplate::events;
    kv::testing::LogCapture log;
    Scene scene;
    InstallRuntimeSystems(scene);
    auto refs = kv::quill::game::scene::GameScene::Build(scene, scene.app().dataPath());
    // The scene is built whole and just these two references are emptied, so the scope has to name
    // them and no others.
    refs.throwBall = {};
    refs.successView = {};
    auto& scope = scene.CreateObject("GameLifeTime").AddComponent<GameLifeTime>(refs);
    ASSERT_NE(scope.container(), nullptr);
    EXPECT_EQ(scope.MissingSceneReferences(), (std::vector<std::string>{"_throwBall", "_successView"}));
    EXPECT_EQ(log.errors(),
              std::vector<std::string>{"the game's scene lacks _throwBall, _successView: no level can be played"});
    EXPECT_FALSE(scope.container()->IsRegistered<kv::quill::gametemplate::managers::LevelManager>());

    std::vector<bool> loads;
    int opened = 0;
    auto& c = *scope.container();
    auto a = c.Resolve<messaging::ISubscriber<LevelLoadEvent>>()->Subscribe(
        [&](const LevelLoadEvent& e) { loads.push_back(e.IsOpenCutoff()); });
    auto b = c.Resolve<messaging::ISubscriber<events::OpenMenuEventPtr>>()->Subscribe(
        [&](const events::OpenMenuEventPtr&) { ++opened; });
    for (int frame = 0; frame < 10; ++frame) scene.Frame(SecondsToTicks(1.0 / 60));
    EXPECT_EQ(loads, std::vector<bool>{false});
    EXPECT_EQ(opened, 0);
    a->Dispose();
    b->Dispose();
}

// Registration order is the order the handlers of one message run: a level load first builds the board and
// opens its screen, and only then switches input back on. No settings screen handles the load yet.
TEST(GameLifeTime, ALevelLoadReachesTheLevelManagerBeforeTheInputManager) {
    namespace events = kv::quill::gametemplate::events;
    kv::testing::TempDir dir;
    kv::testing::GameWorld game(dir / "prefs.sqlite3");
    game.Step();
    // Input is switched off first so that its state can serve as a marker: while it is still off,
    // the input manager has not yet handled the load.
    game.Publish(events::CloseInputEvent());
    ASSERT_FALSE(game.Input().IsInputActive());

    std::vector<bool> inputWhenOpened;
    // The state is sampled at the moment the game-play screen is asked to open. False here and
    // true once Publish has returned means that the level manager ran first; the other order would
    // record true.
    game.Listen<events::OpenMenuEventPtr>([&](const events::OpenMenuEventPtr& e) {
        if (e->MenuName() == kv::quill::game::Menu::MenuNames::GamePlayMenu)
            inputWhenOpened.push_back(game.Input().IsInputActive());
    });
    game.Publish(events::LevelLoadEvent(false));
    EXPECT_EQ(inputWhenOpened, std::vector<bool>{false}) << "the input manager ran before the level manager";
    EXPECT_TRUE(game.Input().IsInputActive());
}
