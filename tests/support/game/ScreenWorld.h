/*
 * Puts the menus, the cannon and the aiming parts on top of a BoardWorld, sharing its scene and
 * its container. The constructor makes the scene objects first, then gives board.Build a callback
 * that registers them beside the managers, presenters, view factories and menu brokers. From then
 * on a test works through that one container: it resolves what it wants to inspect, publishes
 * messages to start things, and steps the board's frames by hand. The plain pointers held here
 * lead to objects of board.scene and do not own them.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/messaging/BrokerRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/Extensions/QuillLifeTimeExtensions.h"
#include "framework/Menu/MenuFactoryExtension.h"
#include "game/Scene/AimTemplates.h"
#include "game/Scene/CannonTemplates.h"
#include "game/Scene/ScreenTemplates.h"
#include "game/Scene/WidgetTemplates.h"
#include "game/Scripts/Managers/InputManager.h"
#include "game/Scripts/Managers/LevelManager.h"
#include "game/Scripts/Managers/MenuManager.h"
#include "game/Scripts/Menu/MenuPresenterTable.h"
#include "game/Scripts/Presenters/GamePlayPresenter.h"
#include "game/Scripts/Presenters/HomePanelPresenter.h"
#include "game/Scripts/Presenters/SuccessPresenter.h"
#include "game/Scripts/Presenters/ToggleSettingsPresenter.h"
#include "support/game/BoardWorld.h"

namespace kv::testing {

// The board world plus what the screens need, registered as the game's root does it: the cannon with its
// move counter and swap button, the confetti, the coin flight, the level manager, the input manager with
// its touch bridge (it holds the tutorial tables), the menu manager under a 1080 x 1920 canvas, the
// game-play, home, settings and success presenters with their view factories, and the menu brokers.
//
//   ScreenWorld w;                           // level files go under w.dir
//   w.Write(3, R"({"BallCount":2,...})"); w.Model().SetLevel(3); w.Load();
struct ScreenWorld {
    // Declared first, so it is destroyed last, after the members that point into its scene. The
    // constructor calls board.Build itself, once the objects to be registered exist.
    BoardWorld board{false};
    engine::GameObject* canvas = nullptr;
    engine::GameObject* menuRoot = nullptr;
    quill::gametemplate::managers::MenuManager* menuManager = nullptr;
    // Keeps the cannon's parts together: aimLine carries the trajectory, and throwBall goes to the
    // move counter and into the container.
    quill::game::scene::CannonTemplates::Cannon cannon;
    quill::gametemplate::Objects::ChangeBallButton* swapButton = nullptr;
    quill::gametemplate::Objects::MoveCountObject* moves = nullptr;
    quill::gametemplate::Objects::LevelEndConfetti* confetti = nullptr;
    quill::gametemplate::level::QuillTouchHelper* touch = nullptr;
    quill::gametemplate::Objects::UiParticleSystem* coinParticle = nullptr;
    // The four templates are what the view factories are given to make views from. A test looking
    // for the view on screen asks the presenter, through PlayView, HomeShown, SettingsShown or
    // SuccessShown, not these pointers.
    quill::game::Menu::GamePlayView* gamePlayTemplate = nullptr;
    quill::game::Menu::HomePanelView* homeTemplate = nullptr;
    quill::game::Menu::ToggleSettingsView* settingsTemplate = nullptr;
    quill::game::Menu::SuccessView* successTemplate = nullptr;

    // The order matters throughout: the callback given to board.Build dereferences the pointers
    // set before it, so a new scene object has to be made and stored above that call. An `extra`
    // left empty adds nothing.
    explicit ScreenWorld(const std::string& dataPath, BoardTestScope::Extra extra = {}) {
        using namespace quill::gametemplate;
        using engine::di::Lifetime;
        using quill::corekit::extensions::QuillLifeTimeExtensions;
        using quill::corekit::menu::MenuFactoryExtension;
        using quill::game::Menu::GamePlayPresenter;
        using quill::game::Menu::GamePlayView;
        using quill::game::Menu::HomePanelPresenter;
        using quill::game::Menu::HomePanelView;
        using quill::game::Menu::MenuNames;
        using quill::game::Menu::SuccessPresenter;
        using quill::game::Menu::SuccessView;
        using quill::game::Menu::ToggleSettingsPresenter;
        using quill::game::Menu::ToggleSettingsView;
        auto& scene = board.scene;
        // Set before anything is created, so whatever is built below already finds the test's data
        // path.
        scene.app().SetDataPath(dataPath);

        // The UI hierarchy is Canvas, then MenuManager, then MenuRoot. Each has a stretched
        // RectTransform, so the menu root covers the canvas, and the views made under it are laid
        // out against 1080 x 1920.
        canvas = &scene.CreateObject("Canvas");
        auto& c = canvas->AddComponent<engine::ui::Canvas>();
        c.SetReferenceResolution({1080.0f, 1920.0f});
        canvas->AddComponent<engine::ui::RectTransform>().Stretch();
        auto& managerObject = scene.CreateObject("MenuManager", canvas);
        managerObject.AddComponent<engine::ui::RectTransform>().Stretch();
        menuRoot = &scene.CreateObject("MenuRoot", &managerObject);
        menuRoot->AddComponent<engine::ui::RectTransform>().Stretch();
        menuManager = &managerObject.AddComponent<managers::MenuManager>();
        // The manager gets the same transform that the view factories below use as parent, so both
        // agree on where menus live.
        menuManager->SetMenuRoot(&menuRoot->transform());

        // Each step feeds the next: the trajectory is added to the cannon's aim line, and the
        // touch helper then takes that trajectory together with the board's aim objects.
        cannon = quill::game::scene::CannonTemplates::MakeCannon(scene);
        auto& trajectory = quill::game::scene::AimTemplates::AddTrajectory(*cannon.aimLine, board.aim);
        touch = &quill::game::scene::AimTemplates::MakeTouchHelper(scene, board.aim, trajectory);
        // Comes before the move counter, which takes a reference to this button and to the
        // cannon's ball.
        swapButton = &quill::game::scene::WidgetTemplates::MakeChangeBallButton(scene, *canvas);
        moves = &quill::game::scene::WidgetTemplates::MakeMoveCountObject(scene, nullptr, *cannon.throwBall, *swapButton);
        confetti = &quill::game::scene::WidgetTemplates::MakeLevelEndConfetti(scene, nullptr);
        coinParticle = &quill::game::scene::WidgetTemplates::MakeCoinParticle(scene, *canvas);
        coinParticle->gameObject().SetActive(false);  // only its clones fly
        // The game-play template is the one that also takes the board's hands; the other three
        // need nothing but the scene.
        gamePlayTemplate = &quill::game::scene::ScreenTemplates::MakeGamePlayView(scene, engine::Handle(board.hands));
        homeTemplate = &quill::game::scene::ScreenTemplates::MakeHomePanelView(scene);
        settingsTemplate = &quill::game::scene::ScreenTemplates::MakeToggleSettingsView(scene);
        successTemplate = &quill::game::scene::ScreenTemplates::MakeSuccessView(scene);

        // `this` is captured to reach the pointers set above, and `extra` is captured by copy, so
        // the callback does not depend on the constructor's parameter.
        board.Build([this, extra](engine::di::ContainerBuilder& b, const BoardTestScope::Options& o) {
            // These objects already exist in the scene, so the container is handed the instances
            // and does not construct its own. A test that resolves one gets the same object as the
            // field here.
            b.RegisterComponent(*cannon.throwBall);
            b.RegisterComponent(*swapButton);
            b.RegisterComponent(*moves);
            b.RegisterComponent(*confetti);
            b.RegisterComponent(*coinParticle);
            b.RegisterComponent(*touch);
            b.RegisterComponent(*board.aim.targetObject);
            // AsSelf makes each class resolvable by its own type, which the accessors below and
            // the presenter table count on. As singletons, they give the test the same instance
            // that the game code works with.
            QuillLifeTimeExtensions::RegisterSubscribable<managers::LevelManager>(b, Lifetime::Singleton).AsSelf();
            QuillLifeTimeExtensions::RegisterSubscribable<managers::InputManager>(b, Lifetime::Singleton).AsSelf();
            b.RegisterComponent(*menuManager);
            QuillLifeTimeExtensions::RegisterSubscribable<GamePlayPresenter>(b, Lifetime::Singleton).AsSelf();
            QuillLifeTimeExtensions::RegisterSubscribable<HomePanelPresenter>(b, Lifetime::Singleton).AsSelf();
            QuillLifeTimeExtensions::RegisterSubscribable<ToggleSettingsPresenter>(b, Lifetime::Singleton).AsSelf();
            QuillLifeTimeExtensions::RegisterSubscribable<SuccessPresenter>(b, Lifetime::Singleton).AsSelf();
            // Built from the presenters registered above, so the table and the accessors share
            // instances. A further menu needs three entries in this callback: its presenter, a
            // table.Add here and a view factory below.
            b.RegisterFactory<quill::game::Menu::MenuPresenterTable>(
                [](engine::di::IObjectResolver& r) {
                    quill::game::Menu::MenuPresenterTable table;
                    table.Add(r.Resolve<GamePlayPresenter>());
                    table.Add(r.Resolve<HomePanelPresenter>());
                    table.Add(r.Resolve<ToggleSettingsPresenter>());
                    table.Add(r.Resolve<SuccessPresenter>());
                    return table;
                },
                Lifetime::Singleton);
            // Each factory ties a view type to its presenter, with the template to make the view
            // from and the menu root as its parent. MenuNames is the key type common to all four.
            MenuFactoryExtension::RegisterMenuFactory<MenuNames, GamePlayView, GamePlayPresenter>(
                b, *gamePlayTemplate, &menuRoot->transform(), Lifetime::Scoped);
            MenuFactoryExtension::RegisterMenuFactory<MenuNames, HomePanelView, HomePanelPresenter>(
                b, *homeTemplate, &menuRoot->transform(), Lifetime::Scoped);
            MenuFactoryExtension::RegisterMenuFactory<MenuNames, ToggleSettingsView, ToggleSettingsPresenter>(
                b, *settingsTemplate, &menuRoot->transform(), Lifetime::Scoped);
            MenuFactoryExtension::RegisterMenuFactory<MenuNames, SuccessView, SuccessPresenter>(
                b, *successTemplate, &menuRoot->transform(), Lifetime::Scoped);
            // The menu messages travel as pointer types, so a test has to publish the Ptr type
            // itself to reach these brokers.
            engine::messaging::RegisterMessageBroker<events::OpenMenuEventPtr>(b, o);
            engine::messaging::RegisterMessageBroker<events::CloseMenuEventPtr>(b, o);
            engine::messaging::RegisterMessageBroker<events::CloseOtherMenuEventPtr>(b, o);
            // Runs last, when everything above is already registered, so a test can add its own
            // brokers or components on top.
            if (extra) extra(b, o);
        });
    }

    // Goes to the board's container, which holds the board's own registrations and those made in
    // the constructor.
    template <class T>
    std::shared_ptr<T> Resolve() {
        return board.Resolve<T>();
    }
    // M is deduced from the argument and has to match a registered broker's type exactly; a
    // message of a derived type would look for a publisher of its own.
    template <class M>
    void Publish(const M& message) {
        Resolve<engine::messaging::IPublisher<M>>()->Publish(message);
    }
    // The shared_ptr is gone when the accessor returns, so the reference relies on the container
    // keeping the object. The same goes for the presenter accessors below, whose targets are
    // singletons.
    quill::game::GameModel& Model() { return *Resolve<quill::game::GameModel>(); }
    quill::game::Menu::GamePlayPresenter& GamePlay() { return *Resolve<quill::game::Menu::GamePlayPresenter>(); }
    quill::game::Menu::HomePanelPresenter& Home() { return *Resolve<quill::game::Menu::HomePanelPresenter>(); }
    // The shown home screen, or nullptr.
    quill::game::Menu::HomePanelView* HomeShown() {
        // A view can exist without being open, so both are checked, the null test first.
        // SettingsShown and SuccessShown follow the same rule, while PlayView returns the
        // presenter's view without asking whether it is open.
        auto* v = Home().View();
        return v && Home().IsAlreadyOpened() ? v : nullptr;
    }
    quill::game::Menu::SuccessPresenter& Success() { return *Resolve<quill::game::Menu::SuccessPresenter>(); }
    quill::game::Menu::ToggleSettingsPresenter& Settings() {
        return *Resolve<quill::game::Menu::ToggleSettingsPresenter>();
    }
    // The shown settings popup, or nullptr.
    quill::game::Menu::ToggleSettingsView* SettingsShown() {
        auto* v = Settings().View();
        return v && Settings().IsAlreadyOpened() ? v : nullptr;
    }
    // The shown game-play view, or nullptr.
    quill::game::Menu::GamePlayView* PlayView() { return GamePlay().View(); }
    quill::game::Menu::SuccessView* SuccessShown() {
        auto* v = Success().View();
        return v && Success().IsAlreadyOpened() ? v : nullptr;
    }
    // Just publishes the event, so the level file and the model's level have to be in place
    // beforehand, as in the example above.
    void Load() { Publish(quill::gametemplate::events::LevelLoadEvent(false)); }
    void Step(int frames = 1) { board.Step(frames); }
};

}  // namespace kv::testing
