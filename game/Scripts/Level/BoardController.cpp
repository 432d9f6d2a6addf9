/*
 * Forwards board requests with their arguments unchanged to the container controller it shares.
 * Construct has to come first, since the other methods use that pointer directly.
 */
#include "game/Scripts/Level/BoardController.h"

namespace kv::quill::gametemplate::level {

void BoardController::Construct(std::shared_ptr<ContainerController> controller) {
    containerController = std::move(controller);
}

// The controller's answer is passed back as it is, so the caller has to check it for a refused
// record.
bool BoardController::PrepareBoard(int column, int row, const std::vector<int>& ballDataList,
                                   const std::vector<int>& colorIdList) {
    return containerController->CreateBoard(column, row, ballDataList, colorIdList);
}

std::optional<std::string> BoardController::Refusal(int column, int row, const std::vector<int>& ballDataList) const {
    return containerController->Refusal(column, row, ballDataList);
}

// Unlike the overload above, this build reports no result to the caller.
void BoardController::PrepareBoard(const std::vector<int>& sheetDataList,
                                   const std::vector<std::vector<int>>& chainList, int levelTemplateId,
                                   int dropItemCount) {
    containerController->CreateBoard(sheetDataList, chainList, levelTemplateId, dropItemCount);
}

}  // namespace kv::quill::gametemplate::level
