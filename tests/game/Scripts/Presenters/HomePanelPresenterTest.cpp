/*
 * Drives the home screen through published menu messages and button clicks, then reads the shown
 * view's references to check what a player would see. Open sends the open message and steps one
 * frame; the tests then step many frames to let the fill animation or the delayed level load run
 * out. Expected values depend on the level: its number sets the strip of five texts, and level 1
 * is the case without a fill. Loads are observed through the base fixture's counter and through
 * the cutoff flags gathered here.
 */
#include "game/Scripts/Presenters/HomePanelPresenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"

using kv::testing::ScreenFixture;

namespace {
namespace events = kv::quill::gametemplate::events;
using kv::quill::game::Menu::HomePanelView;
using kv::quill::game::Menu::HomePanelViewData;
using kv::quill::game::Menu::MenuNames;

// Adds the cutoff flag of each load to what the base fixture counts. Both subscribe to
// LevelLoadEvent, so levelLoads and the size of cutoffLoads grow together.
struct HomeScreen : ScreenFixture {
    std::vector<bool> cutoffLoads;

    HomeScreen() {
        Sub<events::LevelLoadEvent>([this](const events::LevelLoadEvent& e) { cutoffLoads.push_back(e.IsOpenCutoff()); });
    }
    // Opens the home screen (with no data when level is 0) and lets a frame pass so its buttons are wired.
    const HomePanelView::References& Open(int level) {
        // Stays null for level 0, which is how a test opens the screen without view data; a real
        // level 0 cannot be passed through here.
        kv::quill::corekit::menu::MenuDataPtr data;
        if (level != 0) data = std::make_shared<const HomePanelViewData>(level);
        w.Publish(std::make_shared<const events::MenuEvents::OpenMenuEvent>(MenuNames::HomeMenu, data));
        w.Step();
        // EXPECT rather than ASSERT, because the ASSERT macros only work in functions that return
        // void.
        EXPECT_NE(w.HomeShown(), nullptr);
        // The reference belongs to the view now shown. After a Close, take a new one from the next
        // Open, as the mid-chain test does.
        return w.HomeShown()->references();
    }
    // Only sends the message; callers step frames afterwards before they check that the screen is
    // gone.
    void Close() {
        w.Publish(std::make_shared<const events::MenuEvents::CloseMenuEvent>(MenuNames::HomeMenu));
    }
    static std::vector<std::string> Strip(const HomePanelView::References& refs) {
        std::vector<std::string> texts;
        for (const auto& t : refs.LevelTexts) texts.push_back(t->text());
        return texts;
    }
};
}  // namespace

TEST_F(HomeScreen, LevelOneNumbersTheStripFromOneAndRunsNoFill) {
    w.Model().SetTotalMoney(120);
    // A text 0 that no number could be: a screen writing "0" there would show.
    w.homeTemplate->references().LevelTexts[0]->SetText("none before");
    const auto& refs = Open(1);
    EXPECT_EQ(refs.CoinText->text(), "120");
    EXPECT_EQ(Strip(refs), (std::vector<std::string>{"none before", "1", "2", "3", "4"}));  // text 0 is not written
    EXPECT_FALSE(refs.FirstLevelObject->activeSelf());
    EXPECT_FALSE(refs.FillStickImage->gameObject().activeSelf());
    // Taken before the long wait, so that the later comparison proves the strip was not scrolled
    // at level 1.
    const glm::vec2 stripStart = refs.LevelImagesParent->anchoredPosition();

    w.Step(150);  // 3 s real: far past the whole chain
    EXPECT_FLOAT_EQ(refs.PlayButton->transform().localScale().x, 1.0f);  // the later grow wins over the shrink
    EXPECT_FLOAT_EQ(refs.FillStickImage->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(refs.FillLevelImage->fillAmount(), 0.0f);
    EXPECT_EQ(refs.LevelImagesParent->anchoredPosition(), stripStart);
    EXPECT_TRUE(refs.NextStageShadow->activeSelf());
}

TEST_F(HomeScreen, LaterLevelNumbersTheStripAroundItAndRunsTheWholeChain) {
    const auto& refs = Open(5);
    // The current level sits at index 1: text i shows level - 1 + i, so level 5 gives 4 to 8. At
    // level 1 the same rule would give 0 for text 0, the one left unwritten there.
    EXPECT_EQ(Strip(refs), (std::vector<std::string>{"4", "5", "6", "7", "8"}));
    EXPECT_TRUE(refs.FirstLevelObject->activeSelf());
    EXPECT_TRUE(refs.FillStickImage->gameObject().activeSelf());
    EXPECT_NEAR(refs.FillStickImage->fillAmount(), 0.0f, 0.05f);  // reset, one frame into the fill
    EXPECT_NE(refs.NextStageImage->sprite(), refs.StageCompleteSprite);

    // The same 150 frames as in the level 1 test, so the end states of the two can be compared:
    // there both fills stay at 0 and the shadow stays on, here both reach their end value and it
    // goes.
    w.Step(150);
    EXPECT_FLOAT_EQ(refs.FillStickImage->fillAmount(), HomePanelView::kFillStickImageFillAmount);
    EXPECT_FLOAT_EQ(refs.FillLevelImage->fillAmount(), 1.0f);
    EXPECT_EQ(refs.NextStageImage->sprite(), refs.StageCompleteSprite);
    EXPECT_FALSE(refs.NextStageShadow->activeSelf());
    EXPECT_NEAR(refs.NextStageObject->transform().localScale().x, 1.0f, 1e-4f);  // pulsed and back
    EXPECT_EQ(refs.LevelImagesParent->anchoredPosition(), glm::vec2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(refs.PlayButton->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(refs.FillStickImage->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(refs.FirstLevelImage->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(refs.LevelTexts[0]->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(refs.LevelTexts[1]->alpha(), 1.0f);
}

TEST_F(HomeScreen, OpenedWithoutDataShowsTheStoredLevel) {
    w.Model().SetLevel(3);
    // Without data the level comes from the model: stored level 3 gives a strip from 2 to 6.
    const auto& refs = Open(0);
    EXPECT_EQ(Strip(refs), (std::vector<std::string>{"2", "3", "4", "5", "6"}));
}

TEST_F(HomeScreen, APlayPressedTwiceLoadsTheStoredLevelOnceAfterASecond) {
    w.Model().SetLevel(3);
    const auto& refs = Open(3);
    refs.PlayButton->Click();
    EXPECT_TRUE(refs.CloseCutoffObj->activeSelf());
    w.Step(10);
    refs.PlayButton->Click();
    EXPECT_EQ(Plays(6), 2);  // both presses click
    // 10 + 38 = 48 frames after the first press at 0.02 s each, just short of the second the load
    // waits for.
    w.Step(38);              // 0.98 s real since the first press
    EXPECT_EQ(levelLoads, 0);
    // Goes well past a full second after the second press too, so a load started by that press
    // would also have been counted.
    w.Step(60);
    EXPECT_EQ(levelLoads, 1);
    // A load from the home screen asks for the cutoff to open, unlike the restart from the
    // settings popup.
    EXPECT_EQ(cutoffLoads, std::vector<bool>{true});
    EXPECT_EQ(w.HomeShown(), nullptr);  // the game-play screen took its place
    ASSERT_NE(w.PlayView(), nullptr);
    EXPECT_EQ(w.Model().Level(), 3);
}

TEST_F(HomeScreen, ClosingMidChainOrMidCutoffLeavesNothingBehind) {
    Open(5);
    w.Step(15);  // the level background is filling
    Close();
    // Far longer than the rest of the chain needs, so a step still scheduled after the close would
    // have had its turn.
    w.Step(150);
    EXPECT_EQ(w.HomeShown(), nullptr);

    const auto& refs = Open(5);
    EXPECT_NEAR(refs.FillStickImage->fillAmount(), 0.0f, 0.05f);  // restarted from the reset, one frame in
    refs.PlayButton->Click();
    // 20 frames are 0.4 s, so the screen closes while the load is still waiting; the 100 frames
    // after that pass the moment it was due.
    w.Step(20);
    Close();
    w.Step(100);
    EXPECT_EQ(levelLoads, 0);
    EXPECT_EQ(w.HomeShown(), nullptr);
}

TEST_F(HomeScreen, SettingsOpensThePopupInItsHomeFormOverTheScreen) {
    const auto& refs = Open(2);
    refs.SettingsButton->Click();
    w.Step();
    ASSERT_NE(w.SettingsShown(), nullptr);
    // The restart button is what tells the two forms apart: opened from home, there is no level in
    // play to restart.
    EXPECT_FALSE(w.SettingsShown()->references().RestartLevelButton->gameObject().activeSelf());
    EXPECT_NE(w.HomeShown(), nullptr);
}
