#pragma once
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Lifetime.h"
#include "framework/Menu/MenuFactoryService.h"
#include "framework/Menu/MenuViewFactory.h"

namespace kv::quill::corekit::menu {

// Registers the view factory of one screen.
class MenuFactoryExtension {
public:
    MenuFactoryExtension() = delete;

    // Makes MenuViewFactory<TMenu> injectable: each call gives TPresenter's live view, or a new copy of
    // viewTemplate under parent. The template and parent are kept by handle, so a destroyed one reads as
    // none (no view, or no parent).
    template <class TMenuName, class TMenu, class TPresenter>
    static void RegisterMenuFactory(engine::di::ContainerBuilder& builder, TMenu& viewTemplate,
                                    engine::Transform* parent, engine::di::Lifetime lifeTime) {
        engine::Handle<TMenu> tpl(viewTemplate);
        engine::Handle<engine::Transform> root(parent);
        builder.RegisterFactory<MenuViewFactory<TMenu>>(
            [tpl, root](engine::di::IObjectResolver& container) -> MenuViewFactory<TMenu> {
                auto service = container.Resolve<MenuFactoryService>();
                return [service, tpl, root]() -> TMenu* {
                    return service->template SpawnMenu<TMenuName, TMenu, TPresenter>(tpl.get(), root.get());
                };
            },
            lifeTime);
    }
};

}  // namespace kv::quill::corekit::menu
