#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Core/Managers/BaseSubscribable.h"
#include "game/Scripts/Level/ContainerController.h"

namespace kv::quill::gametemplate::level {

// What the level manager asks to build a board; it hands the request to the container controller.
class BoardController : public corekit::core::managers::BaseSubscribable {
public:
    void Construct(std::shared_ptr<ContainerController> containerController);

    // The board of a level record; false when the record was refused and nothing changed.
    bool PrepareBoard(int column, int row, const std::vector<int>& ballDataList, const std::vector<int>& colorIdList);
    // Why PrepareBoard would refuse that grid; none when it would build it.
    std::optional<std::string> Refusal(int column, int row, const std::vector<int>& ballDataList) const;
    // The sheet build.
    void PrepareBoard(const std::vector<int>& sheetDataList, const std::vector<std::vector<int>>& chainList,
                      int levelTemplateId, int dropItemCount);

private:
    std::shared_ptr<ContainerController> containerController;
};

}  // namespace kv::quill::gametemplate::level
