#pragma once
#include <memory>
#include <vector>

#include "game/Scripts/Level/BoardModel.h"
#include "game/Scripts/Level/EngineRandomSource.h"
#include "game/Scripts/Level/ThrowResolution.h"
#include "game/Scripts/Managers/TutorialGate.h"
#include "game/Scripts/Managers/TutorialTables.h"
#include "game/Scripts/Models/WrapperLevelData.h"
#include "tools/levels/PlayState.h"

namespace kv::quill::tools::levels {

// Plays one level on the plain board model the way the game does, without a scene: the opening balls,
// the tutorial gate, the throw resolution, the feed and recolour after each throw, the scroll after a
// blast, and the crosshair's reach. It chooses nothing; a search picks among Throws().
class HeadlessPlayer {
public:
    // One thing the player can do before a release: swap the balls or not, and throw at a slot.
    struct Throw {
        int Uid = -1;
        bool Swap = false;
        // The range booster is armed for this throw: the target lies beyond the normal aim area.
        bool Range = false;
        bool operator==(const Throw&) const = default;
    };

    // `record` must pass the level record check; it is played as level `level` from tutorial step `step`.
    HeadlessPlayer(const game::WrapperLevelData& record, int level, int step);
    // The gate and the random source point into the player itself.
    HeadlessPlayer(const HeadlessPlayer&) = delete;
    HeadlessPlayer& operator=(const HeadlessPlayer&) = delete;

    int Level() const { return level_; }
    int Column() const { return column_; }
    int Row() const { return row_; }

    // The state once the board is built and both opening balls are fed.
    PlayState Start();

    // What the player may do next: for every group of pieces, a throw at its first slot (in uid order)
    // the crosshair reaches and the gate lets through, one per outcome of the gate, with and without a
    // swap where the swap button works. Empty when the level is won or the moves are spent.
    std::vector<Throw> Throws(const PlayState& state) const;
    // The same on the state's board, when the caller has built it already.
    std::vector<Throw> Throws(const PlayState& state, const gametemplate::level::BoardModel& board) const;
    // The colour a throw sends: the backup ball's when it swaps first.
    static int BallOf(const PlayState& state, const Throw& t) { return t.Swap ? state.Backup : state.Current; }
    // The aim rows of the throw's area: [first, first + count).
    int FirstAimRow(const PlayState& state) const { return state.ScrolledRows; }
    int AimRows(const PlayState& state) const;

    // The state after the throw. `resolution`, when given, receives what the throw did, and `boardAfter`
    // the board as the throw left it.
    PlayState Play(const PlayState& state, const Throw& t, gametemplate::level::ThrowResolution* resolution = nullptr,
                   std::shared_ptr<const gametemplate::level::BoardModel>* boardAfter = nullptr);

    // The board of a state, built as the game would hold it at that point.
    gametemplate::level::BoardModel Board(const PlayState& state) const;

    // Whether the swap button takes a press before the next throw.
    bool CanSwap(const PlayState& state) const;
    // Whether the crosshair reaches the slot, with the range booster armed or not.
    bool Reaches(const PlayState& state, int uid, bool range) const;
    // The range booster may be used: only for the hammer step, where the gate asks for it.
    bool RangeAllowed(const PlayState& state) const;

private:
    int level_;
    int startStep_;
    int column_;
    int row_;
    int ballCount_;
    std::vector<int> ids_;
    gametemplate::managers::TutorialTables tables_;
    gametemplate::managers::TutorialGate gate_{tables_};
    // The feeder reseeds before every draw, so its own generator plays exactly like the game's global one.
    engine::Random generator_;
    gametemplate::level::EngineRandomSource random_{generator_};
};

}  // namespace kv::quill::tools::levels
