/*
 * Drives the menu manager through opens and closes by name, then checks which screens are open,
 * the order of the list it keeps, and the journal lines that hooks and views write. Main is a
 * Single screen, so opening it closes the others, while Settings and Popup are Additive and close
 * nothing. The manager can be used only after Build has injected it. Calls to journal.Take() whose
 * result is ignored throw away earlier lines, so the next comparison covers one action.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/framework/Menu/MenuFixture.h"

using namespace kv::engine;
using namespace kv::testing::menu;
using Lines = std::vector<std::string>;
using Screens = std::vector<Screen>;

namespace {
class AbsMenuManagerTest : public MenuFixture {};
}  // namespace

TEST_F(AbsMenuManagerTest, InjectionEmptiesTheMenuRootAndSubscribesOnce) {
    // Has to exist before Build, because the root is emptied during injection.
    auto& placed = w.scene.CreateObject("placed by hand", root);
    Build();
    EXPECT_EQ(manager->relayCount, 1);
    EXPECT_FALSE(placed.activeInHierarchy()) << "gone from the first frame on";
    manager->OpenByName(Screen::Settings);
    EXPECT_EQ(LiveViews(), 1) << "the only view is the factory's";
    // Destruction finishes in the step; until then the removed object can still be among the
    // root's children.
    w.Step();
    EXPECT_EQ(root->children().size(), 1u);
    EXPECT_EQ(manager->MenuRoot(), &root->transform());
}

TEST_F(AbsMenuManagerTest, ASingleOpenClosesTheOthersInListOrderAndDropsTheClosedOnes) {
    Build();
    manager->OpenByName(Screen::Main, Data(1));
    EXPECT_EQ(Listed(), Screens{Screen::Main});
    manager->OpenByName(Screen::Settings);
    manager->OpenByName(Screen::Popup);
    EXPECT_EQ(Listed(), (Screens{Screen::Main, Screen::Settings, Screen::Popup}));
    // Closing keeps a screen in the list, so Settings is now listed but closed when Main opens
    // next.
    manager->CloseMenu(Screen::Settings);
    journal.Take();

    // Main is open: closed and shown again at its place; the closed settings screen is dropped.
    manager->OpenByName(Screen::Main, Data(2));
    // Settings has no hide line because it was closed already. Main reports open=0 because it was
    // hidden before being shown again.
    EXPECT_EQ(journal.Take(), (Lines{"main.hide", "view main.off", "popup.hide", "view popup.off", "main.update",
                                     "main.show open=0 active=0 data=2", "view main.on"}));
    EXPECT_EQ(Listed(), (Screens{Screen::Main, Screen::Popup}));

    // A closed Single screen is dropped too, and appended again behind the others.
    manager->OpenByName(Screen::Settings);
    // The list is now Main, Popup, Settings, with only Settings open. Opening Main drops the
    // closed Main and Popup, closes Settings but keeps it, and appends Main, which gives Settings,
    // Main.
    manager->CloseMenu(Screen::Main);
    manager->OpenByName(Screen::Main, Data(3));
    EXPECT_EQ(Listed(), (Screens{Screen::Settings, Screen::Main}));
    EXPECT_TRUE(main->IsAlreadyOpened());
    EXPECT_FALSE(settings->IsAlreadyOpened());
}

TEST_F(AbsMenuManagerTest, AnAdditiveOpenClosesNothingAndReshowsAnOpenScreenWithoutHidingIt) {
    Build();
    manager->OpenByName(Screen::Main);
    manager->OpenByName(Screen::Settings);
    journal.Take();
    manager->OpenByName(Screen::Settings, Data(5));
    EXPECT_EQ(journal.Take(), (Lines{"settings.update", "settings.show open=1 active=1 data=5"}));
    EXPECT_TRUE(main->IsAlreadyOpened());
    EXPECT_EQ(Listed(), (Screens{Screen::Main, Screen::Settings}));
}

TEST_F(AbsMenuManagerTest, ClosingByNameTouchesOnlyAnOpenScreenOfThatName) {
    Build();
    manager->CloseMenu(Screen::Popup);  // never opened
    manager->OpenByName(Screen::Popup);
    manager->CloseMenu(Screen::Popup);
    journal.Take();
    manager->CloseMenu(Screen::Popup);  // already closed
    manager->OpenByName(Screen::Spare);  // a name with no screen
    EXPECT_TRUE(journal.Take().empty());
    // The closed popup stays listed, and the name with no screen adds no entry.
    EXPECT_EQ(Listed(), Screens{Screen::Popup});
}

TEST_F(AbsMenuManagerTest, CloseOthersWithAKeepListClosesTheRestAndDropsNothing) {
    Build();
    manager->OpenByName(Screen::Main);
    manager->OpenByName(Screen::Settings);
    manager->OpenByName(Screen::Popup);
    manager->CloseOthers(std::vector<Screen>{Screen::Settings});
    EXPECT_FALSE(main->IsAlreadyOpened());
    EXPECT_TRUE(settings->IsAlreadyOpened());
    EXPECT_FALSE(popup->IsAlreadyOpened());
    // An empty keep list spares no screen, so Settings closes as well; all three remain listed.
    manager->CloseOthers(std::vector<Screen>{});
    EXPECT_FALSE(settings->IsAlreadyOpened());
    EXPECT_EQ(Listed(), (Screens{Screen::Main, Screen::Settings, Screen::Popup}));
}

TEST_F(AbsMenuManagerTest, AFailingHookEndsASingleOpenWhereItStands) {
    Build();
    manager->OpenByName(Screen::Settings);
    manager->OpenByName(Screen::Popup);
    // Settings comes first in the list, so its exception leaves the open before Popup is closed
    // and before Main is listed.
    settings->failOnHide = true;
    EXPECT_THROW(manager->OpenByName(Screen::Main), std::runtime_error);
    EXPECT_TRUE(popup->IsAlreadyOpened()) << "screens after the failure are not closed";
    EXPECT_FALSE(main->IsAlreadyOpened());
    EXPECT_EQ(Listed(), (Screens{Screen::Settings, Screen::Popup}));
}

TEST_F(AbsMenuManagerTest, AHookMayOpenAnotherScreenInsideAnOpen) {
    Build();
    // The popup opens itself over the main screen while the main screen is being shown.
    main->afterShow = [this] { manager->OpenByName(Screen::Popup); };
    // Popup is appended while this call is still running. Main comes out first, so it must be
    // listed before its hook runs.
    manager->OpenByName(Screen::Main);
    EXPECT_TRUE(main->IsAlreadyOpened());
    EXPECT_TRUE(popup->IsAlreadyOpened());
    EXPECT_EQ(Listed(), (Screens{Screen::Main, Screen::Popup}));
}

TEST_F(AbsMenuManagerTest, TheManagerTellsWhileABlockingScreenIsOpen) {
    popupTemplate->SetBlocksBelow(true);
    Build();
    manager->OpenByName(Screen::Main);
    manager->OpenByName(Screen::Settings);
    EXPECT_FALSE(manager->IsBlockingMenuOpen());
    manager->OpenByName(Screen::Popup);
    EXPECT_TRUE(manager->IsBlockingMenuOpen());
    // The closed popup no longer counts, so the answer depends on the screen being open and not on
    // its flag alone.
    manager->CloseMenu(Screen::Popup);
    EXPECT_FALSE(manager->IsBlockingMenuOpen());
}
