#include "tools/levels/HeadlessPlayer.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "game/Scene/AimAreas.h"
#include "game/Scripts/Level/BoardScroll.h"
#include "game/Scripts/Level/BoardState.h"
#include "game/Scripts/Level/ThrowResolver.h"
#include "tools/levels/LevelSchedule.h"

namespace kv::quill::tools::levels {

using gametemplate::level::BallFeeder;
using gametemplate::level::BoardModel;
using gametemplate::level::BoardScroll;
using gametemplate::level::BoardState;
using gametemplate::level::ThrowResolution;
using gametemplate::level::ThrowResolver;
using gametemplate::scene::AimAreas;

namespace {
int CountLive(const std::vector<int>& colors) {
    int n = 0;
    for (int c : colors) n += c != -1 ? 1 : 0;
    return n;
}
}  // namespace

HeadlessPlayer::HeadlessPlayer(const game::WrapperLevelData& record, int level, int step)
    : level_(level), startStep_(step), column_(record.Column), row_(record.Row), ballCount_(record.BallCount) {
    if (!record.BallDataList) throw std::invalid_argument("a level record without places");
    const auto places = static_cast<std::size_t>(record.Column) * static_cast<std::size_t>(record.Row);
    if (record.BallDataList->size() < places) throw std::invalid_argument("a level record with too few places");
    ids_.assign(record.BallDataList->begin(), record.BallDataList->begin() + static_cast<std::ptrdiff_t>(places));
}

// A board rebuilt from the slot colours plays like the one the game has kept since the level began: the
// rules follow links only to live slots, and only dead slots ever lose their wall flags.
BoardModel HeadlessPlayer::Board(const PlayState& state) const {
    auto board = BoardModel::Create(column_, row_, state.Colors);
    if (!board) throw std::invalid_argument("a level grid the board cannot build");
    return std::move(*board);
}

PlayState HeadlessPlayer::Start() {
    PlayState s;
    s.Colors = ids_;
    s.Step = startStep_;
    s.MovesLeft = ballCount_;
    s.LivePieces = CountLive(s.Colors);
    const BoardModel board = Board(s);
    auto feeder = std::make_shared<BallFeeder>(random_);
    feeder->Reset();
    s.Current = feeder->StartFeedBall(board, level_);
    s.Backup = feeder->StartFeedBall(board, level_);
    s.Feeder = std::move(feeder);
    return s;
}

bool HeadlessPlayer::CanSwap(const PlayState& s) const {
    // The swap button is locked on the tutorial levels and during the hammer step, and with one move left.
    if (level_ == 0 || level_ == 1 || (level_ == LevelSchedule::kHammerLevel && s.Step == 6)) return false;
    return s.MovesLeft > 1 && s.Backup != -1;
}

bool HeadlessPlayer::RangeAllowed(const PlayState& s) const { return level_ >= LevelSchedule::kHammerLevel && s.Step == 6; }

bool HeadlessPlayer::Reaches(const PlayState& s, int uid, bool range) const {
    const int row = uid / column_;
    return range ? AimAreas::InHigh(row, s.ScrolledRows) : AimAreas::InLow(row, s.ScrolledRows);
}

int HeadlessPlayer::AimRows(const PlayState& s) const {
    return RangeAllowed(s) ? AimAreas::kHighAimRows : AimAreas::kLowAimRows;
}

std::vector<HeadlessPlayer::Throw> HeadlessPlayer::Throws(const PlayState& s) const {
    if (s.IsWon() || s.MovesLeft <= 0) return {};
    return Throws(s, Board(s));
}

std::vector<HeadlessPlayer::Throw> HeadlessPlayer::Throws(const PlayState& s, const BoardModel& board) const {
    std::vector<Throw> out;
    if (s.IsWon() || s.MovesLeft <= 0) return out;
    const BoardState state(board);
    const bool range = RangeAllowed(s);
    // Two swaps put the balls back; one only matters when they differ.
    const bool swap = CanSwap(s) && s.Current != s.Backup;
    std::vector<char> seen(static_cast<std::size_t>(board.Count()), 0);
    // Only groups with a slot in reach can be thrown at.
    const int first = std::max(0, FirstAimRow(s) * column_);
    const int last = std::min(board.Count(), (FirstAimRow(s) + AimRows(s)) * column_);
    for (int uid = first; uid < last; ++uid) {
        if (!state.IsLive(uid) || seen[static_cast<std::size_t>(uid)]) continue;
        std::vector<int> group = state.GetGroup(uid);
        std::sort(group.begin(), group.end());
        for (int m : group) seen[static_cast<std::size_t>(m)] = 1;
        // Any slot of a group resolves the same way; only the gate may tell slots of one group apart.
        std::map<int, int> byStepAfter;
        for (int m : group) {
            if (!Reaches(s, m, range)) continue;
            const auto decision = gate_.Decide(level_, s.Step, m, board);
            if (!decision.Allowed) continue;
            byStepAfter.emplace(decision.NewStep.value_or(s.Step), m);
        }
        for (const auto& [stepAfter, target] : byStepAfter) {
            (void)stepAfter;
            const bool needsRange = range && !Reaches(s, target, false);
            out.push_back({target, false, needsRange});
            if (swap) out.push_back({target, true, needsRange});
        }
    }
    return out;
}

PlayState HeadlessPlayer::Play(const PlayState& from, const Throw& t, ThrowResolution* resolution,
                               std::shared_ptr<const BoardModel>* boardAfter) {
    PlayState s = from;
    BoardModel board = Board(s);
    if (!board.Contains(t.Uid) || !board.IsLive(t.Uid)) throw std::invalid_argument("a throw at a slot without a piece");
    if (s.MovesLeft <= 0) throw std::invalid_argument("a throw with no move left");
    if (t.Swap) {
        if (!CanSwap(s)) throw std::invalid_argument("a swap the button does not allow");
        std::swap(s.Current, s.Backup);
    }
    if (!Reaches(s, t.Uid, t.Range) || (t.Range && !RangeAllowed(s)))
        throw std::invalid_argument("a throw the crosshair cannot reach");
    const auto decision = gate_.Decide(level_, s.Step, t.Uid, board);
    if (!decision.Allowed) throw std::invalid_argument("a throw the tutorial refuses");
    if (decision.NewStep) s.Step = *decision.NewStep;
    --s.MovesLeft;

    const ThrowResolution r = ThrowResolver::ResolveAndApply(board, t.Uid, s.Current);
    // The backup ball hops up; the fed ball appears as the new backup only after a short delay, so the
    // recolour that follows the feed sees the current ball alone.
    s.Current = s.Backup;
    s.Backup = -1;
    if (!r.IsBlast || board.AnyLive()) {
        auto feeder = std::make_shared<BallFeeder>(*s.Feeder);
        s.Backup = feeder->FeedBall(board, level_, s.Step);
        if (BallFeeder::ChecksHeldBalls(level_) && s.Current != -1) {
            if (auto recoloured = feeder->RecolourHeldBall(board, s.Current)) s.Current = *recoloured;
        }
        s.Feeder = std::move(feeder);
    } else {
        s.Backup = 0;  // the cleared board's last ball
    }
    // The player waits for the slide: the stage only ever comes nearer, so nothing gets out of reach.
    if (r.IsBlast) {
        if (const auto plan = BoardScroll::PlatformMovement(board, r.MaxUid, r.MinUid))
            s.ScrolledRows = AimAreas::ScrolledRows(plan->PosZ);
    }
    for (int uid = 0; uid < board.Count(); ++uid) s.Colors[static_cast<std::size_t>(uid)] = board.IsLive(uid) ? board.PieceColor(uid) : -1;
    s.LivePieces = CountLive(s.Colors);
    if (resolution) *resolution = r;
    if (boardAfter) *boardAfter = std::make_shared<const BoardModel>(std::move(board));
    return s;
}

}  // namespace kv::quill::tools::levels
