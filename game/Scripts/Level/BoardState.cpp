#include "game/Scripts/Level/BoardState.h"

#include "game/Scripts/Level/BoardModel.h"

namespace kv::quill::gametemplate::level {

BoardState::BoardState(const BoardModel& board) : board_(&board), column_(board.Column()) {
    const std::size_t n = static_cast<std::size_t>(board.Count());
    pieceColor_.reserve(n);
    live_.reserve(n);
    isLeft_.reserve(n);
    isRight_.reserve(n);
    for (int uid = 0; uid < board.Count(); ++uid) {
        const ContainerItemModel& m = board.Slot(uid);
        pieceColor_.push_back(board.PieceColor(uid));
        live_.push_back(m.IsDestroy ? 0 : 1);
        isLeft_.push_back(m.IsLeft ? 1 : 0);
        isRight_.push_back(m.IsRight ? 1 : 0);
    }
}

bool BoardState::AnyLive() const {
    for (char l : live_) {
        if (l) return true;
    }
    return false;
}

std::vector<int> BoardState::GetNeighbours(int uid) const {
    const ContainerItemModel& m = board_->Slot(uid);
    std::vector<int> out;
    out.reserve(6);
    for (int link : {m.UpNeighbourUid, m.DownNeighbourUid, m.LeftUpNeighbourUid, m.RightUpNeighbourUid,
                     m.LeftDownNeighbourUid, m.RightDownNeighbourUid}) {
        if (link != -1 && IsLive(link)) out.push_back(link);
    }
    return out;
}

// `seen` stands in for "already in the list": same members, same order, without searching the list.
void BoardState::GroupFrom(int uid, std::vector<char>& seen, std::vector<int>& out) const {
    if (!seen[Index(uid)]) {
        seen[Index(uid)] = 1;
        out.push_back(uid);
    }
    if (!IsLive(uid)) return;
    std::vector<int> added;
    for (int n : GetNeighbours(uid)) {
        if (PieceColor(n) == PieceColor(uid) && !seen[Index(n)]) {
            seen[Index(n)] = 1;
            out.push_back(n);
            added.push_back(n);
        }
    }
    for (int n : added) GroupFrom(n, seen, out);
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
    for (int m : GetGroup(uid)) {
        left = left || IsLeft(m);
        right = right || IsRight(m);
    }
    return left && right;
}

void BoardState::FallFrom(int uid, int limit, std::vector<char>& seen, std::vector<int>& out) const {
    if (!seen[Index(uid)] && IsLive(uid)) {
        seen[Index(uid)] = 1;
        out.push_back(uid);
    }
    std::vector<int> added;
    for (int n : GetNeighbours(uid)) {
        if (!seen[Index(n)] && n < limit) {
            seen[Index(n)] = 1;
            out.push_back(n);
            added.push_back(n);
        }
    }
    for (int n : added) FallFrom(n, limit, seen, out);
}

std::vector<int> BoardState::GetFallGroup(int start, int uid) const {
    std::vector<char> seen(live_.size(), 0);
    std::vector<int> out;
    FallFrom(start, uid + column_, seen, out);
    return out;
}

}  // namespace kv::quill::gametemplate::level
