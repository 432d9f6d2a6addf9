#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "game/Scripts/Level/CellItemModel.h"
#include "game/Scripts/Level/ContainerItemModel.h"

namespace kv::quill::gametemplate::level {

// The slots and pieces of one board, indexed by uid, with no scene attached: positions, wall flags and
// neighbour links as the build makes them. Rules read and rewrite it; scene objects only show it.
class BoardModel {
public:
    static constexpr float kOffsetX = 0.5f;  // distance between two columns
    static constexpr float kOffsetZ = 0.5f;  // distance between two rows

    // The six neighbour links of a slot.
    enum class Link { Up, Down, LeftUp, RightUp, LeftDown, RightDown };

    // Builds the board of a level grid: `ids` holds column x row colour ids row by row (row 0 nearest the
    // player), -1 for an empty place. Returns nothing for a grid it cannot build: a non-positive size,
    // fewer ids than places, or an id below -1.
    static std::optional<BoardModel> Create(int column, int row, const std::vector<int>& ids);

    BoardModel(BoardModel&&) noexcept = default;
    BoardModel& operator=(BoardModel&&) noexcept = default;
    BoardModel(const BoardModel&) = delete;
    BoardModel& operator=(const BoardModel&) = delete;

    int Column() const { return column_; }
    int Row() const { return row_; }
    int Count() const { return static_cast<int>(models_.size()); }
    bool Contains(int uid) const { return uid >= 0 && uid < Count(); }

    // The slot models in uid order.
    const std::vector<std::shared_ptr<ContainerItemModel>>& Models() const { return models_; }
    ContainerItemModel& Slot(int uid) { return *models_.at(static_cast<std::size_t>(uid)); }
    const ContainerItemModel& Slot(int uid) const { return *models_.at(static_cast<std::size_t>(uid)); }
    // The slot's piece model; none for a place that was empty in the level.
    const std::shared_ptr<CellItemModel>& Piece(int uid) const { return pieces_.at(static_cast<std::size_t>(uid)); }
    // The scene's piece model of a slot takes the place of the plain one, so rules and scene read one model.
    void SetPiece(int uid, std::shared_ptr<CellItemModel> piece) { pieces_.at(static_cast<std::size_t>(uid)) = std::move(piece); }

    bool IsLive(int uid) const { return !Slot(uid).IsDestroy; }
    // The piece's colour, -1 when the slot never had a piece.
    int PieceColor(int uid) const;
    bool AnyLive() const;

    // The live slots linked to `uid`, in the order the rules walk them: Up, Down, LeftUp, RightUp, LeftDown,
    // RightDown.
    std::vector<int> GetNeighbours(int uid) const;
    // The same-coloured connected group of `uid`, as the recolour and the drag preview see it.
    std::vector<int> GetGroup(int uid) const;

    // Local position of the slot in row r and column c under the stage root.
    static glm::vec3 SlotPosition(int c, int r);
    // The uid a link of `uid` points at on a board of `column` columns and `count` slots, or -1 when the
    // slot has no such link (a wall side, or beyond the first or last row). Whether that slot is live is
    // not looked at: a link is made only to a live one.
    static int LinkTarget(Link link, int column, int count, int uid);

    static int ColumnOf(int uid, int column) { return uid % column; }
    // Columns between two slots: the recolour wave waits this many steps.
    static int ColumnDistance(int column, int uidA, int uidB);
    // Columns from a slot to the nearer side wall: the blast bursts from the walls inward by this.
    static int StepsToNearerWall(int column, int uid);

private:
    BoardModel(int column, int row) : column_(column), row_(row) {}
    void MakeSlots(const std::vector<int>& ids);
    void LinkNeighbours();

    int column_ = 0;
    int row_ = 0;
    std::vector<std::shared_ptr<ContainerItemModel>> models_;
    std::vector<std::shared_ptr<CellItemModel>> pieces_;
};

}  // namespace kv::quill::gametemplate::level
