#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "framework/Menu/Event/BaseCloseMenuEvent.h"
#include "framework/Menu/Event/BaseCloseOthersMenuEvent.h"
#include "framework/Menu/Event/BaseOpenMenuEvent.h"
#include "framework/Menu/IMenuData.h"
#include "game/Scripts/Menu/MenuNames.h"

namespace kv::quill::gametemplate::events {

// The three messages that open and close the game's screens. They are reference messages: publish a new
// one each time, as a shared pointer (the Ptr types below are what the brokers carry).
class MenuEvents {
public:
    MenuEvents() = default;

    // Open a screen with its data (none allowed).
    class OpenMenuEvent final
        : public corekit::menu::BaseOpenMenuEvent<game::Menu::MenuNames, corekit::menu::IMenuData> {
    public:
        OpenMenuEvent(game::Menu::MenuNames menuName, corekit::menu::MenuDataPtr menuData)
            : BaseOpenMenuEvent(menuName, std::move(menuData)) {}
    };

    // Close a screen if it is open.
    class CloseMenuEvent final : public corekit::menu::BaseCloseMenuEvent<game::Menu::MenuNames> {
    public:
        explicit CloseMenuEvent(game::Menu::MenuNames menuName) : BaseCloseMenuEvent(menuName) {}
    };

    // Close every open screen but the kept ones.
    class CloseOtherMenuEvent final : public corekit::menu::BaseCloseOthersMenuEvent<game::Menu::MenuNames> {
    public:
        explicit CloseOtherMenuEvent(std::vector<game::Menu::MenuNames> keepMenuNames)
            : BaseCloseOthersMenuEvent(keepMenuNames), keepMenuNames_(std::move(keepMenuNames)) {}

        const std::vector<game::Menu::MenuNames>& KeepMenuNames() const { return keepMenuNames_; }

    private:
        std::vector<game::Menu::MenuNames> keepMenuNames_;
    };
};

using OpenMenuEventPtr = std::shared_ptr<const MenuEvents::OpenMenuEvent>;
using CloseMenuEventPtr = std::shared_ptr<const MenuEvents::CloseMenuEvent>;
using CloseOtherMenuEventPtr = std::shared_ptr<const MenuEvents::CloseOtherMenuEvent>;

}  // namespace kv::quill::gametemplate::events
