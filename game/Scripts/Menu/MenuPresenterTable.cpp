/*
 * Keeps at most one presenter per menu name in a plain list, which both filing and lookup scan
 * from the front.
 */
#include "game/Scripts/Menu/MenuPresenterTable.h"

namespace kv::quill::game::Menu {

void MenuPresenterTable::Add(Presenter presenter) {
    // A null must not get in: both loops call MenuName on the entries without testing them.
    if (!presenter) return;
    const MenuNames name = presenter->MenuName();
    for (auto& p : presenters_)
        if (p->MenuName() == name) {
            p = std::move(presenter);
            return;
        }
    presenters_.push_back(std::move(presenter));
}

MenuPresenterTable::Presenter MenuPresenterTable::Find(MenuNames menuName) const {
    for (const auto& p : presenters_)
        if (p->MenuName() == menuName) return p;
    return nullptr;
}

}  // namespace kv::quill::game::Menu
