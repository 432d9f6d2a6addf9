#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/di/ContainerBuilder.h"
#include "framework/Spawner/ObjectSpawnService.h"

namespace kv::quill::corekit::extensions {

// The spawn functions the board's pools are given: (parent, data) -> new item, and (data) -> new item.
template <class TTransform, class TItemData, class TItem>
using SpawnFunction = std::function<TItem*(TTransform, TItemData)>;
template <class TItemData, class TItem>
using ModelSpawnFunction = std::function<TItem*(TItemData)>;

// What a spawn function's parent argument may be: a transform pointer or a handle to one.
template <class T>
concept SpawnParent = std::is_convertible_v<T, engine::Transform*> ||
                      std::is_convertible_v<T, engine::Handle<engine::Transform>>;

// Registration helpers on top of the container builder.
class QuillLifeTimeExtensions {
public:
    // T under every interface it implements; add AsSelf() to make T itself resolvable.
    template <class T>
    static engine::di::RegistrationBuilder<T> RegisterSubscribable(engine::di::ContainerBuilder& builder,
                                                                   engine::di::Lifetime lifetime) {
        return builder.Register<T>(lifetime).AsImplementedInterfaces();
    }

    // The function (parent, data) -> a new copy of item, made once per lifetime. The parent type is
    // constrained so that a two-type call picks the overload below instead of being ambiguous.
    template <SpawnParent TTransform, class TItemData, class TItem>
    static void RegisterObjectSpawner(engine::di::ContainerBuilder& builder, TItem& item,
                                      engine::di::Lifetime lifetime, bool isInjectable) {
        engine::Handle<TItem> tpl(item);
        builder.RegisterFactory<SpawnFunction<TTransform, TItemData, TItem>>(
            [tpl, isInjectable](engine::di::IObjectResolver& container) {
                return RegisterSpawner<TTransform, TItemData, TItem>(container, tpl, isInjectable);
            },
            lifetime);
    }

    // The function (data) -> a new copy of item with no parent.
    template <class TItemData, class TItem>
    static void RegisterObjectSpawner(engine::di::ContainerBuilder& builder, TItem& item,
                                      engine::di::Lifetime lifetime, bool isInjectable) {
        engine::Handle<TItem> tpl(item);
        builder.RegisterFactory<ModelSpawnFunction<TItemData, TItem>>(
            [tpl, isInjectable](engine::di::IObjectResolver& container) {
                return RegisterSpawner<TItemData, TItem>(container, tpl, isInjectable);
            },
            lifetime);
    }

private:
    template <SpawnParent TTransform, class TItemModel, class TItem>
    static SpawnFunction<TTransform, TItemModel, TItem> RegisterSpawner(engine::di::IObjectResolver& resolver,
                                                                        engine::Handle<TItem> item, bool isInjectable) {
        auto service = resolver.Resolve<spawner::ObjectSpawnService>();
        return [service, item, isInjectable](TTransform parent, TItemModel data) -> TItem* {
            if (!item) return nullptr;
            return service->Spawn(*item, data, ToTransform(parent), isInjectable);
        };
    }
    template <class TItemModel, class TItem>
    static ModelSpawnFunction<TItemModel, TItem> RegisterSpawner(engine::di::IObjectResolver& resolver,
                                                                 engine::Handle<TItem> item, bool isInjectable) {
        auto service = resolver.Resolve<spawner::ObjectSpawnService>();
        return [service, item, isInjectable](TItemModel model) -> TItem* {
            if (!item) return nullptr;
            return service->Spawn(*item, model, isInjectable);
        };
    }
    static engine::Transform* ToTransform(engine::Transform* t) { return t; }
    static engine::Transform* ToTransform(const engine::Handle<engine::Transform>& t) { return t.get(); }
};

}  // namespace kv::quill::corekit::extensions
