#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "framework/Spawner/ISpawnItemModel.h"

namespace kv::quill::gametemplate::level {

class CellItem;
class ContainerItem;

// The coloured piece that sits in a live slot.
class CellItemModel : public corekit::spawner::ISpawnItemModel {
public:
    CellItemModel() = default;
    CellItemModel(const CellItemModel&) = delete;
    CellItemModel& operator=(const CellItemModel&) = delete;

    // The slot that owns the piece.
    engine::Handle<level::ContainerItem> ContainerItem;
    // World position the piece takes when it is bound.
    glm::vec3 Position{0.0f};
    // The slot's uid, copied when the piece is made.
    int Uid = 0;
    // The piece's colour, copied from the slot and rewritten by the recolour.
    int ColorId = 0;
    // The scene object bound to the model.
    engine::Handle<level::CellItem> CellItem;
    // Cleared when the piece is made or hidden; nothing sets it.
    bool IsFalling = false;
};

}  // namespace kv::quill::gametemplate::level
