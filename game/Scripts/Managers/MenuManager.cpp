/*
 * Routes the open, close and close-others messages to the framework's menu handling. Construct
 * must run before RelaySubscribes, which dereferences the subscribers stored there. An open
 * message is resolved to a presenter through the shared table, while the two closing messages pass
 * only menu names on.
 */
#include "game/Scripts/Managers/MenuManager.h"

#include "framework/Menu/MenuData.h"

namespace kv::quill::gametemplate::managers {

using game::Menu::MenuNames;

void MenuManager::Construct(const std::shared_ptr<game::Menu::MenuPresenterTable>& presenters,
                            engine::messaging::ISubscriber<events::OpenMenuEventPtr>& openMenuSubscriber,
                            engine::messaging::ISubscriber<events::CloseMenuEventPtr>& closeMenuSubscriber,
                            engine::messaging::ISubscriber<events::CloseOtherMenuEventPtr>& closeOthersMenuSubscriber) {
    _presenters = presenters;
    _openMenuSubscriber = &openMenuSubscriber;
    _closeMenuSubscriber = &closeMenuSubscriber;
    _closeOthersMenuSubscriber = &closeOthersMenuSubscriber;
    // Runs last, so the base class starts with the table and the subscribers already set.
    AbsMenuManager::Construct();
}

void MenuManager::RelaySubscribes() {
    // The lambdas capture this, so the subscriptions must not outlive the manager; the bag
    // collects them for disposal together.
    _disposableBagBuilder->Add(
        _openMenuSubscriber->Subscribe([this](const events::OpenMenuEventPtr& e) { OpenMenuHandler(e); }));
    _disposableBagBuilder->Add(
        _closeMenuSubscriber->Subscribe([this](const events::CloseMenuEventPtr& e) { CloseMenuHandler(e); }));
    _disposableBagBuilder->Add(_closeOthersMenuSubscriber->Subscribe(
        [this](const events::CloseOtherMenuEventPtr& e) { CloseOthersMenuHandler(e); }));
}

void MenuManager::OpenMenuHandler(const events::OpenMenuEventPtr& openMenuEvent) {
    // Messages arrive as pointers, and a null one is ignored, here as in the two closing handlers.
    if (openMenuEvent) OpenMenu(openMenuEvent->MenuName(), openMenuEvent->MenuData());
}

void MenuManager::CloseMenuHandler(const events::CloseMenuEventPtr& closeMenuEvent) {
    if (closeMenuEvent) CloseMenu(closeMenuEvent->MenuName());
}

void MenuManager::CloseOthersMenuHandler(const events::CloseOtherMenuEventPtr& closeOthersMenuEvent) {
    if (closeOthersMenuEvent) CloseOthers(closeOthersMenuEvent->KeepMenuNames());
}

void MenuManager::OpenMenu(MenuNames menuName, const corekit::menu::MenuDataPtr& menuData) {
    // FailMenu is dropped before the lookup, so it opens nothing even if the table holds a
    // presenter for it.
    if (menuName == MenuNames::FailMenu || !_presenters) return;
    // Each presenter takes only data of its own type, so passing it as plain menu data loses nothing.
    if (auto presenter = _presenters->Find(menuName))
        Open<corekit::menu::IMenuPresenter<MenuNames>, corekit::menu::MenuData>(presenter, menuData);
}

}  // namespace kv::quill::gametemplate::managers
