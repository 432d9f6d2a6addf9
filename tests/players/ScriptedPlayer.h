#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Level/BoardScroll.h"
#include "game/Scripts/Level/ContainerController.h"
#include "players/ThrowChooser.h"
#include "support/game/GameWorld.h"
#include "tools/levels/HeadlessPlayer.h"
#include "tools/levels/PlayState.h"

namespace kv::testing {

// A player for the real game headless. At each level start it looks for a winning line on the plain board
// model and follows it while the game plays out as the model said; otherwise (and once they part) it
// throws where the most pieces go, looking one ball ahead. It follows the tutorial, presses Next on the
// success screen, and on the out-of-moves panel buys extra moves while the coins last, else
// retries. It watches the game while it plays and throws std::runtime_error when the game stops answering.
//
//   GameWorld game(dir / "prefs.sqlite3");
//   ScriptedPlayer player(game, 7);
//   while (player.levelsWon() < 3) player.Act();
class ScriptedPlayer {
public:
    // The longest the game may go without input, the out-of-moves panel or the success screen, and the
    // longest a throw's resolution may take to hand input back: 60 s of the headless clock.
    static constexpr std::int64_t kSoftLockFrames = 3000;
    // The longest one screen may show without taking the press it waits for, or input may be on
    // without a slot to throw at.
    static constexpr std::int64_t kStuckFrames = 3000;
    // Frames the success popup gets for its entrance before Next is pressed.
    static constexpr std::int64_t kEntranceFrames = 50;
    // The longest the player waits for a slide to end once it is due, for the fed ball, or for a swap: 5 s.
    static constexpr std::int64_t kSlideFrames = 250;
    // Frames from the press to the release of a throw, with a few to spare.
    static constexpr std::int64_t kThrowFrames = 30;
    // Frames from input coming back after a blast to the start of the stage's slide.
    static constexpr std::int64_t kSlideDelayFrames = static_cast<std::int64_t>(
        quill::gametemplate::level::BoardScroll::kDelay / quill::gametemplate::level::ContainerController::kBoardTimeScale *
        engine::kTicksPerSecond / GameWorld::kFrame);
    // Frames to wait after a move the game did not take before the next try.
    static constexpr int kRetryFrames = 10;

    ScriptedPlayer(GameWorld& game, std::uint32_t seed);
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    // Makes the next move the game waits for (a throw chosen from the board, Next on the success
    // screen, retry or extra moves on the out-of-moves panel), or steps one frame when the game is busy.
    // Throws std::runtime_error on a soft-lock (no input, no panel, no success screen for longer than
    // kSoftLockFrames), on a resolution that never hands input back, or on a screen that takes no press.
    void Act();

    // Throws the game took (releases that spent a move).
    int throws() const { return throws_; }
    // Success screens reached.
    int levelsWon() const { return levelsWon_; }
    // Levels given up on the out-of-moves panel (retries).
    int levelsFailed() const { return levelsFailed_; }
    // Extra moves bought on the out-of-moves panel.
    int extraMovesBought() const { return extraMovesBought_; }
    // Boards built (every level load, retries included).
    int levelLoads() const { return levelLoads_; }
    // Releases the tutorial refused although the player aimed at a slot it allows.
    int refusals() const { return refusals_; }
    // Throws made from a line found at the level start, and levels where the game left that line.
    int plannedThrows() const { return plannedThrows_; }
    int plansLeft() const { return plansLeft_; }
    // The longest stretch, in frames, without input, the panel or the success screen.
    std::int64_t longestWaitFrames() const { return longestWait_; }

private:
    enum class Screen { Busy, Play, Panel, Success };
    Screen Current();
    void Watch(Screen screen);
    void OnSuccess(quill::game::Menu::SuccessView& view);
    void OnPanel();
    void OnPlay();
    // Works out where a throw at `uid` leaves the stage once its blast's slide is over.
    void ExpectSlide(int uid);
    // A slide is due or under way (for at most kSlideFrames once it is due) and a throw now would not be
    // released before it starts.
    bool Sliding();
    // Looks for the level's winning line when a board was built since the last look.
    void PlanLevel();
    // Plays the line's next throw when the game stands where the line expects; false to play greedily.
    bool FollowPlan();
    // The live state in the model's terms, compared with what the line expects.
    bool MatchesPlan() const;
    // Taps a shown, interactable button; false when there is none to tap.
    bool TapIfReady(const engine::Handle<engine::ui::Button>& button);
    ThrowChooser::Reach ReachNow(int rows);
    void Fail(const std::string& what) const;

    GameWorld& game_;
    ThrowChooser chooser_;
    std::vector<engine::Disposable> subscriptions_;

    int throws_ = 0;
    int levelsWon_ = 0;
    int levelsFailed_ = 0;
    int extraMovesBought_ = 0;
    int levelLoads_ = 0;
    int refusals_ = 0;
    int releasesHeard_ = 0;  // FingerUp releases, refused or not

    // Frame of the last sight of input, panel or success; of the last throw without its OpenInputEvent
    // (-1: none pending); of the current screen's first sight.
    std::int64_t lastAnswer_ = 0;
    std::int64_t pendingResolution_ = -1;
    std::int64_t screenSince_ = 0;
    std::int64_t longestWait_ = 0;
    std::int64_t waitUntil_ = 0;
    Screen screen_ = Screen::Busy;
    bool successCounted_ = false;
    // The level's winning line, the model it was found on, and where the model expects the game to be.
    bool planPending_ = true;
    std::unique_ptr<quill::tools::levels::HeadlessPlayer> model_;
    std::vector<quill::tools::levels::HeadlessPlayer::Throw> line_;
    std::size_t lineNext_ = 0;
    quill::tools::levels::PlayState expected_;
    int plannedThrows_ = 0;
    int plansLeft_ = 0;
    // Where the stage comes to rest after the blast of the throw in flight; then, once its resolution has
    // handed input back (at frame slideFrom_), after the slide that follows: a throw released during the
    // slide would land elsewhere.
    std::optional<float> blastRestZ_;
    std::optional<float> restingStageZ_;
    std::int64_t slideFrom_ = 0;
    // Slots that took no throw since the last resolution or build: out of the crosshair's reach.
    std::vector<int> missed_;
};

}  // namespace kv::testing
