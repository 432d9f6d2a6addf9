#include "game/Scripts/Level/BoardModel.h"

#include <cstdint>
#include <cstdlib>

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
    for (int r = 0; r < row_; ++r) {
        for (int c = 0; c < column_; ++c) {
            auto model = std::make_shared<ContainerItemModel>();
            model->ItemIdList.emplace();
            // Odd columns sit half a row lower, towards the player.
            const float z = (c % 2 == 0) ? kOffsetZ * static_cast<float>(r)
                                         : kOffsetZ * static_cast<float>(r) - kOffsetZ * 0.5f;
            model->Position = glm::vec3(kOffsetX * static_cast<float>(c), 0.0f, z);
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
                piece = std::make_shared<CellItemModel>();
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

void BoardModel::LinkNeighbours() {
    const int n = Count();
    // A link is made only to a live target; the slot's own state is not looked at.
    auto link = [&](int target, int& uidField) {
        if (!models_[static_cast<std::size_t>(target)]->IsDestroy) uidField = target;
    };
    for (auto& m : models_) {
        const int uid = m->Uid;
        const int c = uid % column_;
        // Odd columns are half a row lower: they meet the even columns beside them at their own row on the
        // up side and one row below on the down side.
        const bool odd = c % 2 == 1;
        if (uid + column_ < n) link(uid + column_, m->UpNeighbourUid);
        if (uid - column_ >= 0) link(uid - column_, m->DownNeighbourUid);
        if (c != 0) {
            const int leftDown = odd ? uid - column_ - 1 : uid - 1;
            const int leftUp = odd ? uid - 1 : uid + column_ - 1;
            if (leftDown >= 0) link(leftDown, m->LeftDownNeighbourUid);
            if (leftUp < n) link(leftUp, m->LeftUpNeighbourUid);
        }
        if (c != column_ - 1) {
            const int rightDown = odd ? uid - column_ + 1 : uid + 1;
            const int rightUp = odd ? uid + 1 : uid + column_ + 1;
            if (rightDown >= 0) link(rightDown, m->RightDownNeighbourUid);
            if (rightUp < n) link(rightUp, m->RightUpNeighbourUid);
        }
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
