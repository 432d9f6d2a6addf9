#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/messaging/IPublisher.h"
#include "framework/Menu/AbsMenuManager.h"
#include "framework/Menu/IMenuData.h"
#include "game/Scripts/Menu/MenuEvents.h"
#include "game/Scripts/Menu/MenuNames.h"
#include "game/Scripts/Menu/MenuPresenterTable.h"

namespace kv::quill::gametemplate::managers {

// The game's menu manager: the one handler of the three menu messages. It finds the presenter of a name
// in the presenter table and lets the framework open or close it; FailMenu, and any name without a
// presenter, opens nothing.
class MenuManager final : public engine::ComponentT<MenuManager, corekit::menu::AbsMenuManager<game::Menu::MenuNames>> {
public:
    MenuManager() = default;

    void Construct(const std::shared_ptr<game::Menu::MenuPresenterTable>& presenters,
                   engine::messaging::ISubscriber<events::OpenMenuEventPtr>& openMenuSubscriber,
                   engine::messaging::ISubscriber<events::CloseMenuEventPtr>& closeMenuSubscriber,
                   engine::messaging::ISubscriber<events::CloseOtherMenuEventPtr>& closeOthersMenuSubscriber);

    void OpenMenuHandler(const events::OpenMenuEventPtr& openMenuEvent);
    void CloseMenuHandler(const events::CloseMenuEventPtr& closeMenuEvent);
    void CloseOthersMenuHandler(const events::CloseOtherMenuEventPtr& closeOthersMenuEvent);

protected:
    // Subscribes the open, close and close-others handlers, in that order.
    void RelaySubscribes() override;
    void OpenMenu(game::Menu::MenuNames menuName, const corekit::menu::MenuDataPtr& menuData) override;

private:
    std::shared_ptr<game::Menu::MenuPresenterTable> _presenters;
    engine::messaging::ISubscriber<events::OpenMenuEventPtr>* _openMenuSubscriber = nullptr;
    engine::messaging::ISubscriber<events::CloseMenuEventPtr>* _closeMenuSubscriber = nullptr;
    engine::messaging::ISubscriber<events::CloseOtherMenuEventPtr>* _closeOthersMenuSubscriber = nullptr;
};

}  // namespace kv::quill::gametemplate::managers
