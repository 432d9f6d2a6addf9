// What a blast sets going after its resolution has ended: the board scroll and the star reward.
#include <string>

#include "engine/core/Log.h"
#include "engine/tasks/TaskUtils.h"
#include "framework/Utility/FloatText.h"
#include "game/Scripts/Level/BoardScroll.h"
#include "game/Scripts/Level/ContainerController.h"
#include "game/Scripts/Level/StarBands.h"

namespace kv::quill::gametemplate::level {

using corekit::utility::FloatText;
using engine::tasks::Task;

Task<> ContainerController::PlatformMovement(int maxUid, int min) {
    const auto disposed = DisposedFlag();
    const std::shared_ptr<BoardModel> board = board_;
    // Taken now: the next build renews them, and this scroll must stay bound to its own board's.
    const auto delayToken = PlatformDelayToken();
    const auto moveToken = PlatformMoveToken();
    if (!board) co_return;
    const auto plan = BoardScroll::PlatformMovement(*board, maxUid, min);
    if (!plan) co_return;
    engine::Log::Info("Min Uid : " + std::to_string(plan->LowestLiveUid));
    engine::Log::Info("PosZ : " + FloatText::Shortest(plan->PosZ));

    co_await scheduler_->Delay(BoardScroll::kDelay, engine::tasks::DelayType::GameTime, delayToken);
    if (!IsCurrent(disposed, board)) co_return;
    engine::Log::Info("MAX : " + std::to_string(plan->TopRow) + " , MIN : " + std::to_string(plan->BottomRow) +
                      " , DIST : " + std::to_string(plan->TopRow - plan->BottomRow) +
                      " , SPEED : " + FloatText::Shortest(plan->Duration));
    LevelContainer* stage = _levelContainer.get();
    if (!stage) co_return;
    co_await engine::tasks::AttachExternalCancellation(
        engine::tasks::AttachExternalCancellation(stage->Move(plan->PosZ, plan->Duration), moveToken, scheduler_),
        delayToken, scheduler_);
    if (!IsCurrent(disposed, board)) co_return;

    const int tutorial = _gameModel->Tutorial();
    if (auto* hands = _tutorialHandGesture.get()) hands->ShowHandGesture(tutorial);
    if (_tutorialTables)
        if (const auto* uids = BoardScroll::HighlightAfterSlide(*_tutorialTables, _gameModel->Level(), tutorial))
            TutorialParticle(*uids, true);
}

Task<> ContainerController::GainStar(int value, engine::Handle<engine::Transform> transform) {
    const auto disposed = DisposedFlag();
    const int stars = StarBands::Stars(value);
    co_await scheduler_->Delay(StarBands::kRewardDelay);
    // Stars belong to the blast, not to the board: a new board does not take them back.
    if (*disposed) co_return;
    _gainStarEventPublisher->Publish(events::GainStarEvent(stars, transform));
}

}  // namespace kv::quill::gametemplate::level
