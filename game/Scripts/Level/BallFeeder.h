#pragma once
#include <optional>
#include <vector>

#include "game/Scripts/Level/BoardModel.h"
#include "game/Scripts/Level/IRandomSource.h"

namespace kv::quill::gametemplate::level {

// Chooses the colour of every ball the cannon gets: colour 0 on level 0, scripted colours on the tutorial
// levels, otherwise a seeded roll among four strategies that look at the colours left on the board; colour
// 0 when no piece is left. Seeds restart with every board, so the same throws give the same balls.
class BallFeeder {
public:
    static constexpr int kPercentA = 25;  // rolls up to here: the most common colour
    static constexpr int kPercentB = 50;  // then: a random colour on the board
    static constexpr int kPercentC = 75;  // then: the third most common near the front; above: the least
    // Attempts of the roll before it settles for the most common colour.
    static constexpr int kMaxAttempts = 100;
    // Rows above the lowest live row that the third-most strategy looks at.
    static constexpr int kFrontRows = 10;

    explicit BallFeeder(IRandomSource& random);

    // A new board: the scripted lists and the seeds start again.
    void Reset();

    // Colour of one of the two balls a new board opens with (current first, then backup).
    int StartFeedBall(const BoardModel& board, int level);

    // Colour of the ball made after a throw, or when play goes on after a level end.
    int FeedBall(const BoardModel& board, int level, int tutorialStep);

    // Whether the balls already held are checked after a feed: not on the tutorial levels 0 and 1.
    static bool ChecksHeldBalls(int level) { return level != 0 && level != 1; }

    // After a feed, for a held ball of colour `heldColorId` (current ball first, then backup): the colour it
    // takes because its own has left the board, or none when it keeps its colour.
    std::optional<int> RecolourHeldBall(const BoardModel& board, int heldColorId);

    // The strategies; each gives -1 when it finds nothing to choose. Ties go to the colour seen first in
    // uid order.
    int FindMostItemColorId(const BoardModel& board) const;
    int FindLeastItemColorId(const BoardModel& board) const;
    int FindDifferentItemColorId(const BoardModel& board);
    // The distinct colours of the live slots in order of first appearance; kept as ColorIdList().
    const std::vector<int>& FindDifferentItemColorIdList(const BoardModel& board);
    // The third most common colour in the rows from the lowest live row to ten rows above it.
    int FeedBallForMarr(const BoardModel& board) const;

    const std::vector<int>& Level1FeedList() const { return level1FeedList_; }
    const std::vector<int>& Level5FeedList() const { return level5FeedList_; }
    const std::vector<int>& ColorIdList() const { return colorIdList_; }
    int SeedCounter() const { return seedCounter_; }
    int TutorialFeedCounter() const { return tutorialFeedCounter_; }

private:
    // Reseeds with the next seed and draws the roll, 0 to 100.
    int SeededRoll();
    int StrategyByRoll(const BoardModel& board, int roll);
    // The colour of one roll attempt on a board with pieces, -1 to try again with the next seed; the last
    // attempt settles for the most common colour, so the roll always ends.
    int ColorFromRoll(const BoardModel& board, int roll, int attempt);

    IRandomSource& random_;
    std::vector<int> level1FeedList_{6, 2, 3, 6, 2};
    std::vector<int> level5FeedList_{2, 0};
    std::vector<int> colorIdList_;
    int tutorialFeedCounter_ = 0;
    int seedCounter_ = 0;
};

}  // namespace kv::quill::gametemplate::level
