#pragma once
#include <vector>

namespace kv::quill::gametemplate::level {

class BoardModel;

// A cheap working copy of what the throw rules read and write on a board (piece colours, live and wall
// flags), over the board's fixed links. The rules run on it first so their decisions are known before
// anything is animated; the board itself changes only when those decisions are applied.
class BoardState {
public:
    // Copies the current state and the links of `board`.
    explicit BoardState(const BoardModel& board);

    int Column() const { return column_; }
    int Count() const { return static_cast<int>(live_.size()); }
    bool IsLive(int uid) const { return live_[Index(uid)] != 0; }
    int PieceColor(int uid) const { return pieceColor_[Index(uid)]; }
    bool IsLeft(int uid) const { return isLeft_[Index(uid)] != 0; }
    bool IsRight(int uid) const { return isRight_[Index(uid)] != 0; }
    bool AnyLive() const;

    void SetPieceColor(int uid, int colorId) { pieceColor_[Index(uid)] = colorId; }
    void SetDestroyed(int uid) { live_[Index(uid)] = 0; }

    // Live linked neighbours in the order Up, Down, LeftUp, RightUp, LeftDown, RightDown.
    std::vector<int> GetNeighbours(int uid) const;

    // The same-coloured (piece colour) connected group of `uid`: the start first, then depth first over
    // the members each slot adds, all of a slot's qualifying neighbours before any of theirs. A slot that
    // is not live is a group of itself alone.
    std::vector<int> GetGroup(int uid) const;

    // The group of `uid` holds a slot on the left wall and one on the right wall (maybe the same slot).
    bool IsMatchableCell(int uid) const;

    // The live connected region of `start` through slots whose uid is below `uid` + column, any colour,
    // in the same depth-first order as GetGroup.
    std::vector<int> GetFallGroup(int start, int uid) const;
    // The same, marking its members in `seen` (one flag per slot) and leaving out slots already marked.
    // Links join live slots both ways, so regions under one `uid` never share a slot: one `seen` can serve
    // every region search of a throw without clearing.
    std::vector<int> GetFallGroup(int start, int uid, std::vector<char>& seen) const;

private:
    static std::size_t Index(int uid) { return static_cast<std::size_t>(uid); }
    static constexpr int kLinks = 6;
    void GroupFrom(int uid, std::vector<char>& seen, std::vector<int>& out) const;
    void FallFrom(int uid, int limit, std::vector<char>& seen, std::vector<int>& out) const;

    int column_;
    // The six neighbour uids of every slot in GetNeighbours order, -1 for none; copied so the searches
    // walk one flat array.
    std::vector<int> links_;
    std::vector<int> pieceColor_;
    std::vector<char> live_;
    std::vector<char> isLeft_;
    std::vector<char> isRight_;
};

}  // namespace kv::quill::gametemplate::level
