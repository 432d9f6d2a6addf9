#include "game/Scripts/Level/BoardModel.h"

#include <cstdint>
#include <cstdlib>

#include "engine/core/PoolAllocator.h"
#include "game/Scripts/Level/BoardState.h"

namespace kv::quill::gametemplate::level {

std::optional<BoardModel> BoardModel::Create(int column, int row, const std::vector<int>& ids) {
    if (column <= 0 || row <= 0) return std::nullopt;
    const std::int64_t places = static_cast<std::int64_t>(column) * row;
    if (places > static_cast<std::int64_t>(ids.size())) return std::nullopt;
    for (std::int64_t i = 0; i < places; ++i) {
        if (ids[static_cast<std::size_t>(i)] < -1) return std::nullopt;
    }
    BoardModel board(column, row);
    board.MakeSlots(ids);
    board.LinkNeighbours();
    return board;
}

void BoardModel::MakeSlots(const std::vector<int>& ids) {
    const std::size_t places = static_cast<std::size_t>(column_) * static_cast<std::size_t>(row_);
    models_.reserve(places);
    pieces_.reserve(places);
    // A board makes its models by the hundred: they come from the block pool, not the general heap.
    for (int r = 0; r < row_; ++r) {
        for (int c = 0; c < column_; ++c) {
            auto model = engine::MakePooled<ContainerItemModel>();
            model->ItemIdList.emplace();
            model->Position = SlotPosition(c, r);
            model->IsLeft = c == 0;
            model->IsRight = c == column_ - 1;
            model->IsUp = r == row_ - 1;
            model->Uid = static_cast<int>(models_.size());
            model->ColorId = ids[static_cast<std::size_t>(model->Uid)];
            model->ColumnNumber = r;

            // What binding a slot does: a coloured place gets its piece, an empty one is dead from the start
            // and touches no wall.
            std::shared_ptr<CellItemModel> piece;
            if (model->ColorId != -1) {
                piece = engine::MakePooled<CellItemModel>();
                piece->Uid = model->Uid;
                piece->ColorId = model->ColorId;
                piece->Position = model->Position;
                piece->IsFalling = false;
            } else {
                model->IsDestroy = true;
                model->IsLeft = false;
                model->IsRight = false;
            }
            models_.push_back(std::move(model));
            pieces_.push_back(std::move(piece));
        }
    }
}

glm::vec3 BoardModel::SlotPosition(int c, int r) {
    // Odd columns sit half a row lower, towards the player.
    const float z = (c % 2 == 0) ? kOffsetZ * static_cast<float>(r)
                                 : kOffsetZ * static_cast<float>(r) - kOffsetZ * 0.5f;
    return glm::vec3(kOffsetX * static_cast<float>(c), 0.0f, z);
}

int BoardModel::LinkTarget(Link link, int column, int count, int uid) {
    const int c = uid % column;
    // Odd columns are half a row lower: they meet the even columns beside them at their own row on the
    // up side and one row below on the down side.
    const bool odd = c % 2 == 1;
    int target = -1;
    bool below = false;  // the target lies in a lower row, so it is bounded by 0, not by count
    switch (link) {
        case Link::Up: target = uid + column; break;
        case Link::Down: target = uid - column; below = true; break;
        case Link::LeftDown:
            if (c == 0) return -1;
            target = odd ? uid - column - 1 : uid - 1;
            below = true;
            break;
        case Link::LeftUp:
            if (c == 0) return -1;
            target = odd ? uid - 1 : uid + column - 1;
            break;
        case Link::RightDown:
            if (c == column - 1) return -1;
            target = odd ? uid - column + 1 : uid + 1;
            below = true;
            break;
        case Link::RightUp:
            if (c == column - 1) return -1;
            target = odd ? uid + 1 : uid + column + 1;
            break;
    }
    if (below ? target < 0 : target >= count) return -1;
    return target;
}

void BoardModel::LinkNeighbours() {
    const int n = Count();
    // A link is made only to a live target; the slot's own state is not looked at.
    auto link = [&](Link kind, int uid, int& uidField) {
        const int target = LinkTarget(kind, column_, n, uid);
        if (target >= 0 && !models_[static_cast<std::size_t>(target)]->IsDestroy) uidField = target;
    };
    for (auto& m : models_) {
        const int uid = m->Uid;
        link(Link::Up, uid, m->UpNeighbourUid);
        link(Link::Down, uid, m->DownNeighbourUid);
        link(Link::LeftDown, uid, m->LeftDownNeighbourUid);
        link(Link::LeftUp, uid, m->LeftUpNeighbourUid);
        link(Link::RightDown, uid, m->RightDownNeighbourUid);
        link(Link::RightUp, uid, m->RightUpNeighbourUid);
    }
}

int BoardModel::PieceColor(int uid) const {
    const auto& piece = Piece(uid);
    return piece ? piece->ColorId : -1;
}

bool BoardModel::AnyLive() const {
    for (const auto& m : models_) {
        if (!m->IsDestroy) return true;
    }
    return false;
}

std::vector<int> BoardModel::GetNeighbours(int uid) const { return BoardState(*this).GetNeighbours(uid); }

std::vector<int> BoardModel::GetGroup(int uid) const { return BoardState(*this).GetGroup(uid); }

int BoardModel::ColumnDistance(int column, int uidA, int uidB) {
    return std::abs(ColumnOf(uidA, column) - ColumnOf(uidB, column));
}

int BoardModel::StepsToNearerWall(int column, int uid) {
    const int c = ColumnOf(uid, column);
    return c < column / 2 ? c : std::abs(c - column + 1);
}

}  // namespace kv::quill::gametemplate::level
