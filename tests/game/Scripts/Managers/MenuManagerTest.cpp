/*
 * Drives the menu manager through its three messages, open, close and close others, and checks
 * which screens it lists, which are open and in what order their hooks run. Probe presenters stand
 * in for the screens and write every show and hide into one shared journal, which Take reads and
 * empties. Listed and open are separate states: closing a screen hides it but leaves it in the
 * list, and opening the single-mode screen again reduces the list to that one. The constructor
 * sets up scene objects, then templates, then the container, because each needs the one before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/messaging/BrokerRegistration.h"
#include "framework/Extensions/QuillLifeTimeExtensions.h"
#include "framework/Menu/MenuFactoryExtension.h"
#include "game/Scripts/Managers/MenuManager.h"
#include "game/Scripts/Menu/MenuEvents.h"
#include "game/Scripts/Menu/MenuNames.h"
#include "game/Scripts/Menu/MenuPresenterTable.h"
#include "support/framework/MenuProbes.h"
#include "support/framework/ScopeWorld.h"

using namespace kv::engine;
using namespace kv::testing::menu;
using kv::quill::corekit::extensions::QuillLifeTimeExtensions;
using kv::quill::corekit::menu::MenuFactoryExtension;
using kv::quill::corekit::menu::MenuMode;
using kv::quill::game::Menu::MenuNames;
using kv::quill::game::Menu::MenuPresenterTable;
using kv::quill::gametemplate::managers::MenuManager;
using kv::testing::ScopeWorld;
namespace events = kv::quill::gametemplate::events;
using Lines = std::vector<std::string>;

namespace {
// Stand-ins for the game's screens, with the game's names and modes.
using GamePlay = ProbePresenter<MenuNames, MenuNames::GamePlayMenu, MenuMode::Single, "play">;
using Settings = ProbePresenter<MenuNames, MenuNames::SettingsMenu, MenuMode::Additive, "settings">;
using Success = ProbePresenter<MenuNames, MenuNames::SuccessMenu, MenuMode::Additive, "success">;

// Holds a scene with one manager, a root for its views and three probe screens. The tests act
// through the message helpers and read the result from Listed, OpenStates and the journal, so they
// depend on what the manager does and not on how.
class MenuManagerTest : public ::testing::Test {
protected:
    MenuManagerTest() {
        auto& managerObject = w.scene.CreateObject("MenuManager");
        root = &w.scene.CreateObject("MenuRoot", &managerObject);
        manager = &managerObject.AddComponent<MenuManager>();
        // The root must be set before Build, because the menu factories registered there take it
        // from the manager as the parent of their views.
        manager->SetMenuRoot(&root->transform());
        auto& playView = Template<GamePlay>("play view");
        // The three screens differ so that the cases can be told apart: game play is destroyed
        // when closed, settings stays and covers what is below, and success does both.
        playView.SetDestroyWhenClosed(true);
        auto& settingsView = Template<Settings>("settings view");
        settingsView.SetBlocksBelow(true);
        auto& successView = Template<Success>("success view");
        successView.SetBlocksBelow(true);
        successView.SetDestroyWhenClosed(true);

        w.Build([&](di::ContainerBuilder& b, const auto& relay) {
            b.RegisterInstance(journalPtr);
            // The manager was made as a scene component, so the container gets the existing object
            // here and does not create a second one.
            b.RegisterComponent(*manager);
            QuillLifeTimeExtensions::RegisterSubscribable<GamePlay>(b, di::Lifetime::Singleton).AsSelf();
            QuillLifeTimeExtensions::RegisterSubscribable<Settings>(b, di::Lifetime::Singleton).AsSelf();
            QuillLifeTimeExtensions::RegisterSubscribable<Success>(b, di::Lifetime::Singleton).AsSelf();
            // The table is filled from the container's singletons, so it holds the same presenters
            // that play, settings and success point to below. With another lifetime the tests
            // would watch objects the manager never uses.
            b.RegisterFactory<MenuPresenterTable>(
                [](di::IObjectResolver& r) {
                    MenuPresenterTable table;
                    table.Add(r.Resolve<GamePlay>());
                    table.Add(r.Resolve<Settings>());
                    table.Add(r.Resolve<Success>());
                    return table;
                },
                di::Lifetime::Singleton);
            auto* parent = manager->MenuRoot();
            MenuFactoryExtension::RegisterMenuFactory<MenuNames, GamePlay::ViewType, GamePlay>(b, playView, parent,
                                                                                              di::Lifetime::Scoped);
            MenuFactoryExtension::RegisterMenuFactory<MenuNames, Settings::ViewType, Settings>(b, settingsView, parent,
                                                                                              di::Lifetime::Scoped);
            MenuFactoryExtension::RegisterMenuFactory<MenuNames, Success::ViewType, Success>(b, successView, parent,
                                                                                            di::Lifetime::Scoped);
            // Publishers and subscribers of these messages meet in the brokers; the helpers below
            // send through them and never call the manager directly.
            messaging::RegisterMessageBroker<events::OpenMenuEventPtr>(b, relay);
            messaging::RegisterMessageBroker<events::CloseMenuEventPtr>(b, relay);
            messaging::RegisterMessageBroker<events::CloseOtherMenuEventPtr>(b, relay);
        });
        play = w.Resolve<GamePlay>();
        settings = w.Resolve<Settings>();
        success = w.Resolve<Success>();
    }

    void OpenMenu(MenuNames name, int data = 0) {
        w.Resolve<messaging::IPublisher<events::OpenMenuEventPtr>>()->Publish(
            std::make_shared<const events::MenuEvents::OpenMenuEvent>(name, std::make_shared<const ProbeData>(data)));
    }
    void CloseMenu(MenuNames name) {
        w.Resolve<messaging::IPublisher<events::CloseMenuEventPtr>>()->Publish(
            std::make_shared<const events::MenuEvents::CloseMenuEvent>(name));
    }
    void CloseOthers(std::vector<MenuNames> keep) {
        w.Resolve<messaging::IPublisher<events::CloseOtherMenuEventPtr>>()->Publish(
            std::make_shared<const events::MenuEvents::CloseOtherMenuEvent>(std::move(keep)));
    }
    std::vector<MenuNames> Listed() const {
        std::vector<MenuNames> out;
        for (const auto& p : manager->MenuList()) out.push_back(p->MenuName());
        return out;
    }
    // The order is fixed as game play, settings, success, so {true, false, false} means that just
    // the game-play screen is open.
    std::vector<bool> OpenStates() const {
        return {play->IsAlreadyOpened(), settings->IsAlreadyOpened(), success->IsAlreadyOpened()};
    }

    ScopeWorld w;
    std::shared_ptr<MenuJournal> journalPtr = std::make_shared<MenuJournal>();
    // Bound to the object journalPtr owns, so it has to be declared after it: members are
    // initialised in the order they are declared.
    MenuJournal& journal = *journalPtr;
    GameObject* root = nullptr;
    MenuManager* manager = nullptr;
    std::shared_ptr<GamePlay> play;
    std::shared_ptr<Settings> settings;
    std::shared_ptr<Success> success;

private:
    template <class P>
    typename P::ViewType& Template(const char* name) {
        auto& view = w.scene.CreateTemplate(name).AddComponent<typename P::ViewType>();
        // Set on the template so that the views copied from it write to the same journal as the
        // presenters.
        view.journal = journalPtr;
        return view;
    }
};
}  // namespace

TEST_F(MenuManagerTest, GamePlaySettingsSuccessClosedThenGamePlayAgainLeavesOneListedScreen) {
    OpenMenu(MenuNames::GamePlayMenu, 1);
    EXPECT_EQ(Listed(), std::vector<MenuNames>{MenuNames::GamePlayMenu});
    OpenMenu(MenuNames::SettingsMenu);
    OpenMenu(MenuNames::SuccessMenu);
    EXPECT_EQ(Listed(), (std::vector<MenuNames>{MenuNames::GamePlayMenu, MenuNames::SettingsMenu,
                                                MenuNames::SuccessMenu}));
    EXPECT_TRUE(manager->IsBlockingMenuOpen()) << "the popups cover the game-play screen";

    CloseMenu(MenuNames::SettingsMenu);
    CloseMenu(MenuNames::SuccessMenu);
    // Closing two of the three screens does not shorten the list.
    EXPECT_EQ(Listed().size(), 3u);
    EXPECT_EQ(OpenStates(), (std::vector<bool>{true, false, false}));
    // Settings and success are still listed and still marked as blocking, so the answer has to
    // depend on which screens are open.
    EXPECT_FALSE(manager->IsBlockingMenuOpen());

    // Throws away the lines of the first part, so that the comparison below sees just the second
    // opening.
    journal.Take();
    OpenMenu(MenuNames::GamePlayMenu, 2);
    // The game-play screen is of single mode: opening it drops the two closed popups from the
    // list, and it is listed once although it was there before.
    EXPECT_EQ(Listed(), std::vector<MenuNames>{MenuNames::GamePlayMenu});
    EXPECT_EQ(OpenStates(), (std::vector<bool>{true, false, false}));
    // The game-play view is destroy-on-close: hidden, hidden again as it goes, then made afresh (the copy
    // of the active template wakes, is hidden, and is shown once OnShow has run).
    EXPECT_EQ(journal.Take(), (Lines{"play.hide", "view play.off", "play.hide", "view play.on", "view play.off",
                                     "play.show open=0 active=0 data=2", "view play.on"}));
}

TEST_F(MenuManagerTest, TwoGamePlayOpensHideItBetweenTheTwoShows) {
    OpenMenu(MenuNames::GamePlayMenu, 1);
    OpenMenu(MenuNames::GamePlayMenu, 2);
    std::vector<std::string> hooks;
    for (const auto& line : journal.Take())
        if (line.rfind("play.", 0) == 0) hooks.push_back(line.substr(0, line.find(' ')));
    // The second open hides the screen twice, once as it closes and once as its view is destroyed,
    // before it is shown again.
    EXPECT_EQ(hooks, (Lines{"play.show", "play.hide", "play.hide", "play.show"}));
    EXPECT_TRUE(play->IsAlreadyOpened());
    // One frame passes before the count, so that a view whose removal waits for the end of a frame
    // is gone from the root by then.
    w.Step();
    int live = 0;
    for (const auto& c : root->children()) live += c->activeSelf() ? 1 : 0;
    EXPECT_EQ(live, 1) << "one game-play screen shown";
}

TEST_F(MenuManagerTest, MessagesThatNameNoOpenScreenChangeNothing) {
    OpenMenu(MenuNames::GamePlayMenu);
    journal.Take();
    struct Case {
        const char* what;
        std::function<void()> send;
    };
    const std::vector<Case> cases = {
        {"open FailMenu", [&] { OpenMenu(MenuNames::FailMenu); }},
        {"open HomeMenu, which has no presenter here", [&] { OpenMenu(MenuNames::HomeMenu); }},
        {"open a value outside the names", [&] { OpenMenu(static_cast<MenuNames>(9)); }},
        {"close a screen that is not open", [&] { CloseMenu(MenuNames::SettingsMenu); }},
        {"close FailMenu", [&] { CloseMenu(MenuNames::FailMenu); }},
        {"an empty open message",
         [&] { w.Resolve<messaging::IPublisher<events::OpenMenuEventPtr>>()->Publish(nullptr); }},
    };
    // No case may change anything, so every one starts from the same open game-play screen and
    // their order does not matter.
    for (const auto& c : cases) {
        c.send();
        EXPECT_TRUE(journal.Take().empty()) << c.what;
        EXPECT_EQ(Listed(), std::vector<MenuNames>{MenuNames::GamePlayMenu}) << c.what;
        EXPECT_EQ(OpenStates(), (std::vector<bool>{true, false, false})) << c.what;
    }
}

TEST_F(MenuManagerTest, CloseOthersKeepsTheNamedScreensOpenAndEveryScreenListed) {
    OpenMenu(MenuNames::GamePlayMenu);
    OpenMenu(MenuNames::SettingsMenu);
    OpenMenu(MenuNames::SuccessMenu);
    // The names are the screens to keep, not the ones to close: settings and success close, but
    // all three stay in the list.
    CloseOthers({MenuNames::GamePlayMenu});
    EXPECT_EQ(OpenStates(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Listed().size(), 3u);
}

TEST_F(MenuManagerTest, ADisabledManagerIgnoresMenuMessagesForGood) {
    OpenMenu(MenuNames::GamePlayMenu);
    // Disabling ends the manager's subscriptions, and enabling it again below does not bring them
    // back, so the settings screen stays closed even then.
    manager->SetEnabled(false);
    journal.Take();
    OpenMenu(MenuNames::SettingsMenu);
    CloseMenu(MenuNames::GamePlayMenu);
    // An empty keep list would close every screen if it were heard; the game-play screen is still
    // open at the end.
    CloseOthers({});
    EXPECT_TRUE(journal.Take().empty());
    manager->SetEnabled(true);
    OpenMenu(MenuNames::SettingsMenu);
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_EQ(OpenStates(), (std::vector<bool>{true, false, false}));
}
