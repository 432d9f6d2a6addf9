/*
 * Checks the payout of stars and the timed tutorial overlays of the game-play screen. The fixture
 * records the lists carried by highlight events and counts coin flights and haptics. A test sets
 * the stored tutorial step, shows a level, and publishes events or presses the hammer button. It
 * then runs the scene in 10 ms frames to just before and just after a delay, which pins down when
 * an overlay changes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ScreenFixture.h"
#include "engine/ui/UiParticleBurst.h"
#include "game/Scripts/Events/CloseLevel0TutorialEvent.h"
#include "game/Scripts/Events/GainStarEvent.h"
#include "game/Scripts/Events/TutorialItemParticleEvent.h"

using kv::testing::ScreenFixture;

namespace {
namespace events = kv::quill::gametemplate::events;
using kv::engine::haptics::HapticPreset;
using kv::quill::gametemplate::level::SoundType;
constexpr int kStarStart = static_cast<int>(SoundType::starStart);
constexpr int kStarEnd = static_cast<int>(SoundType::starEnd);
constexpr std::int64_t kTick = kv::engine::kTicksPerSecond / 100;  // 10 ms of real time

struct GamePlayTutorial : ScreenFixture {
    // The lists the highlights carried: the input manager's own tables, never copies of them.
    using Lists = std::vector<const std::vector<int>*>;
    // Two of these lists are equal only if they hold the same addresses, so a table with equal
    // numbers stored elsewhere does not match.
    Lists highlights;
    GamePlayTutorial() {
        // Subscribed in the constructor, before any level is shown, because showing a level can
        // itself raise a highlight.
        Sub<events::TutorialItemParticleEvent>([this](const events::TutorialItemParticleEvent& e) {
            EXPECT_TRUE(e.IsUse());
            highlights.push_back(&e.ItemIds());
        });
    }
    const kv::quill::gametemplate::managers::InputManager& Input() {
        return *w.Resolve<kv::quill::gametemplate::managers::InputManager>();
    }
    static bool Shown(const kv::engine::Handle<kv::engine::GameObject>& o) { return o->activeSelf(); }
    void Seconds(double s) {
        // A remainder shorter than a frame still takes a whole one, so at least the asked time
        // passes.
        for (std::int64_t t = 0; t < kv::engine::SecondsToTicks(s); t += kTick) w.board.scene.Frame(kTick);
    }
    // The coin flights under the shown screen that have left (their wait is over).
    int Leaving() {
        // Counts only bursts that play and no longer wait, so the number drops again as flights
        // arrive.
        int n = 0;
        for (auto* system : w.PlayView()->gameObject().GetComponentsInChildren<kv::quill::gametemplate::Objects::UiParticleSystem>())
            for (auto* burst : system->gameObject().GetComponentsInChildren<kv::engine::ui::UiParticleBurst>())
                n += burst->isPlaying() && !burst->isWaiting() ? 1 : 0;
        return n;
    }
    int Haptics(HapticPreset preset) {
        int n = 0;
        for (auto p : w.board.haptic->played()) n += p == preset ? 1 : 0;
        return n;
    }
};
}  // namespace

TEST_F(GamePlayTutorial, ThreeStarsLeaveOnRealTimeAndEachArrivalPaysOneCoin) {
    Show(3);
    w.board.prefs->SetInt("Haptic", 0);
    w.Resolve<kv::engine::haptics::Haptics>()->SetEnabled(true);
    // Drops whatever was played so far, so the counts below belong to the payout alone.
    w.board.haptic->Clear();
    // On scaled time the second coin would leave after about 6 steps (0.15 s / 2.5) and not after
    // 15, so the step checks below would fail.
    w.board.scene.time().SetTimeScale(2.5f);  // the payout ignores it
    const int money = w.Model().TotalMoney();
    auto& star = w.board.scene.CreateObject("Star");
    star.transform().SetPosition({0.5f, 2.0f, 0.0f});

    w.Publish(events::GainStarEvent(3, kv::engine::Handle(&star.transform())));
    // All three soft impacts come with the event itself, before a single frame has run.
    EXPECT_EQ(Haptics(HapticPreset::SoftImpact), 3);
    std::vector<int> leftAt;  // in 10 ms steps
    std::vector<int> soundsAt;
    std::vector<int> coinsAt;
    int left = 0, sounds = 0, coins = money;
    // Step 0 looks before any frame has run, so whatever happens at once is noted as 0. The 200
    // frames after it cover 2 s, enough for all arrivals.
    for (int step = 0; step <= 200; ++step) {
        if (step > 0) w.board.scene.Frame(kTick);
        // The count only rises: a step is noted when more coins are in the air than ever before.
        // Three entries therefore need the first coin still flying when the third leaves.
        for (int n = Leaving(); left < n; ++left) leftAt.push_back(step);
        for (int n = Plays(kStarStart); sounds < n; ++sounds) soundsAt.push_back(step);
        for (int n = w.Model().TotalMoney(); coins < n; ++coins) coinsAt.push_back(step);
    }
    ASSERT_EQ(leftAt.size(), 3u);
    EXPECT_LE(leftAt[0], 1);
    // The departures are 0.15 s apart, so they fall at about steps 0, 15 and 30, give or take one
    // frame.
    EXPECT_NEAR(leftAt[1], 15, 1);
    EXPECT_NEAR(leftAt[2], 30, 1);
    // The start sounds do not go with the single departures: all three fall in one step, around
    // the last of them.
    EXPECT_EQ(soundsAt, (std::vector<int>{soundsAt[0], soundsAt[0], soundsAt[0]}));
    EXPECT_NEAR(soundsAt[0], 30, 1);
    ASSERT_EQ(coinsAt.size(), 3u) << "one coin per star";
    EXPECT_LT(coinsAt[0], coinsAt[2]) << "each coin on its own arrival";
    EXPECT_EQ(w.Model().TotalMoney(), money + 3);
    EXPECT_EQ(Refs().TotalMoneyText->text(), std::to_string(money + 3));
    EXPECT_EQ(Plays(kStarEnd), 3);
    EXPECT_EQ(Haptics(HapticPreset::MediumImpact), 3);
    EXPECT_EQ(Leaving(), 0) << "the flights are gone";

    // A gain of no stars must start no flight and pay nothing.
    w.Publish(events::GainStarEvent(0, kv::engine::Handle(&star.transform())));
    Seconds(1.0);
    EXPECT_EQ(w.Model().TotalMoney(), money + 3);
}

TEST_F(GamePlayTutorial, LevelFiveForcesTheHammerStepAndStockAtEveryShowing) {
    // One pair lies below the forced values and one above, so both ending at step 6 with 2 hammers
    // shows that they are set, not added to or only raised.
    for (auto [tutorial, stock] : {std::pair{0, 0}, std::pair{9, 7}}) {
        w.Model().SetTutorial(tutorial);
        w.Model().SetHammerBoosterCount(stock);
        Show(5);
        EXPECT_EQ(w.Model().Tutorial(), 6);
        EXPECT_EQ(w.Model().HammerBoosterCount(), 2);
        EXPECT_TRUE(Shown(Refs().Tutorial3));
        EXPECT_TRUE(Shown(Refs().Level5TutorialBlackBG));
        EXPECT_TRUE(Shown(Refs().Level5TutorialHandGesture));
        Seconds(4.1);
        EXPECT_FALSE(Shown(Refs().Tutorial3));
        EXPECT_FALSE(Shown(Refs().Level5TutorialBlackBG));
        EXPECT_TRUE(Shown(Refs().Level5TutorialHandGesture)) << "the hand stays";
    }

    // Choosing the hammer from stock moves the tutorial to its hand and slots; a later step does not.
    highlights.clear();
    // The loop left the tutorial at step 6, and this press moves it on only because of that.
    Refs().ShuffleButton->onClick().Invoke();
    EXPECT_FALSE(Shown(Refs().Level5TutorialHandGesture));
    EXPECT_EQ(highlights, Lists{&Input().Tutorial2Step1()});
    w.Model().SetTutorial(7);
    highlights.clear();
    Refs().ShuffleButton->onClick().Invoke();
    EXPECT_TRUE(highlights.empty());
}

TEST_F(GamePlayTutorial, LevelZeroOpensOnlyOnItsFirstStepAndClosesEachFinishedStep) {
    // The step is stored before the level is shown, because showing decides by it whether the
    // overlay opens.
    w.Model().SetTutorial(0);
    Show(0);
    EXPECT_TRUE(Shown(Refs().Level0TutorialBlackBG));
    EXPECT_EQ(highlights, Lists{&Input().TutorialStep0()});

    w.Publish(events::CloseLevel0TutorialEvent(0));
    EXPECT_FALSE(Shown(Refs().Level0TutorialHandGesture));
    EXPECT_EQ(Refs().Level0Tut0Animator->triggerLog(), std::vector<std::string>{"Close"});
    // The animator gets its trigger at once, but the dark layer goes only between 0.9 s and 1.1 s
    // later, when the next step's layer takes over.
    Seconds(0.9);
    EXPECT_TRUE(Shown(Refs().Level0TutorialBlackBG));
    Seconds(0.2);
    EXPECT_FALSE(Shown(Refs().Level0TutorialBlackBG));
    EXPECT_TRUE(Shown(Refs().Level0Tutorial1BlackBG));
    w.Publish(events::CloseLevel0TutorialEvent(1));
    EXPECT_EQ(Refs().Level0Tut1Animator->triggerLog(), std::vector<std::string>{"Close"});
    Seconds(1.1);
    EXPECT_FALSE(Shown(Refs().Level0Tutorial1BlackBG));
    w.Publish(events::CloseLevel0TutorialEvent(3));  // no such step
    Seconds(1.1);

    // Shown again past its first step (a load of level 0 resets it, so no load here): no dark layer, no highlight.
    w.Model().SetTutorial(1);
    highlights.clear();
    w.GamePlay().Show(nullptr);
    EXPECT_FALSE(Shown(Refs().Level0TutorialBlackBG));
    EXPECT_TRUE(highlights.empty());
}

TEST_F(GamePlayTutorial, LevelOneGivesWayToTheHandAfterThreeSeconds) {
    Show(1);
    EXPECT_TRUE(Shown(Refs().Tutorial2));
    // The object stays active after the change, so its drawing and its raycast flag have to be
    // read from the image. With the flag off it no longer catches presses.
    auto* image = Refs().Tutorial2->GetComponent<kv::engine::ui::Image>();
    Seconds(2.9);
    EXPECT_TRUE(image->enabled());
    EXPECT_TRUE(highlights.empty());
    Seconds(0.2);
    EXPECT_TRUE(Shown(Refs().Tutorial2)) << "still active, only no longer drawn";
    EXPECT_FALSE(image->enabled());
    EXPECT_FALSE(image->raycastTarget());
    EXPECT_EQ(Refs().Level1Animator->triggerLog(), std::vector<std::string>{"Up"});
    EXPECT_EQ(highlights, Lists{&Input().Tutorial1Step1()});

    w.Publish(events::CloseLevel0TutorialEvent(2));
    Seconds(0.6);
    EXPECT_FALSE(Shown(Refs().Tutorial2));
}

TEST_F(GamePlayTutorial, ADelayedOverlayActsOnTheViewHeldWhenItFiresAndOnNoneWithoutOne) {
    // Level 5's closing fires after the level was left for level 1: it hides level 1's view's layer.
    Show(5);
    auto* first = w.PlayView();
    Show(1);
    auto* second = w.PlayView();
    ASSERT_NE(first, second) << "a view made afresh";
    // Switched on by hand in the new view, so that the late call from level 5 has something there
    // to hide.
    Refs().Tutorial3->SetActive(true);
    Seconds(4.1);
    EXPECT_FALSE(Shown(Refs().Tutorial3));

    // With the screen gone, the delayed calls find no view and do nothing.
    Show(1);
    highlights.clear();
    // Starts a second delayed call beside level 1's hand step, so both are pending when the screen
    // closes.
    w.Publish(events::CloseLevel0TutorialEvent(0));
    w.GamePlay().Close();
    w.Step();
    ASSERT_EQ(w.PlayView(), nullptr);
    // Long enough for both calls to fire, the one after about a second and the one after about
    // three.
    Seconds(3.5);
    EXPECT_TRUE(highlights.empty()) << "level 1's hand step needs the view";
}
