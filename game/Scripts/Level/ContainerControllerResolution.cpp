// Plays out one landed ball. The rules decide everything before the first wait; this only shows it, in
// the order and at the pace the player sees.
#include <string>

#include "engine/core/Log.h"
#include "engine/tasks/TaskUtils.h"
#include "game/Scripts/Level/CellItem.h"
#include "game/Scripts/Level/ContainerController.h"
#include "game/Scripts/Level/ThrowResolver.h"

namespace kv::quill::gametemplate::level {

using engine::tasks::Task;

// Asked after a wait, before the controller's members are touched again. The flag has to be read
// first: once it is set, board_ may belong to an object that is gone. Comparing pointers also ends
// a resolution whose board was replaced by another one of the same layout.
bool ContainerController::IsCurrent(const std::shared_ptr<const bool>& disposed,
                                    const std::shared_ptr<BoardModel>& board) const {
    return !*disposed && board && board == board_;
}

void ContainerController::MatchController(ContainerItem& containerItem, bool isFingerUp) {
    (void)isFingerUp;
    // Runs detached: the caller gets control back while the waves are still playing, and the end
    // is told by the events of EndResolution.
    RunResolution(engine::Handle<ContainerItem>(&containerItem)).Forget();
}

void ContainerController::CheckLevelComplete() {
    // No board counts as nothing alive, so the event then carries true, as it does for a cleared
    // board.
    const bool anyLive = board_ && board_->AnyLive();
    _levelCompleteCheckEventPublisher->Publish(events::LevelCompleteCheckEvent(!anyLive));
}

Task<> ContainerController::RunResolution(engine::Handle<ContainerItem> landed) {
    const auto disposed = DisposedFlag();
    // This share keeps the board alive through the waits, even when board_ moves on to a new one.
    const std::shared_ptr<BoardModel> board = board_;
    fallObject.clear();
    ContainerItem* slot = landed.get();
    Objects::ThrowBall* throwBall = _throwBall.get();
    if (!board || !slot || !throwBall) co_return;

    const int column = board->Column();
    // Kept as a number because the slot may vanish during a wait; nothing below goes through the
    // pointer again.
    const int landedUid = slot->GetUid();
    // Read before the backup ball is promoted.
    const int colorId = throwBall->GetCurrentBallColorId();
    const auto material = MaterialOf(colorId);
    const ThrowResolution r = ThrowResolver::Resolve(*board, landedUid, colorId);
    throwBall->JumpTheBall();
    for (int uid : r.PreMergeGroup)
        if (CellItem* piece = PieceOf(uid)) piece->ChangeSelected(false, material);
    // Must come before either FeedBall below, which picks its colour from the board as this throw
    // leaves it.
    ThrowResolver::Apply(*board, r);
    fallObject = r.FallObject;

    // One colour animation for each uid that still has a piece: four uids with one piece gone give
    // three tasks. The list can end up empty, hence the tests before WhenAll.
    auto wave = [&](const std::vector<int>& uids) {
        std::vector<Task<>> tasks;
        for (int uid : uids)
            if (CellItem* piece = PieceOf(uid))
                tasks.push_back(piece->ColoredAnimationWithUid(kScaleWaitTime, kScaleDurationTime, column, landedUid,
                                                               *_soundController, colorId, material));
        return tasks;
    };

    if (!r.IsBlast) {
        std::vector<Task<>> tasks = wave(r.PreMergeGroup);
        if (!tasks.empty()) co_await engine::tasks::WhenAll(std::move(tasks));
        // Leaving here skips EndResolution as well, so a throw on a replaced board neither opens
        // input nor checks for completion.
        if (!IsCurrent(disposed, board)) co_return;
        FeedBall();
        engine::Log::Info("NO BLAST");
        EndResolution();
        co_return;
    }

    // The feed strategies need pieces; an empty board gets a ball of colour 0.
    if (r.IsAnyLiveLeft)
        FeedBall();
    else
        throwBall->InstantiateNewBall(MaterialOf(0), 0);
    // The next ball is already fed, so the wave relies on the colour and material saved at the
    // start, not on what the cannon holds now.
    std::vector<Task<>> tasks = wave(r.Group);
    if (!tasks.empty()) co_await engine::tasks::WhenAll(std::move(tasks));
    if (!IsCurrent(disposed, board)) co_return;

    // Counted by index because GroupIsLeft and GroupIsRight run parallel to Group: entry 2 of each
    // belongs to uid 2 of the list, also when an earlier piece was skipped.
    for (std::size_t i = 0; i < r.Group.size(); ++i) {
        CellItem* piece = PieceOf(r.Group[i]);
        if (!piece) continue;
        piece->PlaySideBlockParticle(r.GroupIsLeft[i] != 0, r.GroupIsRight[i] != 0);
        piece->MatchAnimation(kScaleWaitTime, kScaleDurationTime, column, landedUid, *_soundController);
    }
    co_await scheduler_->Delay(r.PostBlastWait);
    if (!IsCurrent(disposed, board)) co_return;

    // PlatformMovement plans its scroll from this board, so the release has to be written before
    // it starts.
    ThrowResolver::ApplyRelease(*board, r);
    for (int uid : r.Group) {
        if (CellItem* piece = PieceOf(uid)) {
            piece->SetParentNull();
            piece->SetOpenGravity(column);
        }
    }
    for (int uid : fallObject)
        if (CellItem* piece = PieceOf(uid)) piece->SetLinkActivation();
    _soundController->PlaySound(SoundType::blast);
    for (int uid : fallObject) {
        if (CellItem* piece = PieceOf(uid)) {
            piece->SetParentNull();
            piece->SetLayer();
            piece->PlayLinkBlastParticle();
            piece->SetOpenGravity(column);
        }
    }
    SetupLinkActivation();
    // Neither the scroll nor the star reward is awaited, so input opens while they may still be
    // under way. Each makes its own checks after its delays.
    PlatformMovement(r.MaxUid, r.MinUid).Forget();
    engine::Handle<engine::Transform> stars;
    if (LevelContainer* stage = _levelContainer.get()) stars = engine::Handle<engine::Transform>(stage->StarPositions());
    GainStar(r.StarValue, stars).Forget();
    EndResolution();
}

void ContainerController::EndResolution() {
    // With a count of 3 noted at use, a count that is still 3 switches the booster off, while 4
    // leaves it up. The use flag is dropped in both cases.
    if (_isUseRangeBooster) {
        Objects::RangeBoosterController* range = _rangeBoosterController.get();
        // Armed again while this throw resolved: the player wants it up for the next one.
        if (range && range->ActivationCount() == rangeArmingAtUse_) range->SetRangeBoosterActive(false);
        _isUseRangeBooster = false;
    }
    fallObject.clear();
    _openInputEventPublisher->Publish(events::OpenInputEvent{});
    CheckLevelComplete();
}

}  // namespace kv::quill::gametemplate::level
