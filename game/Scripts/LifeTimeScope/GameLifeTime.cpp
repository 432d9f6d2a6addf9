/*
 * Fills the game's dependency container along one of two paths. Configure registers the game
 * model, asks MissingSceneReferences whether the scene is complete, and then either hands over to
 * RegisterScene or registers just the app manager and the game's message brokers. Both paths end
 * with the three menu brokers. RegisterScene dereferences the scene references without testing
 * them, so it may run only after that check has come back empty.
 */
#include "game/Scripts/LifeTimeScope/GameLifeTime.h"

#include "engine/core/Log.h"
#include "engine/messaging/BrokerRegistration.h"
#include "framework/Extensions/QuillLifeTimeExtensions.h"
#include "game/Scripts/Controllers/SoundController.h"
#include "game/Scripts/Events/GameMessageBrokers.h"
#include "game/Scripts/Level/BoardController.h"
#include "game/Scripts/Level/ContainerController.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Managers/AppManager.h"
#include "game/Scripts/Managers/InputManager.h"
#include "game/Scripts/Managers/LevelManager.h"
#include "game/Scripts/Managers/TutorialTables.h"
#include "game/Scripts/Menu/MenuEvents.h"
#include "game/Scripts/Models/GameModel.h"
#include "framework/Menu/MenuFactoryExtension.h"
#include "game/Scripts/Menu/MenuPresenterTable.h"
#include "game/Scripts/Presenters/GamePlayPresenter.h"
#include "game/Scripts/Presenters/HomePanelPresenter.h"
#include "game/Scripts/Presenters/SuccessPresenter.h"
#include "game/Scripts/Presenters/ToggleSettingsPresenter.h"

namespace kv::quill::gametemplate::LifeTimeScope {

using corekit::extensions::QuillLifeTimeExtensions;
using engine::di::Lifetime;

// Goes through all the references instead of stopping at the first unset one, so a single log line
// can name everything that is absent. A reference that RegisterScene starts to dereference has to
// be added here too, or an unset one would be used unchecked.
std::vector<std::string> GameLifeTime::MissingSceneReferences() const {
    std::vector<std::string> missing;
    auto need = [&](bool set, const char* name) {
        if (!set) missing.emplace_back(name);
    };
    need(bool(refs_.containerItemTemplate), "_containerItemTemplate");
    need(bool(refs_.cellItemTemplate), "_cellItemTemplate");
    need(bool(refs_.levelContainer), "_levelContainer");
    need(bool(refs_.quillTouchHelper), "_quillTouchHelper");
    need(bool(refs_.targetObject), "_targetObject");
    need(bool(refs_.throwBall), "_throwBall");
    need(bool(refs_.uiParticleSystem), "_uiParticleSystem");
    need(bool(refs_.levelEndConfetti), "_levelEndConfetti");
    need(bool(refs_.audioSource), "_audioSource");
    need(refs_.audioClips != nullptr, "_audioClips");
    need(bool(refs_.changeBallButton), "_changeBallButton");
    need(bool(refs_.rangeBoosterController), "_rangeBoosterController");
    need(bool(refs_.moveCountObject), "_moveCountObject");
    need(bool(refs_.tutorialHandGesture), "_tutorialHandGesture");
    need(refs_.allMaterialWrapper != nullptr, "_allMaterialWrapper");
    need(bool(refs_.menuManager), "_menuManager");
    need(bool(refs_.gamePlayView), "_gamePlayView");
    need(bool(refs_.homePanelView), "_homePanelView");
    need(bool(refs_.toggleSettingsView), "_toggleSettingsView");
    need(bool(refs_.successView), "_successView");
    return missing;
}

void GameLifeTime::Configure(engine::di::ContainerBuilder& builder) {
    // The base goes first: whatever it registers is initialised before the game's own services,
    // because initialisation follows registration order.
    AbsLifeTimeScope::Configure(builder);

    // Registered ahead of the branch, so the model can be resolved with or without a usable scene.
    builder.Register<game::GameModel>(Lifetime::Singleton).AsSelf();
    const auto missing = MissingSceneReferences();
    // A default-constructed scope has hasScene_ false and takes the else branch without logging; a
    // scope given incomplete references takes it as well, but logs their names.
    if (hasScene_ && missing.empty()) {
        RegisterScene(builder);
    } else {
        // Without its scene the scope still starts, but says loudly why no board will ever show.
        std::string list;
        // The separator is skipped while the list is empty: "_throwBall" and "_audioSource" give
        // "_throwBall, _audioSource".
        for (const auto& m : missing) list += (list.empty() ? "" : ", ") + m;
        if (hasScene_) engine::Log::Always("the game's scene lacks " + list + ": no level can be played");
        // AppManager's Construct asks for a LevelLoadEvent publisher, so this path cannot do
        // without message brokers either.
        QuillLifeTimeExtensions::RegisterSubscribable<managers::AppManager>(builder, Lifetime::Singleton).AsSelf();
        events::GameMessageBrokers::Register(builder, RelayOptions());
    }

    using engine::messaging::RegisterMessageBroker;
    // These three serve both paths and are registered once, after the branch; they must not be
    // repeated in RegisterScene.
    RegisterMessageBroker<events::OpenMenuEventPtr>(builder, RelayOptions());
    RegisterMessageBroker<events::CloseMenuEventPtr>(builder, RelayOptions());
    RegisterMessageBroker<events::CloseOtherMenuEventPtr>(builder, RelayOptions());
}

// Works in the order scene objects, services, spawners, brokers, presenters, menu factories.
// Moving a RegisterSubscribable line changes more than layout: it changes when that service is
// initialised and which handler of a shared message runs first.
void GameLifeTime::RegisterScene(engine::di::ContainerBuilder& builder) {
    // A problem with the materials is only logged. Registration carries on with the wrapper as it
    // is, so the scope still starts.
    if (auto problem = refs_.allMaterialWrapper->Problem())
        engine::Log::Always("the colour materials are not usable: " + *problem);
    builder.RegisterInstance(refs_.allMaterialWrapper);

    // These objects already live in the scene and are registered by reference, so the container
    // hands out the existing ones and creates none. The services registered below name them in
    // their Construct parameters, as InputManager does with the touch helper and the cannon.
    builder.RegisterComponent(*refs_.levelContainer);
    builder.RegisterComponent(*refs_.quillTouchHelper);
    builder.RegisterComponent(*refs_.levelEndConfetti);
    builder.RegisterComponent(*refs_.targetObject);
    builder.RegisterComponent(*refs_.throwBall);
    builder.RegisterComponent(*refs_.changeBallButton);
    builder.RegisterComponent(*refs_.rangeBoosterController);
    builder.RegisterComponent(*refs_.moveCountObject);
    builder.RegisterComponent(*refs_.tutorialHandGesture);
    builder.RegisterComponent(*refs_.uiParticleSystem);
    builder.RegisterComponent(*refs_.audioSource);
    builder.RegisterInstance(refs_.audioClips);
    // The tutorial slot tables, shared by the input side and the board's scroll.
    builder.Register<managers::TutorialTables>(Lifetime::Singleton).AsSelf();

    // The order here decides who reacts first: for a message that several of these handle,
    // LevelManager runs before BoardController, BoardController before ContainerController, and
    // InputManager after all three.
    QuillLifeTimeExtensions::RegisterSubscribable<managers::AppManager>(builder, Lifetime::Singleton).AsSelf();
    QuillLifeTimeExtensions::RegisterSubscribable<managers::LevelManager>(builder, Lifetime::Singleton).AsSelf();
    QuillLifeTimeExtensions::RegisterSubscribable<level::BoardController>(builder, Lifetime::Singleton).AsSelf();
    QuillLifeTimeExtensions::RegisterSubscribable<level::ContainerController>(builder, Lifetime::Singleton).AsSelf();
    QuillLifeTimeExtensions::RegisterSubscribable<managers::InputManager>(builder, Lifetime::Singleton).AsSelf();
    QuillLifeTimeExtensions::RegisterSubscribable<level::SoundController>(builder, Lifetime::Singleton).AsSelf();
    QuillLifeTimeExtensions::RegisterSubscribable<managers::AnalyticsManager>(builder, Lifetime::Singleton).AsSelf();

    // One spawner for each template, told apart by the model type in its arguments: a container
    // item is spawned with a ContainerItemModel, a cell item with a CellItemModel.
    QuillLifeTimeExtensions::RegisterObjectSpawner<engine::Transform*, std::shared_ptr<level::ContainerItemModel>>(
        builder, *refs_.containerItemTemplate, Lifetime::Singleton, true);
    QuillLifeTimeExtensions::RegisterObjectSpawner<engine::Transform*, std::shared_ptr<level::CellItemModel>>(
        builder, *refs_.cellItemTemplate, Lifetime::Singleton, true);

    // Configure makes the same call on its other path; just one of the two runs, so the brokers
    // are registered once.
    events::GameMessageBrokers::Register(builder, RelayOptions());

    using game::Menu::GamePlayPresenter;
    using game::Menu::HomePanelPresenter;
    using game::Menu::SuccessPresenter;
    using game::Menu::ToggleSettingsPresenter;
    builder.RegisterComponent(*refs_.menuManager);
    // The presenters come after the services above, so they are also initialised after them and
    // handle a shared message later.
    QuillLifeTimeExtensions::RegisterSubscribable<GamePlayPresenter>(builder, Lifetime::Singleton).AsSelf();
    QuillLifeTimeExtensions::RegisterSubscribable<HomePanelPresenter>(builder, Lifetime::Singleton).AsSelf();
    QuillLifeTimeExtensions::RegisterSubscribable<ToggleSettingsPresenter>(builder, Lifetime::Singleton).AsSelf();
    QuillLifeTimeExtensions::RegisterSubscribable<SuccessPresenter>(builder, Lifetime::Singleton).AsSelf();
    // The table needs finished presenters, which only a resolver can supply, so it is built by a
    // factory when it is resolved and not during registration. The presenters are singletons, so
    // the table gets the same instances as everyone else who resolves them. A new presenter needs
    // its own Add here, besides its registration above and its menu factory below.
    builder.RegisterFactory<game::Menu::MenuPresenterTable>(
        [](engine::di::IObjectResolver& r) {
            game::Menu::MenuPresenterTable table;
            table.Add(r.Resolve<GamePlayPresenter>());
            table.Add(r.Resolve<HomePanelPresenter>());
            table.Add(r.Resolve<ToggleSettingsPresenter>());
            table.Add(r.Resolve<SuccessPresenter>());
            return table;
        },
        Lifetime::Singleton);
    // Read once and handed to all four factories, so the views share one root. The menu manager is
    // among the references checked beforehand, which makes this dereference valid.
    auto* menuRoot = refs_.menuManager->MenuRoot();
    // Each call ties a view template to its presenter type. The factories are Scoped, while the
    // presenters they name are singletons.
    corekit::menu::MenuFactoryExtension::RegisterMenuFactory<game::Menu::MenuNames, game::Menu::GamePlayView,
                                                            GamePlayPresenter>(builder, *refs_.gamePlayView, menuRoot,
                                                                               Lifetime::Scoped);
    corekit::menu::MenuFactoryExtension::RegisterMenuFactory<game::Menu::MenuNames, game::Menu::HomePanelView,
                                                            HomePanelPresenter>(builder, *refs_.homePanelView, menuRoot,
                                                                                Lifetime::Scoped);
    corekit::menu::MenuFactoryExtension::RegisterMenuFactory<game::Menu::MenuNames, game::Menu::ToggleSettingsView,
                                                            ToggleSettingsPresenter>(builder, *refs_.toggleSettingsView,
                                                                                     menuRoot, Lifetime::Scoped);
    corekit::menu::MenuFactoryExtension::RegisterMenuFactory<game::Menu::MenuNames, game::Menu::SuccessView,
                                                            SuccessPresenter>(builder, *refs_.successView, menuRoot,
                                                                              Lifetime::Scoped);
}

}  // namespace kv::quill::gametemplate::LifeTimeScope
