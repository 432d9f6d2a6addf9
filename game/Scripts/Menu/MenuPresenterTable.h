#pragma once
#include <memory>
#include <vector>

#include "framework/Menu/IMenuPresenter.h"
#include "game/Scripts/Menu/MenuNames.h"

namespace kv::quill::game::Menu {

// Which presenter shows each menu name: the composition root fills it with the screen presenters, and
// the menu manager looks names up in it.
class MenuPresenterTable {
public:
    using Presenter = std::shared_ptr<corekit::menu::IMenuPresenter<MenuNames>>;

    // Files the presenter under the name it reports; a second one of that name replaces the first.
    void Add(Presenter presenter);
    // The presenter of that name, or none.
    Presenter Find(MenuNames menuName) const;

private:
    std::vector<Presenter> presenters_;
};

}  // namespace kv::quill::game::Menu
