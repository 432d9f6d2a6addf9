#pragma once
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/di/IObjectResolver.h"
#include "framework/Menu/IMenu.h"
#include "framework/Menu/IMenuPresenter.h"

namespace kv::quill::corekit::menu {

// Makes screen views from their templates under the menu root. A view receives nothing from the
// container: the copy is a plain one, its widget references coming from the template.
class MenuFactoryService {
public:
    MenuFactoryService() = default;
    void Construct(engine::di::IObjectResolver& resolver) { _resolver = &resolver; }

    // The presenter's live view if it has one, else a new copy of viewTemplate under parent (none: at the
    // scene's top), keeping the template's local placement and active flag. None without a template.
    template <class TMenuName, class TMenu, class TPresenter>
    TMenu* SpawnMenu(const TMenu* viewTemplate, engine::Transform* parent) {
        static_assert(std::is_base_of_v<IMenuPresenter<TMenuName>, TPresenter>, "TPresenter is a menu presenter");
        static_assert(std::is_base_of_v<IMenu, TMenu>, "TMenu is a menu view");
        if (_resolver) {
            auto presenter = _resolver->Resolve<TPresenter>();
            TMenu* view = presenter->template GetView<TMenu>();
            if (view && !view->IsDestroyPending() && !view->gameObject().IsDestroyPending()) return view;
        }
        if (!viewTemplate) return nullptr;
        engine::GameObject* parentObject = parent ? &parent->gameObject() : nullptr;
        const engine::GameObject& original = viewTemplate->gameObject();
        return original.scene().Instantiate(original, parentObject).template GetComponent<TMenu>();
    }

private:
    engine::di::IObjectResolver* _resolver = nullptr;
};

}  // namespace kv::quill::corekit::menu
