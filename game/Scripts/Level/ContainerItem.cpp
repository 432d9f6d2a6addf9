/*
 * Keeps one slot's scene object, its piece and its bound model in step. Binding a model moves the
 * slot and rebuilds the piece; the neighbour setters then write into that model, so they do
 * nothing before it is bound. The link refresh reads those neighbours back and therefore belongs
 * after the linking. A piece can vanish while its entry stays in the list, so both the list and
 * the entry's handle have to be tested.
 */
#include "game/Scripts/Level/ContainerItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/PoolAllocator.h"
#include "engine/core/Scene.h"
#include "game/Scripts/Level/CellItem.h"
#include "game/Scripts/Level/CellItemPooling.h"

namespace kv::quill::gametemplate::level {

using engine::Handle;

// Defined here, like the destructor, because the unique_ptr to CellItemPooling needs the complete
// type and the header only declares it.
ContainerItem::ContainerItem() = default;

// Written out because the unique_ptr member rules out a default copy. Model, piece list and pool
// start empty, so GetUid gives -1 on a copy until a model is bound.
ContainerItem::ContainerItem(const ContainerItem& other)
    : ComponentT(other),
      corekit::spawner::ISpawnItem<std::shared_ptr<ContainerItemModel>>(),
      _cellItemSpawnFactory(other._cellItemSpawnFactory),
      _allMaterialWrapper(other._allMaterialWrapper),
      _collider(other._collider) {}

ContainerItem::~ContainerItem() = default;

// Has to come before ReInitialize: without the factory a coloured slot gets no piece, and without
// the materials its piece is set up with a null one.
void ContainerItem::Construct(const std::shared_ptr<CellSpawn>& cellItemSpawnFactory,
                              std::shared_ptr<Config::AllMaterialWrapper> allMaterialWrapper) {
    _cellItemSpawnFactory = cellItemSpawnFactory;
    _allMaterialWrapper = std::move(allMaterialWrapper);
}

void ContainerItem::ReInitialize(std::shared_ptr<ContainerItemModel> itemModel) {
    _itemModel = std::move(itemModel);
    // With null the slot merely lets go of its model; its position and piece stay as they were.
    if (!_itemModel) return;
    _itemModel->ContainerItem = Handle<ContainerItem>(this);
    // The position goes first because CreateCellItems copies the slot's world position into the
    // piece's model.
    SetPosition(_itemModel->Position);
    CreateCellItems();
}

// Local to the parent, so the slot moves along when the stage scrolls.
void ContainerItem::SetPosition(const glm::vec3& position) { transform().SetLocalPosition(position); }

void ContainerItem::SetActive(bool isActive) { gameObject().SetActive(isActive); }

void ContainerItem::CreateCellItems() {
    if (_cellItemPooling) _cellItemPooling->Dispose();
    // Must run before the list is cleared, since it finds the old piece through entry 0.
    DestroyEverything();
    _cellItemModels.clear();
    if (!_itemModel) return;
    // The dead mark set here also makes Link refuse this slot as a neighbour and makes a tap on it
    // do nothing.
    if (_itemModel->ColorId == -1) {
        // An empty place: dead from the start, and it touches no wall.
        _itemModel->IsDestroy = true;
        _itemModel->IsLeft = false;
        _itemModel->IsRight = false;
        return;
    }
    if (!_cellItemSpawnFactory) return;  // a slot that was never injected makes no piece
    _cellItemPooling = std::make_unique<CellItemPooling>(_cellItemSpawnFactory, 1, &transform(), true);
    _cellItemPooling->HideAllObjects();

    // One per slot of every board: from the block pool.
    auto piece = engine::MakePooled<CellItemModel>();
    piece->Uid = _itemModel->Uid;
    piece->ColorId = _itemModel->ColorId;
    piece->Position = transform().position();
    piece->ContainerItem = Handle<ContainerItem>(this);
    piece->IsFalling = false;
    auto material = _allMaterialWrapper ? _allMaterialWrapper->MaterialOf(piece->ColorId) : nullptr;

    // The entry is added first and stays even if the pool hands out no cell, so an entry alone
    // does not prove there is a piece.
    AddCellItem(piece);
    if (CellItem* cell = _cellItemPooling->GetItem(piece)) cell->Setup(std::move(material));
}

void ContainerItem::AddCellItem(std::shared_ptr<CellItemModel> model) { _cellItemModels.push_back(std::move(model)); }

// Matches by pointer, so another model with the same uid is left alone. Only the entry goes; the
// piece object is not destroyed.
void ContainerItem::RemoveCellItem(const std::shared_ptr<CellItemModel>& model) {
    auto it = std::find(_cellItemModels.begin(), _cellItemModels.end(), model);
    if (it != _cellItemModels.end()) _cellItemModels.erase(it);
}

// An unbound slot answers -1.
int ContainerItem::GetUid() const { return _itemModel ? _itemModel->Uid : -1; }

// Writes one direction only: linking slot 7 up to slot 12 sets UpNeighbourUid of 7 to 12 and
// leaves 12 untouched, so the way back needs its own call.
void ContainerItem::Link(ContainerItem& target, Handle<ContainerItem> ContainerItemModel::*link,
                         int ContainerItemModel::*uid) {
    const auto& targetModel = target._itemModel;
    // A dead or unbound target leaves the link as it was; it does not clear it.
    if (!_itemModel || !targetModel || targetModel->IsDestroy) return;
    // A bound slot's model already holds a handle to it: copying that is cheaper than making one.
    if (targetModel->ContainerItem.get() == &target)
        (*_itemModel).*link = targetModel->ContainerItem;
    else
        (*_itemModel).*link = Handle<ContainerItem>(&target);
    (*_itemModel).*uid = targetModel->Uid;
}

// Here and in the setters below, both member pointers must name the same direction, or a handle
// and a uid of different neighbours would stand side by side.
void ContainerItem::SetUpNeighbour(ContainerItem& target) {
    Link(target, &ContainerItemModel::UpNeighbour, &ContainerItemModel::UpNeighbourUid);
}
void ContainerItem::SetDownNeighbour(ContainerItem& target) {
    Link(target, &ContainerItemModel::DownNeighbour, &ContainerItemModel::DownNeighbourUid);
}
void ContainerItem::SetLeftUpNeighbour(ContainerItem& target) {
    Link(target, &ContainerItemModel::LeftUpNeighbour, &ContainerItemModel::LeftUpNeighbourUid);
}
void ContainerItem::SetRightUpNeighbour(ContainerItem& target) {
    Link(target, &ContainerItemModel::RightUpNeighbour, &ContainerItemModel::RightUpNeighbourUid);
}
void ContainerItem::SetLeftDownNeighbour(ContainerItem& target) {
    Link(target, &ContainerItemModel::LeftDownNeighbour, &ContainerItemModel::LeftDownNeighbourUid);
}
void ContainerItem::SetRightDownNeighbour(ContainerItem& target) {
    Link(target, &ContainerItemModel::RightDownNeighbour, &ContainerItemModel::RightDownNeighbourUid);
}

// An empty handle means either no bound model or no neighbour linked there. Link tests for a dead
// target only while linking, so a neighbour found here may have been destroyed since.
Handle<ContainerItem> ContainerItem::Get(Handle<ContainerItem> ContainerItemModel::*link) const {
    return _itemModel ? (*_itemModel).*link : Handle<ContainerItem>();
}

Handle<ContainerItem> ContainerItem::GetUpNeighbours() const { return Get(&ContainerItemModel::UpNeighbour); }
Handle<ContainerItem> ContainerItem::GetDownNeighbours() const { return Get(&ContainerItemModel::DownNeighbour); }
Handle<ContainerItem> ContainerItem::GetLeftUpNeighbours() const { return Get(&ContainerItemModel::LeftUpNeighbour); }
Handle<ContainerItem> ContainerItem::GetRightUpNeighbours() const {
    return Get(&ContainerItemModel::RightUpNeighbour);
}
Handle<ContainerItem> ContainerItem::GetLeftDownNeighbours() const {
    return Get(&ContainerItemModel::LeftDownNeighbour);
}
Handle<ContainerItem> ContainerItem::GetRightDownNeighbours() const {
    return Get(&ContainerItemModel::RightDownNeighbour);
}

// Only the three upper directions are passed on, so a link between two slots is handled by the
// lower one. When a slot dies, the slots below it are the ones to refresh.
void ContainerItem::SetupLinkActivation(bool isLeft, bool isRight) {
    if (_cellItemModels.empty() || !_itemModel) return;
    CellItem* piece = _cellItemModels[0]->CellItem.get();
    if (!piece) return;  // the piece fell out of the board
    piece->SetupLinkActivation(_itemModel->LeftUpNeighbour, NeighbourType::LeftUp, isLeft, isRight);
    piece->SetupLinkActivation(_itemModel->UpNeighbour, NeighbourType::Middle, isLeft, isRight);
    piece->SetupLinkActivation(_itemModel->RightUpNeighbour, NeighbourType::RightUp, isLeft, isRight);
}

void ContainerItem::DestroyEverything() {
    if (_cellItemModels.empty()) return;
    // The handle is empty when the piece is already gone, and then there is nothing to destroy.
    if (CellItem* piece = _cellItemModels[0]->CellItem.get()) scene().Destroy(piece->gameObject());
}

}  // namespace kv::quill::gametemplate::level
