// The colour of every ball the cannon gets.
#include <string>

#include "engine/core/Log.h"
#include "game/Scripts/Level/ContainerController.h"

namespace kv::quill::gametemplate::level {

std::shared_ptr<engine::render::Material> ContainerController::MaterialOf(int colorId) const {
    return _allMaterialWrapper ? _allMaterialWrapper->MaterialOf(colorId) : nullptr;
}

void ContainerController::StartFeedBall(bool isCurrentBall) {
    Objects::ThrowBall* throwBall = _throwBall.get();
    if (!board_ || !throwBall) return;
    const int colorId = feeder_.StartFeedBall(*board_, _gameModel->Level());
    if (isCurrentBall)
        throwBall->InstantiateThrowBall(MaterialOf(colorId), colorId);
    else
        throwBall->InstantiateBackupBall(MaterialOf(colorId), colorId);
    throwBall->OpenThrowBalls();
}

void ContainerController::FeedBall() {
    Objects::ThrowBall* throwBall = _throwBall.get();
    if (!board_ || !throwBall) return;
    const int level = _gameModel->Level();
    const int colorId = feeder_.FeedBall(*board_, level, _gameModel->Tutorial());
    throwBall->InstantiateNewBall(MaterialOf(colorId), colorId);
    if (!BallFeeder::ChecksHeldBalls(level)) return;

    // A held ball whose colour has left the board could never blast anything.
    if (throwBall->GetCurrentBall()) {
        if (auto recolour = feeder_.RecolourHeldBall(*board_, throwBall->GetCurrentBallColorId())) {
            throwBall->SetCurrentBallColor(MaterialOf(*recolour));
            throwBall->SetCurrentBallColorId(*recolour);
            engine::Log::Info("Current ball color id : " + std::to_string(*recolour));
        }
    }
    if (throwBall->GetBackupBall()) {
        if (auto recolour = feeder_.RecolourHeldBall(*board_, throwBall->GetBackUpBallColorId())) {
            throwBall->SetBackUpBallColor(MaterialOf(*recolour));
            throwBall->SetBackUpBallColorId(*recolour);
            engine::Log::Info("BackupBall ball color id : " + std::to_string(*recolour));
        }
    }
}

}  // namespace kv::quill::gametemplate::level
