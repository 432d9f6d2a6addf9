#pragma once
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/Core/Managers/BaseSubscribable.h"
#include "framework/Menu/IMenu.h"
#include "framework/Menu/IMenuData.h"
#include "framework/Menu/IMenuPresenter.h"
#include "framework/Menu/MenuViewFactory.h"

namespace kv::quill::corekit::menu {

// The logic half of a screen, made once by the container. It gets its view from the injected factory on
// the first open (and again after a destroy-on-close view went), and keeps no open flag of its own: it is
// open exactly while its view is active in the hierarchy.
//
// Order of calls: a new view is made, placed, stored and hidden before OnShow; a kept view is placed
// again and UpdatePresenter runs before OnShow; the view is shown only after OnShow returns. Close runs
// OnHide, hides the view and, for a destroy-on-close view, runs OnHide once more while destroying it.
// Opening a screen that is open runs OnShow again with no OnHide before it.
template <class TMenuName, class TData, class TMenu>
class AbsMenuPresenter : public core::managers::BaseSubscribable, public IMenuPresenter<TMenuName> {
    static_assert(std::is_enum_v<TMenuName>, "menu names are an enumeration");
    static_assert(std::is_base_of_v<IMenuData, TData>, "a screen's data derives from IMenuData");
    static_assert(std::is_base_of_v<IMenu, TMenu> && std::is_base_of_v<engine::Component, TMenu>,
                  "a screen's view is a scene component that implements IMenu");

public:
    using DataPtr = std::shared_ptr<const TData>;

    // A presenter with injections of its own names this class (or BaseMenuPresenter) as its InjectBase.
    void Construct(const std::shared_ptr<MenuViewFactory<TMenu>>& menuFactory) { _menuFactory = menuFactory; }

    // The view, or none before the first open and after it was destroyed.
    TMenu* View() const { return HasView() ? _view.get() : nullptr; }

    void Close() final {
        OnHide();
        if (!HasView()) return;
        _view->Close();
        if (HasView() && _view->DestroyWhenClosed()) DestroyView();
    }

    void DestroyView() final {
        if (!HasView()) return;
        OnHide();
        if (HasView()) _view->Dispose(true);
        _view.Reset();
    }

    bool IsAlreadyOpened() const final { return HasView() && _view->ActiveSelf(); }

    void Open(const MenuDataPtr& data) final { Show(std::dynamic_pointer_cast<const TData>(data)); }

    bool IsBlocking() const final { return IsAlreadyOpened() && _view->BlocksBelow(); }

    // Opens with data of the screen's own type (or none): makes or reuses the view, runs OnShow, shows it.
    void Show(const DataPtr& data) {
        GetMenu(data);
        if (HasView()) _view->Open();
    }

    // The view when it is a TMenu1, else none.
    template <class TMenu1>
    TMenu1* GetView() const {
        return dynamic_cast<TMenu1*>(_view.get());
    }

protected:
    AbsMenuPresenter() = default;

    // Work on every reuse of a kept view, before OnShow.
    virtual void UpdatePresenter() {}
    // Fill the view from the data and attach to its callbacks; the view is still hidden here.
    virtual void OnShow(const DataPtr& menuData) { (void)menuData; }
    // Detach what OnShow attached; may run twice in one close, and without a view.
    virtual void OnHide() {}

    TMenu* GetMenu(const DataPtr& menuData) {
        if (!HasView()) {
            if (!_menuFactory || !*_menuFactory) throw std::logic_error("menu presenter has no view factory");
            TMenu* view = (*_menuFactory)();
            if (!view) throw std::logic_error("menu view factory made no view");
            view->InitializeView();
            SetView(view);
            view->SetActive(false);
        } else {
            _view->UpdateView();
            UpdatePresenter();
        }
        OnShow(menuData);
        return View();
    }

    engine::Handle<TMenu> _view;
    std::shared_ptr<const MenuViewFactory<TMenu>> _menuFactory;

private:
    // A view on its way out (destroyed this frame) counts as none, so the next open makes a new one.
    bool HasView() const {
        TMenu* v = _view.get();
        return v && !v->IsDestroyPending() && !v->gameObject().IsDestroyPending();
    }
    void SetView(TMenu* view) { _view = engine::Handle<TMenu>(view); }
};

}  // namespace kv::quill::corekit::menu
