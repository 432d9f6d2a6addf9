/*
 * Provides the screens, the manager and the scene that the menu tests share. The constructor
 * creates the manager object, its menu root and one view template per screen; Build then registers
 * them in a container, injects the manager and resolves the presenters. Between the two a test may
 * still change templates or the root. Presenters, views and tests share one journal, so hook lines
 * and view lines appear in the order they happened. The presenter pointers are null until Build
 * has run.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/Extensions/QuillLifeTimeExtensions.h"
#include "framework/Menu/AbsMenuManager.h"
#include "framework/Menu/MenuFactoryExtension.h"
#include "support/framework/MenuProbes.h"
#include "support/framework/ScopeWorld.h"

namespace kv::testing::menu {

// Main has to stay 0, because tests expect it as the default name. Spare has no presenter, so a
// test can ask for a name that leads nowhere.
enum class Screen : int { Main = 0, Settings = 1, Spare = 2, Popup = 3 };

using quill::corekit::menu::MenuMode;
using MainPresenter = ProbePresenter<Screen, Screen::Main, MenuMode::Single, "main">;
using SettingsPresenter = ProbePresenter<Screen, Screen::Settings, MenuMode::Additive, "settings">;
using PopupPresenter = ProbePresenter<Screen, Screen::Popup, MenuMode::Additive, "popup">;

// A manager over the test screens whose operations the tests call directly.
class TestMenuManager final : public engine::ComponentT<TestMenuManager, quill::corekit::menu::AbsMenuManager<Screen>> {
public:
    void Construct(const std::shared_ptr<MainPresenter>& main, const std::shared_ptr<SettingsPresenter>& settings,
                   const std::shared_ptr<PopupPresenter>& popup) {
        main_ = main;
        settings_ = settings;
        popup_ = popup;
        // Runs last, so the presenters are already stored when the base does its setup, which
        // empties the menu root and calls RelaySubscribes.
        AbsMenuManager::Construct();
    }
    using AbsMenuManager::CloseMenu;
    using AbsMenuManager::CloseOthers;
    // Gives tests a public way into the protected OpenMenu, with null data as the default.
    void OpenByName(Screen screen, const quill::corekit::menu::MenuDataPtr& data = nullptr) { OpenMenu(screen, data); }
    // Counts RelaySubscribes calls; more than one after Build would mean subscribing twice.
    int relayCount = 0;

protected:
    void RelaySubscribes() override { ++relayCount; }
    void OpenMenu(Screen screen, const quill::corekit::menu::MenuDataPtr& data) override {
        // Open takes the presenter type as a template argument, so the name has to be turned into
        // a type by hand. A new screen needs its own case here, besides its presenter, template
        // and factory in the fixture.
        switch (screen) {
            case Screen::Main: Open<MainPresenter, ProbeData>(main_, data); break;
            case Screen::Settings: Open<SettingsPresenter, ProbeData>(settings_, data); break;
            case Screen::Popup: Open<PopupPresenter, ProbeData>(popup_, data); break;
            case Screen::Spare: break;
        }
    }

private:
    std::shared_ptr<MainPresenter> main_;
    std::shared_ptr<SettingsPresenter> settings_;
    std::shared_ptr<PopupPresenter> popup_;
};

// A scope with the manager, its menu root, the three probe screens and their view templates. Set the
// templates up (destroy-on-close, blocking, placement) before Build.
class MenuFixture : public ::testing::Test {
protected:
    MenuFixture() {
        managerObject = &w.scene.CreateObject("menu manager");
        root = &w.scene.CreateObject("menu root", managerObject);
        manager = &managerObject->AddComponent<TestMenuManager>();
        // Must be set before Build, because injection empties this root.
        manager->SetMenuRoot(&root->transform());
        mainTemplate = &MakeTemplate<MainPresenter::ViewType>("main view");
        settingsTemplate = &MakeTemplate<SettingsPresenter::ViewType>("settings view");
        popupTemplate = &MakeTemplate<PopupPresenter::ViewType>("popup view");
    }

    void Build() {
        using quill::corekit::extensions::QuillLifeTimeExtensions;
        using quill::corekit::menu::MenuFactoryExtension;
        w.Build([this](engine::di::ContainerBuilder& b, const auto&) {
            // The same journal the templates hold, so that injected presenters and copied views
            // write to one log.
            b.RegisterInstance(journalPtr);
            // Registers the component already in the scene; the container does not create another
            // manager.
            b.RegisterComponent(*manager);
            // AsSelf makes the concrete presenter type resolvable, which both the manager's
            // Construct and the Resolve calls below depend on.
            QuillLifeTimeExtensions::RegisterSubscribable<MainPresenter>(b, engine::di::Lifetime::Singleton).AsSelf();
            QuillLifeTimeExtensions::RegisterSubscribable<SettingsPresenter>(b, engine::di::Lifetime::Singleton).AsSelf();
            QuillLifeTimeExtensions::RegisterSubscribable<PopupPresenter>(b, engine::di::Lifetime::Singleton).AsSelf();
            auto* parent = &root->transform();
            // The factory is tied to this template and parent at registration; changes made to the
            // template object before an open still reach the copy.
            MenuFactoryExtension::RegisterMenuFactory<Screen, MainPresenter::ViewType, MainPresenter>(
                b, *mainTemplate, parent, engine::di::Lifetime::Scoped);
            MenuFactoryExtension::RegisterMenuFactory<Screen, SettingsPresenter::ViewType, SettingsPresenter>(
                b, *settingsTemplate, parent, engine::di::Lifetime::Scoped);
            MenuFactoryExtension::RegisterMenuFactory<Screen, PopupPresenter::ViewType, PopupPresenter>(
                b, *popupTemplate, parent, engine::di::Lifetime::Scoped);
        });
        main = w.Resolve<MainPresenter>();
        settings = w.Resolve<SettingsPresenter>();
        popup = w.Resolve<PopupPresenter>();
    }

    // Views under the root that are not on their way out.
    int LiveViews() const {
        int n = 0;
        // A destroyed view can remain among the children until the scene steps, so the plain child
        // count may be too high within a frame.
        for (const auto& c : root->children())
            if (!c->IsDestroyPending()) ++n;
        return n;
    }
    // Names in the manager's own order, closed screens included as long as they are still listed.
    std::vector<Screen> Listed() const {
        std::vector<Screen> out;
        for (const auto& p : manager->MenuList()) out.push_back(p->MenuName());
        return out;
    }
    static std::shared_ptr<const ProbeData> Data(int v) { return std::make_shared<const ProbeData>(v); }

    // Declared first and so destroyed last: the presenters are released while the scene still
    // exists.
    ScopeWorld w;
    std::shared_ptr<MenuJournal> journalPtr = std::make_shared<MenuJournal>();
    // Bound to the object made on the line above, so it must stay declared after journalPtr.
    MenuJournal& journal = *journalPtr;
    // The raw pointers here refer to objects living in the world's scene and are not deleted by
    // the fixture.
    engine::GameObject* managerObject = nullptr;
    engine::GameObject* root = nullptr;
    TestMenuManager* manager = nullptr;
    MainPresenter::ViewType* mainTemplate = nullptr;
    SettingsPresenter::ViewType* settingsTemplate = nullptr;
    PopupPresenter::ViewType* popupTemplate = nullptr;
    std::shared_ptr<MainPresenter> main;
    std::shared_ptr<SettingsPresenter> settings;
    std::shared_ptr<PopupPresenter> popup;

private:
    template <class V>
    V& MakeTemplate(const char* name) {
        auto& g = w.scene.CreateTemplate(name);
        auto& view = g.AddComponent<V>();
        // Parented to the template so that each copy brings its own widget, in the state the
        // template has.
        view.widget = w.scene.CreateObject("widget", &g).handle();
        // Set by hand because views get nothing from the container; copies write to the same
        // journal.
        view.journal = journalPtr;
        return view;
    }
};

}  // namespace kv::testing::menu
