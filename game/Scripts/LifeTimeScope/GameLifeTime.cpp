#include "game/Scripts/LifeTimeScope/GameLifeTime.h"

#include "framework/Extensions/QuillLifeTimeExtensions.h"
#include "game/Scripts/Events/GameMessageBrokers.h"
#include "game/Scripts/Managers/AppManager.h"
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

    // Next: the menu manager component; the presenters of game play, home, settings and success;
    // one scoped view factory per screen under the menu root; the brokers of the three menu messages.
}

}  // namespace kv::quill::gametemplate::LifeTimeScope
