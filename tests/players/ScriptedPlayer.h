#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/ui/Button.h"
#include "players/ThrowChooser.h"
#include "support/game/GameWorld.h"

namespace kv::testing {

// A player for the real game headless: throws where the most pieces go (following the tutorial), presses
// Next on the success screen, and on the out-of-moves panel buys extra moves while the coins last, else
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
    // The longest stretch, in frames, without input, the panel or the success screen.
    std::int64_t longestWaitFrames() const { return longestWait_; }

private:
    enum class Screen { Busy, Play, Panel, Success };
    Screen Current();
    void Watch(Screen screen);
    void OnSuccess(quill::game::Menu::SuccessView& view);
    void OnPanel();
    void OnPlay();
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
    // Slots that took no throw since the last resolution or build: out of the crosshair's reach.
    std::vector<int> missed_;
};

}  // namespace kv::testing
