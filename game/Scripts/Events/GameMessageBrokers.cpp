/*
 * Gives each message type of the game its own broker in the dependency container. Register is a
 * single pass without branches: every call hands the same builder and the same options pointer to
 * the engine's template, and just the message type changes. The types themselves are plain data
 * from the headers included above, so a message's meaning lives in its header and its wiring here.
 * A new message needs both its include and its line in Register to get a broker from this code.
 */
#include "game/Scripts/Events/GameMessageBrokers.h"

#include "engine/messaging/BrokerRegistration.h"
#include "game/Scripts/Events/ChangeInputEvent.h"
#include "game/Scripts/Events/CloseAllBoosterBooleanEvent.h"
#include "game/Scripts/Events/CloseAllItemSelected.h"
#include "game/Scripts/Events/CloseExplainPanelsEvent.h"
#include "game/Scripts/Events/CloseInputEvent.h"
#include "game/Scripts/Events/CloseLevel0TutorialEvent.h"
#include "game/Scripts/Events/CreateNewLevelEvent.h"
#include "game/Scripts/Events/DecreaseMoveCountEvent.h"
#include "game/Scripts/Events/FingerUpEvent.h"
#include "game/Scripts/Events/GainStarEvent.h"
#include "game/Scripts/Events/HammerBoosterClicked.h"
#include "game/Scripts/Events/LevelCompleteCheckEvent.h"
#include "game/Scripts/Events/LevelEndEvent.h"
#include "game/Scripts/Events/LevelLoadEvent.h"
#include "game/Scripts/Events/LightningBallBoosterClicked.h"
#include "game/Scripts/Events/OpenInputEvent.h"
#include "game/Scripts/Events/SetGaolCounts.h"
#include "game/Scripts/Events/ShowTutorialHandGesture.h"
#include "game/Scripts/Events/SwapBoosterClicked.h"
#include "game/Scripts/Events/SwipeEvent.h"
#include "game/Scripts/Events/TutorialItemParticleEvent.h"
#include "game/Scripts/Events/UpdateDiamondEvent.h"
#include "game/Scripts/Events/UpdateGoalsEvent.h"
#include "game/Scripts/Events/UpdateLockImageEvent.h"
#include "game/Scripts/Events/UseHammerBooster.h"
#include "game/Scripts/Events/UseLightningBallBooster.h"
#include "game/Scripts/Events/UseRangeBoosterEvent.h"
#include "game/Scripts/Events/UseSwapBooster.h"

namespace kv::quill::gametemplate::events {

// The options pointer is passed on by reference and unchanged, so a single options object serves
// the whole list; a setting made on it is not specific to one message.
void GameMessageBrokers::Register(engine::di::ContainerBuilder& builder,
                                  const std::shared_ptr<engine::messaging::MessageBrokerOptions>& options) {
    using engine::messaging::RegisterMessageBroker;
    // The template argument is what tells the brokers apart, since no key is passed. That is why
    // even messages without fields are types of their own: OpenInputEvent and CloseInputEvent
    // differ in nothing else.
    RegisterMessageBroker<LevelLoadEvent>(builder, options);
    RegisterMessageBroker<SetGaolCounts>(builder, options);
    // The event header just declares ContainerItem, and no other event header listed above defines
    // it; the constructor that assigns its handle in the body allows for that.
    RegisterMessageBroker<FingerUpEvent>(builder, options);
    RegisterMessageBroker<SwipeEvent>(builder, options);
    RegisterMessageBroker<OpenInputEvent>(builder, options);
    RegisterMessageBroker<CloseInputEvent>(builder, options);
    RegisterMessageBroker<UpdateGoalsEvent>(builder, options);
    RegisterMessageBroker<CloseAllBoosterBooleanEvent>(builder, options);
    RegisterMessageBroker<CloseExplainPanelsEvent>(builder, options);
    RegisterMessageBroker<DecreaseMoveCountEvent>(builder, options);
    RegisterMessageBroker<LevelEndEvent>(builder, options);
    RegisterMessageBroker<CreateNewLevelEvent>(builder, options);
    RegisterMessageBroker<UpdateDiamondEvent>(builder, options);
    RegisterMessageBroker<LevelCompleteCheckEvent>(builder, options);
    RegisterMessageBroker<ChangeInputEvent>(builder, options);
    RegisterMessageBroker<SwapBoosterClicked>(builder, options);
    RegisterMessageBroker<LightningBallBoosterClicked>(builder, options);
    RegisterMessageBroker<HammerBoosterClicked>(builder, options);
    // Not the partner of HammerBoosterClicked: that message switches range-booster mode on, and
    // the throw made in that mode is reported by UseRangeBoosterEvent.
    RegisterMessageBroker<UseHammerBooster>(builder, options);
    RegisterMessageBroker<UseSwapBooster>(builder, options);
    RegisterMessageBroker<UseLightningBallBooster>(builder, options);
    RegisterMessageBroker<ShowTutorialHandGesture>(builder, options);
    RegisterMessageBroker<UpdateLockImageEvent>(builder, options);
    RegisterMessageBroker<UseRangeBoosterEvent>(builder, options);
    RegisterMessageBroker<GainStarEvent>(builder, options);
    RegisterMessageBroker<CloseAllItemSelected>(builder, options);
    RegisterMessageBroker<TutorialItemParticleEvent>(builder, options);
    RegisterMessageBroker<CloseLevel0TutorialEvent>(builder, options);
}

}  // namespace kv::quill::gametemplate::events
