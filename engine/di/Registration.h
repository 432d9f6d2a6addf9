#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/di/Lifetime.h"

namespace kv::engine::di {

class IObjectResolver;
class IInitializable;
class IAsyncStartable;

// One registration: how to make (or where to find) the object, and the types it answers to.
struct Registration {
    using Cast = std::function<std::shared_ptr<void>(const std::shared_ptr<void>&)>;

    std::type_index implType = typeid(void);
    const char* implName = "";
    Lifetime lifetime = Lifetime::Singleton;
    // Makes and injects a new object, as a pointer to implType.
    std::function<std::shared_ptr<void>(IObjectResolver&)> create;
    // An existing object (instances and scene components).
    std::shared_ptr<void> instance;
    bool injectInstanceOnBuild = false;
    // An existing object the scope owns all the same: disposed when the container is, after what it made.
    bool disposeInstanceWithScope = false;
    std::function<void(IObjectResolver&)> injectInstance;

    bool exposeSelf = true;  // until As... is called
    bool exposeExplicit = false;
    std::vector<std::pair<std::type_index, Cast>> exposed;
    // The container contracts the object implements, found at registration.
    std::function<IInitializable*(const std::shared_ptr<void>&)> asInitializable;
    std::function<IAsyncStartable*(const std::shared_ptr<void>&)> asAsyncStartable;
    std::function<std::shared_ptr<IDisposable>(const std::shared_ptr<void>&)> asDisposable;
    bool exposedAsInitializable = false;
    bool exposedAsAsyncStartable = false;

    void Expose(std::type_index t, Cast c) {
        for (auto& e : exposed)
            if (e.first == t) return;
        exposed.emplace_back(t, std::move(c));
    }
};

}  // namespace kv::engine::di
