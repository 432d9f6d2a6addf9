/*
 * Opens the success popup as a win would and follows the stored level through it. Opening the
 * popup raises the level, while the next button only closes it and loads what is already stored.
 * The tests check that order, that the raise happens once for each win, and that it stops at the
 * largest int.
 */
#include "game/Scripts/Presenters/SuccessPresenter.h"

#include <gtest/gtest.h>

#include <limits>

#include "ScreenFixture.h"

using kv::testing::ScreenFixture;

namespace {
using SuccessScreen = ScreenFixture;

// Passes the level stored at the time of the call. Callers step a frame before they use the popup.
void OpenSuccess(kv::testing::ScreenWorld& w, float movesLeft) {
    namespace events = kv::quill::gametemplate::events;
    w.Publish(std::make_shared<const events::MenuEvents::OpenMenuEvent>(
        kv::quill::game::Menu::MenuNames::SuccessMenu,
        std::make_shared<const kv::quill::game::Menu::SuccessViewData>(w.Model().Level(), movesLeft)));
}
}  // namespace

TEST_F(SuccessScreen, RaisesTheStoredLevelOnceAndClosesBeforeTheNextLoad) {
    Show(2);
    OpenSuccess(w, 3.7f);
    w.Step();
    ASSERT_NE(w.SuccessShown(), nullptr);
    EXPECT_EQ(w.Model().Level(), 3);
    // 3.7 moves left show as 3: the fraction is dropped, not rounded to 4.
    EXPECT_EQ(w.SuccessShown()->references().TotalDiamondText->text(), "3");

    // Both start with values the checks reject, so the test also fails if no load is heard.
    bool openAtLoad = true;
    int levelAtLoad = -1;
    Sub<kv::quill::gametemplate::events::LevelLoadEvent>([&](const auto&) {
        openAtLoad = w.Success().IsAlreadyOpened();
        levelAtLoad = w.Model().Level();
    });
    auto* next = w.SuccessShown()->references().NextLevelButton.get();
    next->Click();
    EXPECT_FALSE(openAtLoad);
    EXPECT_EQ(levelAtLoad, 3);
    EXPECT_EQ(w.Model().Level(), 3) << "the click raises nothing";
    // Read without stepping a frame: the load has already run inside the click.
    EXPECT_EQ(Refs().LevelText->text(), "Lvl 3");
    next->Click();  // the old view is on its way out and listens no more
    EXPECT_EQ(w.Model().Level(), 3);
}

TEST_F(SuccessScreen, ANewPopupEachWinHasAWorkingNextButton) {
    Show(2);
    // The first win takes the level from 2 to 3 and the second from 3 to 4, so a popup that raised
    // it twice or not at all would miss the final 4.
    for (int win = 0; win < 2; ++win) {
        OpenSuccess(w, 0.0f);
        w.Step();
        ASSERT_NE(w.SuccessShown(), nullptr) << win;
        EXPECT_EQ(w.SuccessShown()->references().TotalDiamondText->text(), "0");
        auto* next = w.SuccessShown()->references().NextLevelButton.get();
        EXPECT_TRUE(next->interactable()) << win;
        next->Click();
        w.Step();
    }
    EXPECT_EQ(w.Model().Level(), 4);
}

TEST_F(SuccessScreen, TheLastLevelThereIsStaysTheStoredLevel) {
    Show(2);
    // Set after Show, because no level file exists for this number. Adding one to it would
    // overflow a signed int.
    w.Model().SetLevel(std::numeric_limits<int>::max());
    OpenSuccess(w, 0.0f);
    w.Step();
    EXPECT_EQ(w.Model().Level(), std::numeric_limits<int>::max()) << "one more win does not wrap round";
}
