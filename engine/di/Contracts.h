#pragma once
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace kv::engine::di {

// Called once, in registration order, right after the container is built.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

// Started once on the first frame, after every Initialize; the token ends with the scope.
class IAsyncStartable {
public:
    virtual ~IAsyncStartable() = default;
    virtual tasks::Task<> StartAsync(tasks::CancellationToken cancellation) = 0;
};

// Lists the interfaces a class is registered under by AsImplementedInterfaces(), beside the container's
// own contracts, which are found by themselves: `using Interfaces = di::TypeList<IFoo, IBar>;`
template <class... T>
struct TypeList {};

}  // namespace kv::engine::di
