#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/messaging/IPublisher.h"
#include "framework/Core/Managers/BaseSubscribable.h"
#include "game/Scripts/Controllers/SoundController.h"
#include "game/Scripts/Events/CloseAllBoosterBooleanEvent.h"
#include "game/Scripts/Events/CloseAllItemSelected.h"
#include "game/Scripts/Events/CloseInputEvent.h"
#include "game/Scripts/Events/CloseLevel0TutorialEvent.h"
#include "game/Scripts/Events/DecreaseMoveCountEvent.h"
#include "game/Scripts/Events/FingerUpEvent.h"
#include "game/Scripts/Events/HammerBoosterClicked.h"
#include "game/Scripts/Events/LevelEndEvent.h"
#include "game/Scripts/Events/LevelLoadEvent.h"
#include "game/Scripts/Events/OpenInputEvent.h"
#include "game/Scripts/Events/TutorialItemParticleEvent.h"
#include "game/Scripts/Events/UseRangeBoosterEvent.h"
#include "game/Scripts/Level/ContainerItem.h"
#include "game/Scripts/Level/QuillTouchHelper.h"
#include "game/Scripts/Level/ContainerController.h"
#include "game/Scripts/Managers/TutorialGate.h"
#include "game/Scripts/Managers/TutorialTables.h"
#include "game/Scripts/Models/GameModel.h"
#include "game/Scripts/Objects/RangeBoosterController.h"
#include "game/Scripts/Objects/TargetObject.h"
#include "game/Scripts/Objects/ThrowBall.h"
#include "game/Scripts/Objects/TutorialHandGesture.h"

namespace kv::quill::gametemplate::managers {

// One finger becomes aiming and throwing: a press shows the crosshair and the aim line in the current
// ball's colour, a drag keeps the cannon on the crosshair and tells the board which slot it would hit,
// and a release over a live slot spends a move and throws, when the tutorial allows it. Also switches
// input on and off on request and arms the range booster for one throw.
class InputManager : public corekit::core::managers::BaseSubscribable {
public:
    template <class T>
    using Pub = engine::messaging::IPublisher<T>;
    template <class T>
    using Sub = engine::messaging::ISubscriber<T>;

    void Construct(engine::Handle<level::QuillTouchHelper> quillTouchHelper, level::SoundController& soundController,
                   std::shared_ptr<game::GameModel> gameModel, engine::Handle<Objects::TargetObject> targetObject,
                   engine::Handle<Objects::ThrowBall> throwBall,
                   engine::Handle<Objects::RangeBoosterController> rangeBoosterController,
                   engine::Handle<Objects::TutorialHandGesture> tutorialHandGesture,
                   Pub<events::FingerUpEvent>& tapItemEventPublisher,
                   Pub<events::DecreaseMoveCountEvent>& decreaseMoveCountEventPublisher,
                   Pub<events::UseRangeBoosterEvent>& useRangeBoosterEventPublisher,
                   Pub<events::CloseAllItemSelected>& closeAllItemSelectedPublisher,
                   Pub<events::TutorialItemParticleEvent>& tutorialItemParticleEventPublisher,
                   Pub<events::CloseLevel0TutorialEvent>& closeLevel0TutorialEventPublisher,
                   Sub<events::LevelLoadEvent>& levelLoadEventSubscriber,
                   Sub<events::OpenInputEvent>& openInputEventSubscriber,
                   Sub<events::CloseInputEvent>& closeInputEventSubscriber,
                   Sub<events::HammerBoosterClicked>& hammerBoosterClickedSubscriber,
                   Sub<events::CloseAllBoosterBooleanEvent>& closeAllBoosterBooleanEventSubscriber,
                   Sub<events::LevelEndEvent>& levelEndEventSubscriber,
                   std::shared_ptr<level::ContainerController> containerController,
                   std::shared_ptr<const TutorialTables> tutorialTables);

    void OnFingerDownHandler();
    void OnFingerUpdateHandler();
    void OnFingerUpHandler();

    // Switches the touch manager, so no finger reaches the game while input is off.
    void InputActivate(bool isActive);
    // Arms (true) or disarms the range booster: cannon look and platform follow.
    void RangeActive(bool isActive);
    void LightBallActive(bool isActive) { _isLightBallActive = isActive; }
    void BombActive(bool isActive) { _isBombActive = isActive; }
    // Whether the tutorial lets this slot be played now; a passed step is stored and its hands and
    // messages played before it answers.
    bool Tutorial(int id);
    // Where the tutorial hands point: the world position of the live slot of the current step's table
    // nearest the middle of those still live, so the fingertip rests on a piece a throw may go to; none when
    // the stored step asks for no slot here.
    std::optional<glm::vec3> TutorialHandTarget() const;
    // Replaces the tutorial's decision over a slot uid, for a test that needs a refusal.
    void SetTutorialGate(std::function<bool(int)> gate) { tutorialGate_ = std::move(gate); }

    bool IsInputActive() const { return _isInputActive; }
    bool IsRangeActive() const { return _isRangeActive; }
    bool IsLevelEnd() const { return _isLevelEnd; }
    // The slot the drag last reported; a release throws at it.
    const engine::Handle<level::ContainerItem>& SelectedContainerItem() const { return _selectedContainerItem; }

    // The tutorial slot tables: the scope's one set, the lists themselves.
    const std::vector<int>& TutorialStep0() const { return tables_->TutorialStep0(); }
    const std::vector<int>& TutorialStep1() const { return tables_->TutorialStep1(); }
    const std::vector<int>& TutorialStep2() const { return tables_->TutorialStep2(); }
    const std::vector<int>& Tutorial1Step1() const { return tables_->Tutorial1Step1(); }
    const std::vector<int>& Tutorial1Step2() const { return tables_->Tutorial1Step2(); }
    const std::vector<int>& Tutorial1Step3() const { return tables_->Tutorial1Step3(); }
    const std::vector<int>& Tutorial1Step4() const { return tables_->Tutorial1Step4(); }
    const std::vector<int>& Tutorial1Step5() const { return tables_->Tutorial1Step5(); }
    const std::vector<int>& Tutorial2Step1() const { return tables_->Tutorial2Step1(); }
    // One of the tables above as a highlight message carries it: that very list, kept alive with the
    // tables. `table` must be one of them.
    events::TutorialItemParticleEvent::ItemIdList ShareTable(const std::vector<int>& table) const {
        return {tables_, &table};
    }

protected:
    void Init() override;
    void Subscriptions() override;

private:
    // A slot that still holds its piece and whose object is still there.
    static bool IsLive(const level::ContainerItem* slot);
    static bool IsLive(const engine::Handle<level::ContainerItem>& slot) { return IsLive(slot.get()); }
    void HideAim();
    void OnLevelLoad();
    void PlayTutorialEffect(const TutorialGate::Effect& effect);

    engine::Handle<level::QuillTouchHelper> _quillTouchHelper;
    level::SoundController* _soundController = nullptr;  // held for the gate's and later sounds
    std::shared_ptr<game::GameModel> _gameModel;
    engine::Handle<Objects::TargetObject> _targetObject;
    engine::Handle<Objects::ThrowBall> _throwBall;
    engine::Handle<Objects::RangeBoosterController> _rangeBoosterController;
    engine::Handle<Objects::TutorialHandGesture> _tutorialHandGesture;
    Pub<events::FingerUpEvent>* _tapItemEventPublisher = nullptr;
    Pub<events::DecreaseMoveCountEvent>* _decreaseMoveCountEventPublisher = nullptr;
    Pub<events::UseRangeBoosterEvent>* _useRangeBoosterEventPublisher = nullptr;
    Pub<events::CloseAllItemSelected>* _closeAllItemSelectedPublisher = nullptr;
    Pub<events::TutorialItemParticleEvent>* _tutorialItemParticleEventPublisher = nullptr;
    Pub<events::CloseLevel0TutorialEvent>* _closeLevel0TutorialEventPublisher = nullptr;
    Sub<events::LevelLoadEvent>* _levelLoadEventSubscriber = nullptr;
    Sub<events::OpenInputEvent>* _openInputEventSubscriber = nullptr;
    Sub<events::CloseInputEvent>* _closeInputEventSubscriber = nullptr;
    Sub<events::HammerBoosterClicked>* _hammerBoosterClickedSubscriber = nullptr;
    Sub<events::CloseAllBoosterBooleanEvent>* _closeAllBoosterBooleanEventSubscriber = nullptr;
    Sub<events::LevelEndEvent>* _levelEndEventSubscriber = nullptr;
    std::shared_ptr<level::ContainerController> _containerController;

    engine::Handle<level::ContainerItem> _selectedContainerItem;
    bool _fingerUp = false;
    bool _isInputActive = true;
    bool _isLightBallActive = false;
    bool _isBombActive = false;
    bool _isRangeActive = false;
    bool _isLevelEnd = false;
    std::shared_ptr<const TutorialTables> tables_;
    std::optional<TutorialGate> gate_;
    std::function<bool(int)> tutorialGate_;
};

}  // namespace kv::quill::gametemplate::managers
