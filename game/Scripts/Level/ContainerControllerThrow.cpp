// Wiring, the aiming previews, the throw and the tutorial highlights.
#include "game/Scripts/Level/CellItem.h"
#include "game/Scripts/Level/ContainerController.h"

namespace kv::quill::gametemplate::level {

// Meant to run once: it adds listeners and takes none away, so a second call would have each
// landing resolved twice. A missing cannon or button skips only its own wiring.
void ContainerController::Init() {
    BaseSubscribable::Init();
    // Both stay for the life of the scene; the flag keeps a late call off a service that is gone.
    auto disposed = DisposedFlag();
    if (auto* throwBall = _throwBall.get())
        throwBall->onJumpComplete.AddListener([this, disposed](ContainerItem& slot) {
            // The way back from a throw: OnTapItemEvent starts the flight, the landing event
            // arrives here, and MatchController starts the resolution.
            if (!*disposed) OnJumpCompleteHandler(slot);
        });
    if (auto* button = _changeBallButton.get())
        if (auto* btn = button->changeBallBtn())
            btn->onClick().AddListener([this, disposed] {
                if (!*disposed) ChangeBall();
            });
}

void ContainerController::Subscriptions() {
    BaseSubscribable::Subscriptions();
    auto disposed = DisposedFlag();
    _tapItemEventSubscriber->Subscribe([this, disposed](const events::FingerUpEvent& e) {
        if (!*disposed) OnTapItemEvent(e.ContainerItem(), e.IsFingerUp());
    });
    _useRangeBoosterEventSubscriber->Subscribe([this, disposed](const events::UseRangeBoosterEvent& e) {
        if (*disposed) return;
        // The flag and the arming count are noted together, since EndResolution compares this
        // count with the one it finds when the throw is over.
        _isUseRangeBooster = e.IsUse();
        if (auto* range = _rangeBoosterController.get()) rangeArmingAtUse_ = range->ActivationCount();
    });
    _closeAllItemSelectedSubscriber->Subscribe([this, disposed](const events::CloseAllItemSelected&) {
        if (!*disposed) CloseAllItemSelected();
    });
    // The cannon hears both values. Only false goes on to set the fail flags and feed a new ball,
    // so play can continue.
    _levelEndEventPublisher->Subscribe([this, disposed](const events::LevelEndEvent& e) {
        if (*disposed) return;
        // The cannon refuses swaps while a level has ended.
        if (auto* throwBall = _throwBall.get()) throwBall->OnLevelEnd(e.IsLevelEnd());
        if (e.IsLevelEnd()) return;
        _isFail = true;
        _isFirstTimeFail = true;
        FeedBall();
    });
    _tutorialItemParticleEventSubscriber->Subscribe([this, disposed](const events::TutorialItemParticleEvent& e) {
        if (!*disposed) TutorialParticle(e.ItemIds(), e.IsUse());
    });
}

// Gives null for an unknown uid, an empty place or a piece that is gone, and callers skip those.
// The pointer is good only until the next wait, which is why the resolution looks its pieces up
// again after each one.
CellItem* ContainerController::PieceOf(int uid) const {
    ContainerItem* slot = SlotOf(uid);
    if (!slot || slot->CellItemModels().empty()) return nullptr;
    return slot->CellItemModels()[0]->CellItem.get();
}

void ContainerController::OnTapItemEvent(const engine::Handle<ContainerItem>& containerItem, bool isFingerUp) {
    // Comes before the checks, so moving onto an empty or destroyed slot still takes the old
    // preview away.
    CloseAllItemSelected();
    ContainerItem* slot = containerItem.get();
    if (!slot || !slot->ItemModel() || slot->ItemModel()->IsDestroy) return;
    // A finger still down only previews the match; lifting it throws the ball.
    if (!isFingerUp) {
        ShowMatchController(*slot, false);
        return;
    }
    Objects::ThrowBall* throwBall = _throwBall.get();
    if (!throwBall) return;
    // The cannon calls back through its landing event, as the scene expects of it.
    engine::Handle<Objects::ThrowBall> cannon = _throwBall;
    // The ball lands later, when slot or cannon may be gone. Handles are looked up at that moment,
    // and if either is empty the landing is dropped without a resolution.
    engine::Handle<ContainerItem> target = containerItem;
    throwBall->ThrowTheBall(
        slot->transform(),
        [cannon, target] {
            Objects::ThrowBall* tb = cannon.get();
            ContainerItem* landed = target.get();
            if (tb && landed) tb->onJumpComplete.Invoke(*landed);
        },
        *_soundController);
}

// Changes only how the pieces look, never the board, so CloseAllItemSelected can undo it
// completely.
void ContainerController::ShowMatchController(ContainerItem& containerItem, bool isFingerUp) {
    (void)isFingerUp;
    Objects::ThrowBall* throwBall = _throwBall.get();
    if (!board_ || !throwBall || containerItem.CellItemModels().empty()) return;
    const int uid = containerItem.GetUid();
    // Tested before GetGroup, so that a group is only asked for a uid the board knows.
    if (!board_->Contains(uid)) return;
    const std::vector<int> group = board_->GetGroup(uid);
    const int ballColorId = throwBall->GetCurrentBallColorId();
    // With a ball of colour 2, a group of colour 2 gets the same-colour mark, while a group of
    // colour 5 is shown in the material of colour 2. The mark needs no material, so none is looked
    // up for it.
    const bool sameColour = containerItem.CellItemModels()[0]->ColorId == ballColorId;
    const auto material = sameColour ? nullptr : MaterialOf(ballColorId);
    for (int member : group) {
        CellItem* piece = PieceOf(member);
        if (!piece) continue;
        if (sameColour)
            piece->ActiveSameColorSelected(true);
        else
            piece->ChangeSelected(true, material);
    }
}

// Walks all slots because the previewed group is not remembered, and clears both kinds of
// selection because either may have been shown.
void ContainerController::CloseAllItemSelected() {
    if (!_containerItemModels) return;
    for (const auto& model : *_containerItemModels) {
        CellItem* piece = PieceOf(model->Uid);
        if (!piece) continue;
        piece->ChangeSelected(false, nullptr);
        piece->ActiveSameColorSelected(false);
    }
}

void ContainerController::ChangeBall() {
    // Sounds even when there is no cannon to swap balls.
    _soundController->PlaySound(SoundType::changeBall);
    if (auto* throwBall = _throwBall.get()) throwBall->ChangeTheBall();
}

void ContainerController::OnJumpCompleteHandler(ContainerItem& containerItem) { MatchController(containerItem, false); }

// Serves the tutorial event, which opens or closes highlights, and the end of a board scroll,
// which only opens them. Uids without a piece are passed over.
void ContainerController::TutorialParticle(const std::vector<int>& uidList, bool isUse) {
    if (!_containerItemModels) return;
    for (int uid : uidList) {
        CellItem* piece = PieceOf(uid);
        if (!piece) continue;
        if (isUse)
            piece->OpenTutorialHighlight();
        else
            piece->CloseTutorialHighlight();
    }
}

}  // namespace kv::quill::gametemplate::level
