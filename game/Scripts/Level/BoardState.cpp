/*
 * Copies a board into flat arrays indexed by uid and answers the group, wall-to-wall and fall
 * searches on that copy. Links stay as copied while colours and live flags change, so the searches
 * test the live flag of a link's target instead of expecting the link to be cleared. Both searches
 * list a slot's new neighbours first and then recurse into them, using a mark per slot to stop at
 * cycles.
 */
#include "game/Scripts/Level/BoardState.h"

#include "game/Scripts/Level/BoardModel.h"

namespace kv::quill::gametemplate::level {

BoardState::BoardState(const BoardModel& board) : column_(board.Column()) {
    const std::size_t n = static_cast<std::size_t>(board.Count());
    pieceColor_.reserve(n);
    live_.reserve(n);
    isLeft_.reserve(n);
    isRight_.reserve(n);
    links_.reserve(n * kLinks);
    for (int uid = 0; uid < board.Count(); ++uid) {
        const ContainerItemModel& m = board.Slot(uid);
        pieceColor_.push_back(board.PieceColor(uid));
        live_.push_back(m.IsDestroy ? 0 : 1);
        isLeft_.push_back(m.IsLeft ? 1 : 0);
        isRight_.push_back(m.IsRight ? 1 : 0);
        // The order here is the walk order of the searches. Slot 3 owns entries 18 to 23, so a
        // slot must push exactly kLinks values, -1 included.
        for (int link : {m.UpNeighbourUid, m.DownNeighbourUid, m.LeftUpNeighbourUid, m.RightUpNeighbourUid,
                         m.LeftDownNeighbourUid, m.RightDownNeighbourUid})
            links_.push_back(link);
    }
}

bool BoardState::AnyLive() const {
    for (char l : live_) {
        if (l) return true;
    }
    return false;
}

std::vector<int> BoardState::GetNeighbours(int uid) const {
    std::vector<int> out;
    out.reserve(kLinks);
    const int* links = &links_[Index(uid) * kLinks];
    for (int i = 0; i < kLinks; ++i)
        if (links[i] != -1 && IsLive(links[i])) out.push_back(links[i]);
    return out;
}

// `seen` stands in for "already in the list": same members, same order, without searching the list. The
// members a slot adds are out[begin, end): visited after all of them are listed, as the walk demands.
void BoardState::GroupFrom(int uid, std::vector<char>& seen, std::vector<int>& out) const {
    if (!seen[Index(uid)]) {
        seen[Index(uid)] = 1;
        out.push_back(uid);
    }
    if (!IsLive(uid)) return;
    const std::size_t begin = out.size();
    const int* links = &links_[Index(uid) * kLinks];
    for (int i = 0; i < kLinks; ++i) {
        const int n = links[i];
        if (n == -1 || !IsLive(n)) continue;
        if (PieceColor(n) == PieceColor(uid) && !seen[Index(n)]) {
            seen[Index(n)] = 1;
            out.push_back(n);
        }
    }
    const std::size_t end = out.size();
    // Goes by index because the recursion appends to the same vector and may reallocate it, which
    // would invalidate iterators. The end is fixed beforehand, so deeper members are not visited
    // again from here.
    for (std::size_t i = begin; i < end; ++i) GroupFrom(out[i], seen, out);
}

std::vector<int> BoardState::GetGroup(int uid) const {
    std::vector<char> seen(live_.size(), 0);
    std::vector<int> out;
    GroupFrom(uid, seen, out);
    return out;
}

bool BoardState::IsMatchableCell(int uid) const {
    bool left = false;
    bool right = false;
    // A group that touches both walls may do so through different members, so the flags are
    // gathered over the whole group.
    for (int m : GetGroup(uid)) {
        left = left || IsLeft(m);
        right = right || IsRight(m);
    }
    return left && right;
}

void BoardState::FallFrom(int uid, int limit, std::vector<char>& seen, std::vector<int>& out) const {
    // A start that is dead or already marked is not listed, yet its live neighbours are still
    // searched.
    if (!seen[Index(uid)] && IsLive(uid)) {
        seen[Index(uid)] = 1;
        out.push_back(uid);
    }
    const std::size_t begin = out.size();
    const int* links = &links_[Index(uid) * kLinks];
    for (int i = 0; i < kLinks; ++i) {
        const int n = links[i];
        if (n == -1 || !IsLive(n)) continue;
        if (!seen[Index(n)] && n < limit) {
            seen[Index(n)] = 1;
            out.push_back(n);
        }
    }
    const std::size_t end = out.size();
    for (std::size_t i = begin; i < end; ++i) FallFrom(out[i], limit, seen, out);
}

std::vector<int> BoardState::GetFallGroup(int start, int uid) const {
    std::vector<char> seen(live_.size(), 0);
    return GetFallGroup(start, uid, seen);
}

std::vector<int> BoardState::GetFallGroup(int start, int uid, std::vector<char>& seen) const {
    std::vector<int> out;
    // The limit admits the rows up to that of uid and part of the next: uid 12 with 5 columns
    // gives 17, so slots 13 to 16 still count.
    FallFrom(start, uid + column_, seen, out);
    return out;
}

}  // namespace kv::quill::gametemplate::level
