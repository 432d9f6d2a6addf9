/*
 * Turns finger callbacks into aiming and throwing. A press shows the aim, each update turns the
 * cannon and publishes the slot under the crosshair as a preview, and the release either throws at
 * that slot or drops the aim. A release on a live slot closes input and asks Tutorial; if the
 * throw is allowed, input stays closed until an OpenInputEvent or a level load.
 * _selectedContainerItem carries the slot from update to release, and _fingerUp silences updates
 * after a throw. Construct has to run before Init and Subscriptions, which use what it stores.
 */
#include "game/Scripts/Managers/InputManager.h"

#include <glm/geometric.hpp>

namespace kv::quill::gametemplate::managers {

void InputManager::Construct(
    engine::Handle<level::QuillTouchHelper> quillTouchHelper, level::SoundController& soundController,
    std::shared_ptr<game::GameModel> gameModel, engine::Handle<Objects::TargetObject> targetObject,
    engine::Handle<Objects::ThrowBall> throwBall, engine::Handle<Objects::RangeBoosterController> rangeBoosterController,
    engine::Handle<Objects::TutorialHandGesture> tutorialHandGesture, Pub<events::FingerUpEvent>& tapItemEventPublisher,
    Pub<events::DecreaseMoveCountEvent>& decreaseMoveCountEventPublisher,
    Pub<events::UseRangeBoosterEvent>& useRangeBoosterEventPublisher,
    Pub<events::CloseAllItemSelected>& closeAllItemSelectedPublisher,
    Pub<events::TutorialItemParticleEvent>& tutorialItemParticleEventPublisher,
    Pub<events::CloseLevel0TutorialEvent>& closeLevel0TutorialEventPublisher,
    Sub<events::LevelLoadEvent>& levelLoadEventSubscriber, Sub<events::OpenInputEvent>& openInputEventSubscriber,
    Sub<events::CloseInputEvent>& closeInputEventSubscriber,
    Sub<events::HammerBoosterClicked>& hammerBoosterClickedSubscriber,
    Sub<events::CloseAllBoosterBooleanEvent>& closeAllBoosterBooleanEventSubscriber,
    Sub<events::LevelEndEvent>& levelEndEventSubscriber, std::shared_ptr<level::ContainerController> containerController,
    std::shared_ptr<const TutorialTables> tutorialTables) {
    _containerController = std::move(containerController);
    tables_ = std::move(tutorialTables);
    // Reads tables_ and not the parameter, which the move above has emptied. Without tables gate_
    // stays empty, and Tutorial then has no step rules to apply.
    if (tables_) gate_.emplace(*tables_);
    _quillTouchHelper = std::move(quillTouchHelper);
    _soundController = &soundController;
    _gameModel = std::move(gameModel);
    _targetObject = std::move(targetObject);
    _throwBall = std::move(throwBall);
    _rangeBoosterController = std::move(rangeBoosterController);
    _tutorialHandGesture = std::move(tutorialHandGesture);
    _tapItemEventPublisher = &tapItemEventPublisher;
    _decreaseMoveCountEventPublisher = &decreaseMoveCountEventPublisher;
    _useRangeBoosterEventPublisher = &useRangeBoosterEventPublisher;
    _closeAllItemSelectedPublisher = &closeAllItemSelectedPublisher;
    _tutorialItemParticleEventPublisher = &tutorialItemParticleEventPublisher;
    _closeLevel0TutorialEventPublisher = &closeLevel0TutorialEventPublisher;
    _levelLoadEventSubscriber = &levelLoadEventSubscriber;
    _openInputEventSubscriber = &openInputEventSubscriber;
    _closeInputEventSubscriber = &closeInputEventSubscriber;
    _hammerBoosterClickedSubscriber = &hammerBoosterClickedSubscriber;
    _closeAllBoosterBooleanEventSubscriber = &closeAllBoosterBooleanEventSubscriber;
    _levelEndEventSubscriber = &levelEndEventSubscriber;
}

void InputManager::Init() {
    auto* bridge = _quillTouchHelper.get();
    // Without the bridge no finger callback is wired, and the hand target further down is not set
    // either.
    if (!bridge) return;
    // The bridge is a scene component that lives as long as this scope; a callback after the service is
    // disposed does nothing.
    auto disposed = DisposedFlag();
    bridge->onFingerDown.AddListener([this, disposed] {
        if (!*disposed) OnFingerDownHandler();
    });
    bridge->onFingerUpdate.AddListener([this, disposed] {
        if (!*disposed) OnFingerUpdateHandler();
    });
    bridge->onFingerUp.AddListener([this, disposed] {
        if (!*disposed) OnFingerUpHandler();
    });
    if (auto* hands = _tutorialHandGesture.get())
        hands->SetTarget([this, disposed]() -> std::optional<glm::vec3> {
            if (*disposed) return std::nullopt;
            return TutorialHandTarget();
        });
}

void InputManager::Subscriptions() {
    // These live as long as the service, outside the bag.
    _levelLoadEventSubscriber->Subscribe([this](const events::LevelLoadEvent&) { OnLevelLoad(); });
    _openInputEventSubscriber->Subscribe([this](const events::OpenInputEvent&) { InputActivate(true); });
    _closeInputEventSubscriber->Subscribe([this](const events::CloseInputEvent&) { InputActivate(false); });
    _hammerBoosterClickedSubscriber->Subscribe([this](const events::HammerBoosterClicked&) { RangeActive(true); });
    // The range booster goes through RangeActive because the cannon and the booster's controller
    // have to change back with it; the other two are plain flags.
    _closeAllBoosterBooleanEventSubscriber->Subscribe([this](const events::CloseAllBoosterBooleanEvent&) {
        _isLightBallActive = false;
        RangeActive(false);
        _isBombActive = false;
    });
    _levelEndEventSubscriber->Subscribe([this](const events::LevelEndEvent& e) { _isLevelEnd = e.IsLevelEnd(); });
}

void InputManager::OnLevelLoad() {
    _isLevelEnd = false;
    InputActivate(true);
    _isInputActive = true;
    _isLightBallActive = false;
    RangeActive(false);
    _isBombActive = false;
    // RangeActive(false) has just called SetDeActive(false), so on a level load this call with
    // true is the last one the controller gets.
    if (auto* range = _rangeBoosterController.get()) range->SetDeActive(true);
    if (auto* cannon = _throwBall.get()) cannon->ChangeLowRangeCannon();
}

// A null slot and a slot without a model both count as not live, so callers can pass on whatever a
// lookup gave them.
bool InputManager::IsLive(const level::ContainerItem* slot) {
    if (!slot) return false;
    const auto model = slot->ItemModel();
    return model && !model->IsDestroy;
}

void InputManager::OnFingerDownHandler() {
    // A press while input is closed leaves _fingerUp as it was; after a throw it is still true, so
    // the updates of that press are ignored too.
    if (!_isInputActive) return;
    _fingerUp = false;
    if (auto* target = _targetObject.get()) target->ActivateTargetObject();
    if (auto* cannon = _throwBall.get()) {
        cannon->LineRendererActivation(true);
        // Read on each press, so crosshair and trajectory take the colour the cannon has at that
        // moment.
        const auto color = cannon->GetColor();
        if (auto* target = _targetObject.get()) target->ChangeCrosshairColor(color);
        cannon->ChangeTrajectoryColor(color);
    }
}

void InputManager::OnFingerUpdateHandler() {
    if (_fingerUp) return;
    if (auto* bridge = _quillTouchHelper.get())
        if (auto* line = bridge->TrajectoryController()) line->SetLinePositions();
    auto* target = _targetObject.get();
    if (!target) return;
    if (auto* cannon = _throwBall.get()) cannon->LookAtTarget(target->GetTargetTransform());
    const auto hovered = target->GetCurrentContainerItem();
    if (!IsLive(hovered)) {
        // Sent on every update while nothing live is under the crosshair, so the previews stay cleared.
        _selectedContainerItem = {};
        _tapItemEventPublisher->Publish(events::FingerUpEvent({}, false));
        return;
    }
    // A slot is previewed once per entry: updates over A, A, B publish A once and B once. The
    // false in the event marks a preview; the release sends true for a throw.
    if (_selectedContainerItem == hovered) return;
    _selectedContainerItem = hovered;
    _tapItemEventPublisher->Publish(events::FingerUpEvent(hovered, false));
}

void InputManager::HideAim() {
    if (auto* target = _targetObject.get()) target->DeactivateTargetObject();
    if (auto* cannon = _throwBall.get()) cannon->LineRendererActivation(false);
}

void InputManager::OnFingerUpHandler() {
    const auto hovered = _targetObject ? _targetObject->GetCurrentContainerItem() : engine::Handle<level::ContainerItem>();
    // The selected slot must still be live too: a board rebuilt under the finger leaves nothing to throw at.
    if (!IsLive(hovered) || !IsLive(_selectedContainerItem)) {
        // The press is given up: no event goes out, no move is spent, and input is left as it was.
        _selectedContainerItem = {};
        HideAim();
        return;
    }
    // Closed before the tutorial is asked and before anything is published, so no new press is
    // accepted while handlers run.
    InputActivate(false);
    _fingerUp = true;
    HideAim();
    // Held locally, so the slot that gets published is the one that was judged, even if a handler
    // changes the field in between.
    const auto slot = _selectedContainerItem;
    if (Tutorial(slot->GetUid())) {
        _decreaseMoveCountEventPublisher->Publish(events::DecreaseMoveCountEvent());
        _tapItemEventPublisher->Publish(events::FingerUpEvent(slot, true));
        _selectedContainerItem = {};
        // The booster lasts for one throw. It is reset after the throw is published, so handlers
        // running during that publish still find the cannon in high range. RangeActive(false)
        // would also call SetDeActive(false) on the controller; here UseRangeBoosterEvent goes out
        // instead.
        if (_isRangeActive) {
            _isRangeActive = false;
            if (auto* cannon = _throwBall.get()) cannon->ChangeLowRangeCannon();
            _useRangeBoosterEventPublisher->Publish(events::UseRangeBoosterEvent(true));
        }
        return;
    }
    // The tutorial refused this slot: the selection is cleared, no move is spent, and input,
    // closed above, opens again for another try.
    _closeAllItemSelectedPublisher->Publish(events::CloseAllItemSelected());
    InputActivate(true);
    _selectedContainerItem = {};
}

// The flag is set even when there is no bridge or touch manager, so the check in
// OnFingerDownHandler works on its own.
void InputManager::InputActivate(bool isActive) {
    if (auto* bridge = _quillTouchHelper.get())
        if (auto* touch = bridge->TouchManager()) touch->SetEnabled(isActive);
    _isInputActive = isActive;
}

void InputManager::RangeActive(bool isActive) {
    _isRangeActive = isActive;
    auto* cannon = _throwBall.get();
    auto* range = _rangeBoosterController.get();
    if (isActive) {
        if (cannon) cannon->ChangeHighRangeCannon();
        if (range) range->SetActive();
    } else {
        if (cannon) cannon->ChangeLowRangeCannon();
        if (range) range->SetDeActive(false);
    }
}

// A tutorialGate_, if set, answers alone. Without a model or tables every slot is allowed.
// Otherwise gate_ decides from the level, the current step, the slot's id and a test of which
// slots are live. The call can advance the step and publish messages, so it must be made once per
// throw and not as a mere query.
bool InputManager::Tutorial(int id) {
    if (tutorialGate_) return tutorialGate_(id);
    if (!_gameModel || !gate_) return true;
    auto* controller = _containerController.get();
    // With no container controller, every id is reported as not live.
    const auto decision = gate_->Decide(_gameModel->Level(), _gameModel->Tutorial(), id, [controller](int uid) {
        return controller && IsLive(controller->SlotOf(uid));
    });
    // The step is stored first, so every handler of the messages below sees it.
    if (decision.NewStep) _gameModel->SetTutorial(*decision.NewStep);
    // Effects play in the order given, and also when the throw is refused, because they run before
    // Allowed is returned.
    for (const auto& effect : decision.Effects) PlayTutorialEffect(effect);
    return decision.Allowed;
}

// Picks the live slot of the current step's table that lies nearest the middle of them all, so the
// hand points at a real slot and not at a gap between slots. For slots at x = 0, 1 and 5 the
// middle is 2, and the slot at 1 is chosen.
std::optional<glm::vec3> InputManager::TutorialHandTarget() const {
    if (!_gameModel || !_containerController || !gate_) return std::nullopt;
    const std::vector<int>* table = gate_->StepTable(_gameModel->Level(), _gameModel->Tutorial());
    if (!table) return std::nullopt;
    std::vector<glm::vec3> live;
    for (int uid : *table) {
        auto* slot = _containerController->SlotOf(uid);
        if (IsLive(slot)) live.push_back(slot->transform().position());
    }
    // Also guards the division by the count and the front() call below, neither of which is valid
    // for an empty list.
    if (live.empty()) return std::nullopt;
    glm::vec3 middle(0.0f);
    for (const auto& p : live) middle += p;
    middle /= static_cast<float>(live.size());
    // Squared distances are enough for comparing. The strict < keeps the earlier slot on a tie: of
    // x = 0 and 2, with the middle at 1, the first in the table wins.
    const glm::vec3* nearest = &live.front();
    for (const auto& p : live)
        if (glm::dot(p - middle, p - middle) < glm::dot(*nearest - middle, *nearest - middle)) nearest = &p;
    return *nearest;
}

void InputManager::PlayTutorialEffect(const TutorialGate::Effect& effect) {
    using Kind = TutorialGate::Effect::Kind;
    // May be null: the hand effects are then dropped, while the effects that publish a message
    // still work.
    auto* hands = _tutorialHandGesture.get();
    switch (effect.Type) {
        case Kind::CloseHandGestures:
            if (hands) hands->CloseHandGestures();
            break;
        case Kind::ShowHandGesture:
            if (hands) hands->ShowHandGesture(effect.Value);
            break;
        case Kind::ShowHandGestureNew:
            if (hands)
                if (auto* hand = hands->handGestureNew()) hand->SetActive(true);
            break;
        case Kind::CloseLevel0Tutorial:
            _closeLevel0TutorialEventPublisher->Publish(events::CloseLevel0TutorialEvent(effect.Value));
            break;
        case Kind::TutorialItemParticle:
            if (effect.Table)
                _tutorialItemParticleEventPublisher->Publish(
                    events::TutorialItemParticleEvent(ShareTable(*effect.Table), effect.IsUse));
            break;
    }
}

}  // namespace kv::quill::gametemplate::managers
