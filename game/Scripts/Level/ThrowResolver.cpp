#include "game/Scripts/Level/ThrowResolver.h"

#include <algorithm>
#include <stdexcept>

namespace kv::quill::gametemplate::level {

int ThrowResolver::FindMaxUid(const BoardState& state, int highestUid) {
    const int bound = highestUid + state.Column();
    for (int uid = bound + 1; uid < state.Count(); ++uid) {
        if (state.IsLive(uid)) return uid + state.Column();
    }
    return state.Count() - 1 + state.Column();
}

ThrowResolution ThrowResolver::Resolve(const BoardModel& board, int landedUid, int ballColorId) {
    if (!board.Contains(landedUid)) throw std::out_of_range("landed slot is not on the board");

    ThrowResolution r;
    r.Column = board.Column();
    r.LandedUid = landedUid;
    r.BallColorId = ballColorId;

    BoardState state(board);
    r.IsLandedLive = state.IsLive(landedUid);
    if (!r.IsLandedLive) {
        // Painting a dead slot would put a colour on the board that no piece has; leave everything.
        r.IsAnyLiveLeft = state.AnyLive();
        return r;
    }

    r.PreMergeGroup = state.GetGroup(landedUid);
    for (int uid : r.PreMergeGroup) state.SetPieceColor(uid, ballColorId);

    // Built again after painting, so the group now takes in every touching piece of the ball's colour.
    r.IsBlast = state.IsMatchableCell(landedUid);
    if (!r.IsBlast) {
        r.IsAnyLiveLeft = true;
        return r;
    }

    r.Group = state.GetGroup(landedUid);
    const int highest = *std::max_element(r.Group.begin(), r.Group.end());
    r.MaxUid = FindMaxUid(state, highest);

    r.GroupIsLeft.reserve(r.Group.size());
    r.GroupIsRight.reserve(r.Group.size());
    for (int uid : r.Group) {
        r.GroupIsLeft.push_back(state.IsLeft(uid) ? 1 : 0);
        r.GroupIsRight.push_back(state.IsRight(uid) ? 1 : 0);
        state.SetDestroyed(uid);
    }

    // Candidates are tested from the lowest uid up, so each island is met first at its lowest member. An
    // anchored island would be searched again from each of its members with the same answer; remembering
    // it gives that answer without the search.
    std::vector<int> candidates;
    for (int uid = 0; uid < std::min(r.MaxUid, state.Count()); ++uid) {
        if (state.IsLive(uid)) candidates.push_back(uid);
    }
    std::vector<char> anchored(static_cast<std::size_t>(state.Count()), 0);
    // Regions never share a slot, so the searches share one mark instead of clearing a board-sized one
    // per island: a board of lone pieces would make that quadratic.
    std::vector<char> seen(static_cast<std::size_t>(state.Count()), 0);
    for (int uid : candidates) {
        if (!state.IsLive(uid) || anchored[static_cast<std::size_t>(uid)]) continue;
        std::vector<int> region = state.GetFallGroup(uid, r.MaxUid, seen);
        if (std::find(region.begin(), region.end(), r.MaxUid) != region.end()) {
            for (int m : region) anchored[static_cast<std::size_t>(m)] = 1;
            continue;
        }
        for (int m : region) {
            state.SetDestroyed(m);
            r.FallObject.push_back(m);
        }
        r.Islands.push_back({uid, std::move(region)});
    }
    r.IsAnyLiveLeft = state.AnyLive();
    const auto& lowestFrom = r.FallObject.empty() ? r.Group : r.FallObject;
    r.MinUid = *std::min_element(lowestFrom.begin(), lowestFrom.end());
    r.StarValue = static_cast<int>(r.Group.size() + r.FallObject.size());
    r.PostBlastWait = kScaleWaitTime * (static_cast<float>(r.Column) * 0.5f) + 1.0f;
    return r;
}

namespace {
void SetPieceColor(BoardModel& board, int uid, int colorId) {
    if (const auto& piece = board.Piece(uid)) piece->ColorId = colorId;
}
void CheckSameBoard(const BoardModel& board, const ThrowResolution& r) {
    if (r.Column != board.Column() || !board.Contains(r.LandedUid))
        throw std::invalid_argument("resolution belongs to another board");
}
}  // namespace

void ThrowResolver::Apply(BoardModel& board, const ThrowResolution& r) {
    CheckSameBoard(board, r);
    for (int uid : r.PreMergeGroup) {
        board.Slot(uid).ColorId = r.BallColorId;
        SetPieceColor(board, uid, r.BallColorId);
    }
    if (!r.IsBlast) return;
    // The blasted pieces keep the ball's colour: their side lamps are lit in it.
    for (int uid : r.Group) {
        ContainerItemModel& slot = board.Slot(uid);
        slot.ColorId = -1;
        slot.IsDestroy = true;
    }
    for (const auto& island : r.Islands) {
        for (int uid : island.Members) board.Slot(uid).IsDestroy = true;
        board.Slot(island.StartUid).IsLeft = false;
        board.Slot(island.StartUid).IsRight = false;
    }
    for (int uid : r.FallObject) {
        ContainerItemModel& slot = board.Slot(uid);
        slot.ColorId = -1;
        slot.IsDestroy = true;
        SetPieceColor(board, uid, -1);
    }
}

void ThrowResolver::ApplyRelease(BoardModel& board, const ThrowResolution& r) {
    CheckSameBoard(board, r);
    for (int uid : r.Group) {
        board.Slot(uid).IsLeft = false;
        board.Slot(uid).IsRight = false;
    }
}

ThrowResolution ThrowResolver::ResolveAndApply(BoardModel& board, int landedUid, int ballColorId) {
    ThrowResolution r = Resolve(board, landedUid, ballColorId);
    Apply(board, r);
    ApplyRelease(board, r);
    return r;
}

}  // namespace kv::quill::gametemplate::level
