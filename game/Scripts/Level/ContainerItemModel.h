#pragma once
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "framework/Spawner/ISpawnItemModel.h"

namespace kv::quill::gametemplate::level {

class ContainerItem;

// One board slot: its place in the grid, its colour, its wall flags, whether it still holds a piece,
// and its six neighbour links. A slot whose IsDestroy is false is a live slot.
class ContainerItemModel : public corekit::spawner::ISpawnItemModel {
public:
    ContainerItemModel() = default;
    // Slots are shared by reference between the board and its scene objects, never copied.
    ContainerItemModel(const ContainerItemModel&) = delete;
    ContainerItemModel& operator=(const ContainerItemModel&) = delete;

    // The slot's scene object, set by that object when it is bound to this model.
    engine::Handle<level::ContainerItem> ContainerItem;
    // Local position under the stage root.
    glm::vec3 Position{0.0f};
    // Made empty by the board build; nothing fills or reads it.
    std::optional<std::vector<std::vector<int>>> ItemIdList;
    // Row-major index: row x column count + column; also the index in the board's slot list.
    int Uid = 0;
    // Colour of the slot's piece; -1 for an empty place or a slot that lost its piece.
    int ColorId = 0;
    // Holds the slot's ROW index, not its column, despite the name.
    int ColumnNumber = 0;
    // First column and holding a piece: a group with such a slot touches the left wall.
    bool IsLeft = false;
    // Last column and holding a piece: the right wall.
    bool IsRight = false;
    // Last row; read by nothing.
    bool IsUp = false;
    // No piece: an empty place, or blasted or dropped during play. Never reset within one board.
    bool IsDestroy = false;

    // Neighbour links to the scene objects; set by the slot objects together with the uids below.
    engine::Handle<level::ContainerItem> DownNeighbour;
    engine::Handle<level::ContainerItem> UpNeighbour;
    engine::Handle<level::ContainerItem> LeftUpNeighbour;
    engine::Handle<level::ContainerItem> RightUpNeighbour;
    engine::Handle<level::ContainerItem> LeftDownNeighbour;
    engine::Handle<level::ContainerItem> RightDownNeighbour;

    // Uids of the linked neighbours, -1 for none. A link is made only to a slot that was live when the
    // board was built, and never removed; the board rules walk these.
    int DownNeighbourUid = -1;
    int UpNeighbourUid = -1;
    int LeftUpNeighbourUid = -1;
    int RightUpNeighbourUid = -1;
    int LeftDownNeighbourUid = -1;
    int RightDownNeighbourUid = -1;
};

}  // namespace kv::quill::gametemplate::level
