#pragma once
#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Disposable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/messaging/DisposableBag.h"
#include "framework/Menu/IMenuData.h"
#include "framework/Menu/IMenuManager.h"
#include "framework/Menu/IMenuPresenter.h"
#include "framework/Menu/MenuData.h"
#include "framework/Menu/MenuMode.h"

namespace kv::quill::corekit::menu {

// The scene component that opens and closes screens by name. It lists the presenters in the order of
// their first open since they were last dropped; a Single open closes every open screen first and drops
// the closed ones from the list. The subclass maps names to presenters and subscribes the menu messages.
template <class TMenuName>
class AbsMenuManager : public engine::Component, public IMenuManager<TMenuName> {
public:
    using Presenter = std::shared_ptr<IMenuPresenter<TMenuName>>;

    engine::Transform* MenuRoot() const final { return _menuRoot.get(); }
    // Scene set-up: the parent of every view.
    void SetMenuRoot(engine::Transform* root) { _menuRoot = engine::Handle<engine::Transform>(root); }

    // Empties the menu root, then subscribes through RelaySubscribes. A subclass with injections of its
    // own takes them in its own Construct and calls this one last, so RelaySubscribes sees them.
    void Construct() {
        if (_subscription) _subscription->Dispose();
        _subscription = nullptr;
        _menuList.clear();
        EmptyMenuRoot();
        _disposableBagBuilder = std::make_unique<engine::messaging::DisposableBagBuilder>();
        try {
            RelaySubscribes();
        } catch (...) {
            _disposableBagBuilder->DisposeAll();
            throw;
        }
        _subscription = _disposableBagBuilder->Build();
    }

    // The listed presenters, first opened first.
    const std::vector<Presenter>& MenuList() const { return _menuList; }
    // True while an open screen blocks what lies under it.
    bool IsBlockingMenuOpen() const {
        return std::any_of(_menuList.begin(), _menuList.end(), [](const Presenter& p) { return p->IsBlocking(); });
    }

protected:
    AbsMenuManager() = default;
    // A copy keeps the root and nothing of the running state.
    AbsMenuManager(const AbsMenuManager& other) : engine::Component(other), _menuRoot(other._menuRoot) {}

    virtual void RelaySubscribes() = 0;
    // Maps the name to its presenter and calls Open; menuData may be none.
    virtual void OpenMenu(TMenuName menuName, const MenuDataPtr& menuData) = 0;

    // Opens menuPresenter by its mode. Data that is not a TMenuData arrives as none.
    template <class TPresenter, class TMenuData>
    void Open(const std::shared_ptr<TPresenter>& menuPresenter, const MenuDataPtr& menuData) {
        static_assert(std::is_base_of_v<IMenuPresenter<TMenuName>, TPresenter>, "TPresenter is a menu presenter");
        static_assert(std::is_base_of_v<MenuData, TMenuData>, "TMenuData derives from MenuData");
        if (!menuPresenter) return;
        if (menuPresenter->MenuMode() == MenuMode::Single) CloseOthers();
        const TMenuName name = menuPresenter->MenuName();
        Presenter target;
        for (const auto& p : _menuList)
            if (p->MenuName() == name) {
                target = p;
                break;
            }
        auto converted = std::dynamic_pointer_cast<const TMenuData>(menuData);
        if (!target) {
            target = menuPresenter;
            _menuList.push_back(target);
        }
        target->Open(converted);
    }

    // Closes the first open presenter of that name; a closed or unlisted one is left alone.
    void CloseMenu(TMenuName menuName) {
        Presenter target;
        for (const auto& p : _menuList)
            if (p->IsAlreadyOpened() && p->MenuName() == menuName) {
                target = p;
                break;
            }
        if (target) target->Close();
    }

    // Closes every open presenter and drops every closed one, in list order.
    void CloseOthers() {
        const auto snapshot = _menuList;
        for (const auto& p : snapshot) {
            if (p->IsAlreadyOpened()) {
                p->Close();
            } else {
                auto it = std::find(_menuList.begin(), _menuList.end(), p);
                if (it != _menuList.end()) _menuList.erase(it);
            }
        }
    }

    // Closes every open presenter whose name is not kept; the list stays as it is.
    void CloseOthers(const std::vector<TMenuName>& menuNames) {
        const auto snapshot = _menuList;
        for (const auto& p : snapshot)
            if (p->IsAlreadyOpened() && std::find(menuNames.begin(), menuNames.end(), p->MenuName()) == menuNames.end())
                p->Close();
    }

    // A disabled manager stops listening for good.
    void OnDisable() override {
        if (_subscription) _subscription->Dispose();
    }

    engine::Disposable _subscription;
    std::unique_ptr<engine::messaging::DisposableBagBuilder> _disposableBagBuilder;

private:
    // Views placed under the root by hand never show: every view comes from a view factory.
    void EmptyMenuRoot() {
        engine::Transform* root = _menuRoot.get();
        if (!root || root->gameObject().IsDestroyPending()) return;
        const auto children = root->gameObject().children();
        for (const auto& child : children) {
            child->SetActive(false);  // gone from this frame on, not only from its end
            child->scene().Destroy(*child);
        }
    }

    engine::Handle<engine::Transform> _menuRoot;
    std::vector<Presenter> _menuList;
};

}  // namespace kv::quill::corekit::menu
