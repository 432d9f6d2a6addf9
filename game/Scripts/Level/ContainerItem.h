#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/PoolAllocator.h"
#include "engine/physics/Collider.h"
#include "framework/Spawner/ISpawnItem.h"
#include "game/Scripts/AllMaterialWrapper.h"
#include "game/Scripts/Level/CellItemModel.h"
#include "game/Scripts/Level/ContainerItemModel.h"

namespace kv::quill::gametemplate::level {

class CellItem;
class CellItemPooling;

// The scene object of one board slot: stands at its model's position under the stage root, owns the
// slot's piece through a one-piece pool, writes the neighbour links into the model and forwards the
// link-piece refresh to its piece.
class ContainerItem final : public engine::ComponentT<ContainerItem>,
                            public corekit::spawner::ISpawnItem<std::shared_ptr<ContainerItemModel>> {
public:
    using CellSpawn = std::function<CellItem*(engine::Transform*, std::shared_ptr<CellItemModel>)>;
    // Every slot keeps one such short list: it comes from the block pool.
    using CellItemModelList =
        std::vector<std::shared_ptr<CellItemModel>, engine::PoolAllocator<std::shared_ptr<CellItemModel>>>;

    ContainerItem();
    // A copy keeps the scene wiring, never the bound model or the piece.
    ContainerItem(const ContainerItem& other);
    ~ContainerItem() override;

    void Construct(const std::shared_ptr<CellSpawn>& cellItemSpawnFactory,
                   std::shared_ptr<Config::AllMaterialWrapper> allMaterialWrapper);
    // The slot's collider, wired by the template; the crosshair finds the slot by it.
    void SetCollider(engine::Handle<engine::physics::Collider> collider) { _collider = std::move(collider); }
    const engine::Handle<engine::physics::Collider>& GetCollider() const { return _collider; }

    std::shared_ptr<ContainerItemModel> ItemModel() const override { return _itemModel; }
    // The bound model without a copy of its pointer, for the board's walks over every slot.
    const std::shared_ptr<ContainerItemModel>& BoundModel() const { return _itemModel; }
    void SetItemModel(std::shared_ptr<ContainerItemModel> model) override { _itemModel = std::move(model); }
    // One entry while the slot has a piece (entry 0's CellItem is the piece), none for an empty place.
    const CellItemModelList& CellItemModels() const { return _cellItemModels; }

    // Binds the slot to a model: the model's ContainerItem is this slot, the slot takes the model's
    // position, and the piece is rebuilt.
    void ReInitialize(std::shared_ptr<ContainerItemModel> itemModel) override;
    void SetPosition(const glm::vec3& position);
    void SetActive(bool isActive) override;
    // A piece of the model's colour, or for an empty place none, the model then dead and off both walls.
    void CreateCellItems();
    void AddCellItem(std::shared_ptr<CellItemModel> model);
    void RemoveCellItem(const std::shared_ptr<CellItemModel>& model);
    int GetUid() const;

    // Each links the target when it is live, writing the link and its uid into the bound model.
    void SetUpNeighbour(ContainerItem& target);
    void SetDownNeighbour(ContainerItem& target);
    void SetLeftUpNeighbour(ContainerItem& target);
    void SetRightUpNeighbour(ContainerItem& target);
    void SetLeftDownNeighbour(ContainerItem& target);
    void SetRightDownNeighbour(ContainerItem& target);
    engine::Handle<ContainerItem> GetUpNeighbours() const;
    engine::Handle<ContainerItem> GetDownNeighbours() const;
    engine::Handle<ContainerItem> GetLeftUpNeighbours() const;
    engine::Handle<ContainerItem> GetRightUpNeighbours() const;
    engine::Handle<ContainerItem> GetLeftDownNeighbours() const;
    engine::Handle<ContainerItem> GetRightDownNeighbours() const;

    // Hides the piece's link pieces towards missing or destroyed upper neighbours.
    void SetupLinkActivation(bool isLeft, bool isRight);
    // Destroys the slot's piece object when it still exists (at the end of the frame); the entry stays.
    void DestroyEverything();
    // Both do nothing: the slot's collider stays as the template has it, and nothing is held to release.
    void SetColliders(bool isActive) { (void)isActive; }
    void Dispose() override {}

private:
    // Writes one link when the target is live.
    void Link(ContainerItem& target, engine::Handle<ContainerItem> ContainerItemModel::*link,
              int ContainerItemModel::*uid);
    engine::Handle<ContainerItem> Get(engine::Handle<ContainerItem> ContainerItemModel::*link) const;

    std::shared_ptr<CellSpawn> _cellItemSpawnFactory;
    std::shared_ptr<Config::AllMaterialWrapper> _allMaterialWrapper;
    std::shared_ptr<ContainerItemModel> _itemModel;
    CellItemModelList _cellItemModels;
    engine::Handle<engine::physics::Collider> _collider;
    std::unique_ptr<CellItemPooling> _cellItemPooling;
};

}  // namespace kv::quill::gametemplate::level
