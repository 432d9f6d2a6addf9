/*
 * Turns a seeded roll and the colours left on the board into the colour of the next ball.
 * StartFeedBall and FeedBall loop over attempts: each takes a new seed, settles the fixed and
 * scripted cases first, then lets the roll pick a strategy, and tries again when that gives -1.
 * RecolourHeldBall draws from the same seed counter, so the number and order of calls decide which
 * colours come later. Reset has to run for each new board for the sequence to repeat.
 */
#include "game/Scripts/Level/BallFeeder.h"

#include <algorithm>
#include <climits>

namespace kv::quill::gametemplate::level {

namespace {
// Colours with their counts, in order of first appearance.
struct Tally {
    // Parallel lists: counts[i] belongs to colors[i], so the two must grow together.
    std::vector<int> colors;
    std::vector<int> counts;

    void Add(int color) {
        auto it = std::find(colors.begin(), colors.end(), color);
        if (it == colors.end()) {
            colors.push_back(color);
            counts.push_back(1);
        } else {
            ++counts[static_cast<std::size_t>(it - colors.begin())];
        }
    }
    // Strict comparisons keep the first-seen colour on a tie.
    int Most() const {
        // Every stored count is at least 1, so any entry beats the starting 0 and -1 comes back
        // just for an empty tally. Colours 2, 5, 5, 2 tie at two each and give 2.
        int best = -1, bestCount = 0;
        for (std::size_t i = 0; i < colors.size(); ++i) {
            if (counts[i] > bestCount) {
                best = colors[i];
                bestCount = counts[i];
            }
        }
        return best;
    }
    int Least() const {
        int best = -1, bestCount = INT_MAX;
        for (std::size_t i = 0; i < colors.size(); ++i) {
            if (counts[i] < bestCount) {
                best = colors[i];
                bestCount = counts[i];
            }
        }
        return best;
    }
};

Tally LivePieceColors(const BoardModel& board) {
    Tally t;
    for (int uid = 0; uid < board.Count(); ++uid) {
        if (board.IsLive(uid)) t.Add(board.PieceColor(uid));
    }
    return t;
}

int MostOf(const std::vector<int>& colors) {
    Tally t;
    for (int c : colors) t.Add(c);
    return t.Most();
}

void RemoveAll(std::vector<int>& colors, int color) {
    colors.erase(std::remove(colors.begin(), colors.end(), color), colors.end());
}
}  // namespace

BallFeeder::BallFeeder(IRandomSource& random) : random_(random) {}

void BallFeeder::Reset() {
    // colorIdList_ needs no reset, as it is rebuilt whenever it is asked for.
    tutorialFeedCounter_ = 0;
    seedCounter_ = 0;
}

int BallFeeder::SeededRoll() {
    // Counting up comes first, so the first seed after Reset is 1.
    ++seedCounter_;
    random_.InitState(seedCounter_);
    return random_.Range(0, 101);
}

int BallFeeder::StrategyByRoll(const BoardModel& board, int roll) {
    // The limits are inclusive: rolls 0 to 25 land here, 26 to 50 on the next line, 51 to 75 on
    // the third and 76 to 100 on the last.
    if (roll <= kPercentA) return FindMostItemColorId(board);
    if (roll <= kPercentB) return FindDifferentItemColorId(board);
    if (roll <= kPercentC) return FeedBallForMarr(board);
    return FindLeastItemColorId(board);
}

int BallFeeder::ColorFromRoll(const BoardModel& board, int roll, int attempt) {
    const int color = StrategyByRoll(board, roll);
    if (color == -1 && attempt >= kMaxAttempts) return FindMostItemColorId(board);
    return color;
}

int BallFeeder::StartFeedBall(const BoardModel& board, int level) {
    for (int attempt = 1;; ++attempt) {
        // The seed is used up even when a fixed or scripted colour is returned. On level 5 the
        // opening pair takes seeds 1 and 2, so the next feed rolls with seed 3; moving this line
        // below the returns would change the balls that follow.
        const int roll = SeededRoll();
        // Level 0 and a board without pieces both take colour 0: nothing else can be chosen on an empty
        // board, as the blast path knows.
        if (level == 0 || !board.AnyLive()) return 0;
        const std::vector<int>* scripted = level == 1 ? &level1FeedList_ : level == 5 ? &level5FeedList_ : nullptr;
        // The opening pair reads the list without wrapping; a list used up goes on with the roll.
        if (scripted && tutorialFeedCounter_ < static_cast<int>(scripted->size()))
            return (*scripted)[static_cast<std::size_t>(tutorialFeedCounter_++)];
        const int color = ColorFromRoll(board, roll, attempt);
        if (color != -1) return color;
    }
}

int BallFeeder::FeedBall(const BoardModel& board, int level, int tutorialStep) {
    for (int attempt = 1;; ++attempt) {
        const int roll = SeededRoll();
        if (level == 0 || !board.AnyLive()) return 0;
        // Outside the five tutorial steps level 1 plays on the roll like any other level.
        if (level == 1 && tutorialStep >= 1 && tutorialStep <= 5) {
            const int size = static_cast<int>(level1FeedList_.size());
            // StartFeedBall advances the counter without wrapping, so it can arrive here equal to
            // the size, which would read past the end.
            if (tutorialFeedCounter_ >= size) tutorialFeedCounter_ = 0;
            const int color = level1FeedList_[static_cast<std::size_t>(tutorialFeedCounter_)];
            // After an opening pair of 6 and 2 the counter stands at 2, so the tutorial feeds give
            // 3, 6, 2 and then start over with 6.
            if (++tutorialFeedCounter_ == size) tutorialFeedCounter_ = 0;
            return color;
        }
        const int color = ColorFromRoll(board, roll, attempt);
        if (color != -1) return color;
    }
}

std::optional<int> BallFeeder::RecolourHeldBall(const BoardModel& board, int heldColorId) {
    const std::vector<int>& present = FindDifferentItemColorIdList(board);
    if (std::find(present.begin(), present.end(), heldColorId) != present.end()) return std::nullopt;
    // With nothing left on the board there is no colour to give; the ball keeps its own.
    if (present.empty()) return std::nullopt;
    // A seed is spent just when the ball really changes colour; a ball that keeps its own leaves
    // the later rolls as they were.
    ++seedCounter_;
    random_.InitState(seedCounter_);
    return FindDifferentItemColorId(board);
}

int BallFeeder::FindMostItemColorId(const BoardModel& board) const { return LivePieceColors(board).Most(); }

int BallFeeder::FindLeastItemColorId(const BoardModel& board) const { return LivePieceColors(board).Least(); }

const std::vector<int>& BallFeeder::FindDifferentItemColorIdList(const BoardModel& board) {
    std::vector<int> list;
    for (const auto& m : board.Models()) {
        if (m->ColorId != -1 && std::find(list.begin(), list.end(), m->ColorId) == list.end())
            list.push_back(m->ColorId);
    }
    colorIdList_ = std::move(list);
    return colorIdList_;
}

int BallFeeder::FindDifferentItemColorId(const BoardModel& board) {
    const std::vector<int>& list = FindDifferentItemColorIdList(board);
    if (list.empty()) return -1;
    // The upper bound is exclusive: with three colours the index is 0, 1 or 2. An empty list must
    // be caught before this.
    return list.at(static_cast<std::size_t>(random_.Range(0, static_cast<int>(list.size()))));
}

int BallFeeder::FeedBallForMarr(const BoardModel& board) const {
    int lowestRow = INT_MAX;
    for (const auto& m : board.Models()) {
        if (!m->IsDestroy) lowestRow = std::min(lowestRow, m->ColumnNumber);
    }
    if (lowestRow == INT_MAX) return -1;
    // ColumnNumber holds the row.
    std::vector<int> window;
    // With the lowest live row at 2, rows 2 to 12 count.
    for (const auto& m : board.Models()) {
        if (!m->IsDestroy && m->ColumnNumber <= lowestRow + kFrontRows) window.push_back(m->ColorId);
    }
    // Taking out the most common colour twice leaves the third on top: 4, 4, 4, 1, 1, 7 loses the
    // 4s, then the 1s, and gives 7. With fewer than three colours the result is -1, and the feed
    // loop tries the next seed.
    RemoveAll(window, MostOf(window));
    if (window.empty()) return -1;
    RemoveAll(window, MostOf(window));
    if (window.empty()) return -1;
    return MostOf(window);
}

}  // namespace kv::quill::gametemplate::level
