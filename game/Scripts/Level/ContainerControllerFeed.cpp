// The colour of every ball the cannon gets.
#include <algorithm>
#include <string>
#include <vector>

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

namespace {
// "0 , 2 , 5": the distinct colours as the feed's diagnostic lines list them.
std::string Joined(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) text += (text.empty() ? "" : " , ") + std::to_string(id);
    return text;
}
}  // namespace

void ContainerController::FeedBall() {
    Objects::ThrowBall* throwBall = _throwBall.get();
    if (!board_ || !throwBall) return;
    const int level = _gameModel->Level();
    const int tutorial = _gameModel->Tutorial();
    if (level == 0) {
        engine::Log::Info("Level 0");
    } else if (level == 1) {
        engine::Log::Info("Level 1");
        if (tutorial >= 1 && tutorial <= 5) engine::Log::Info("Level Tut 1 - Tut 5");
    } else {
        engine::Log::Info("Level Else");
    }
    const int colorId = feeder_.FeedBall(*board_, level, tutorial);
    throwBall->InstantiateNewBall(MaterialOf(colorId), colorId);
    if (!BallFeeder::ChecksHeldBalls(level)) return;

    // A held ball whose colour has left the board could never blast anything. Each ball's diagnostic lines
    // have their own spelling, kept as maintainers search for them.
    struct Held {
        const char* ball;  // "Current Ball", "BackUp Ball"
        const char* list;  // "Current", "Backup"
        const char* id;    // "Current ball", "BackupBall ball"
    };
    auto check = [&](const Held& names, int held, auto recolour) {
        engine::Log::Info(std::string(names.ball) + " : colorId : " + std::to_string(held));
        const auto next = feeder_.RecolourHeldBall(*board_, held);
        // The board's colours, as the recolouring just read them.
        const std::vector<int>& present = feeder_.ColorIdList();
        engine::Log::Info(std::string(names.list) + " FindDifferentItemColorIdList : " + Joined(present));
        if (next) {
            recolour(*next);
            engine::Log::Info(std::string(names.id) + " color id : " + std::to_string(*next));
        } else if (std::find(present.begin(), present.end(), held) != present.end()) {
            engine::Log::Info(std::string("ELSE ///// ") + names.id + " color id : " + std::to_string(held));
        }
    };
    if (throwBall->GetCurrentBall())
        check({"Current Ball", "Current", "Current ball"}, throwBall->GetCurrentBallColorId(), [&](int id) {
            throwBall->SetCurrentBallColor(MaterialOf(id));
            throwBall->SetCurrentBallColorId(id);
        });
    if (throwBall->GetBackupBall())
        check({"BackUp Ball", "Backup", "BackupBall ball"}, throwBall->GetBackUpBallColorId(), [&](int id) {
            throwBall->SetBackUpBallColor(MaterialOf(id));
            throwBall->SetBackUpBallColorId(id);
        });
}

}  // namespace kv::quill::gametemplate::level
