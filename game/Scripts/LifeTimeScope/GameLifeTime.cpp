#include "game/Scripts/LifeTimeScope/GameLifeTime.h"

#include "engine/messaging/BrokerRegistration.h"
#include "framework/Extensions/QuillLifeTimeExtensions.h"
#include "game/Scripts/Events/GameMessageBrokers.h"
#include "game/Scripts/Managers/AppManager.h"
#include "game/Scripts/Menu/MenuEvents.h"
#include "game/Scripts/Models/GameModel.h"

namespace kv::quill::gametemplate::LifeTimeScope {

using corekit::extensions::QuillLifeTimeExtensions;
using engine::di::Lifetime;

void GameLifeTime::Configure(engine::di::ContainerBuilder& builder) {
    AbsLifeTimeScope::Configure(builder);

    builder.Register<game::GameModel>(Lifetime::Singleton).AsSelf();
    // Next: the colour material asset, as an existing instance.
    // Next: the scene components, each as its own class: stage, touch bridge, level-end confetti,
    // crosshair, cannon, change-ball button, range booster, move counter, tutorial hands, coin
    // particles, audio source. Then the audio-clip list, as an existing instance.

    QuillLifeTimeExtensions::RegisterSubscribable<managers::AppManager>(builder, Lifetime::Singleton).AsSelf();
    // Next, in this order and likewise as singletons and as themselves: LevelManager, BoardController,
    // ContainerController, InputManager, SoundController, AnalyticsManager.
    // Next: the slot spawner, then the piece spawner (singletons, injectable copies).

    events::GameMessageBrokers::Register(builder, RelayOptions());

    // Next: the menu manager component; the presenters of game play, home, settings and success (each
    // with RegisterSubscribable, as itself); the presenter table, made by a singleton factory that adds
    // the four presenters; one view factory per screen, scoped, under the manager's menu root:
    //   corekit::menu::MenuFactoryExtension::RegisterMenuFactory<game::Menu::MenuNames, GamePlayView,
    //       GamePlayPresenter>(builder, *_gamePlayView, _menuManager->MenuRoot(), Lifetime::Scoped);

    using engine::messaging::RegisterMessageBroker;
    RegisterMessageBroker<events::OpenMenuEventPtr>(builder, RelayOptions());
    RegisterMessageBroker<events::CloseMenuEventPtr>(builder, RelayOptions());
    RegisterMessageBroker<events::CloseOtherMenuEventPtr>(builder, RelayOptions());
}

}  // namespace kv::quill::gametemplate::LifeTimeScope
