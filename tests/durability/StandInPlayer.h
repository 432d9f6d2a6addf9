/*
 * Plays the game by one decision per Act call: leave the success screen, retry after a failed
 * level, throw at a randomly picked live slot, or let a step pass. The two panels are looked at
 * before the board, so a throw is tried only when neither is showing. The generator is drawn from
 * only for a throw, so the picks depend on the seed and on the course of play.
 */
#pragma once
// Temporary: the ScriptedPlayer's interface with a crude body, until the real one lands.
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "support/game/GameWorld.h"

namespace kv::testing {

class ScriptedPlayer {
public:
    // Only a reference is kept, so the game must outlive the player.
    ScriptedPlayer(GameWorld& game, std::uint32_t seed) : game_(game), gen_(seed) {}
    void Act() {
        if (auto* s = game_.SuccessShown()) {
            game_.Step(60);
            if (auto* b = s->references().NextLevelButton.get()) b->Click();
            ++won_;
            game_.Step();
            return;
        }
        if (auto* v = game_.PlayView()) {
            auto* panel = v->references().MoveCountFailPanel.get();
            if (panel && panel->activeInHierarchy()) {
                if (auto* b = v->references().MoveCountRetryButton.get()) b->Click();
                ++failed_;
                game_.Step();
                return;
            }
        }
        if (game_.Input().IsInputActive() && game_.PlayView()) {
            auto& board = *game_.Board().Board();
            std::vector<int> live;
            for (int uid = 0; uid < board.Count(); ++uid)
                if (board.IsLive(uid)) live.push_back(uid);
            if (!live.empty()) {
                // The list is not empty here, so the modulo is defined: with live slots 2, 5 and
                // 9, a draw of 7 gives index 1, slot 5.
                game_.Throw(live[gen_() % live.size()]);
                ++throws_;
                return;
            }
        }
        game_.Step();
    }
    int throws() const { return throws_; }
    int levelsWon() const { return won_; }
    int levelsFailed() const { return failed_; }

private:
    GameWorld& game_;
    std::mt19937 gen_;
    int throws_ = 0, won_ = 0, failed_ = 0;
};

}  // namespace kv::testing
