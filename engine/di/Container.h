#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "engine/tasks/CancellationToken.h"

namespace kv::engine::di {

// The built container: resolves registrations, owns what it made, runs the entry points and disposes
// in reverse order of creation.
class Container final : public IObjectResolver {
public:
    // Builds from the builder's registrations: nothing is made until Start() or a Resolve.
    explicit Container(ContainerBuilder&& builder, Container* parent = nullptr);
    ~Container() override;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Injects the registered components, runs the build callbacks, makes every initializable and calls
    // Initialize on each in registration order; a failure is reported and the next one still runs.
    void Initialize();
    // Starts every async startable (in registration order) with the scope's token; each start is
    // fire-and-forget, and a failure is reported, never thrown.
    void StartAsyncStartables();
    // Cancels the scope's token and disposes what the container made, newest first, then the existing
    // objects registered as disposed with the scope (the brokers). Idempotent.
    void Dispose();

    tasks::CancellationToken scopeToken() const { return cts_.Token(); }
    bool disposed() const { return disposed_; }

    std::shared_ptr<void> ResolveRaw(const std::type_info& type) override;
    bool IsRegisteredRaw(std::type_index type) const override;
    GameObject& Instantiate(const GameObject& original, GameObject* parent) override;

private:
    struct Entry {
        Registration* reg;
        const Registration::Cast* cast;
    };
    const Entry* FindEntry(std::type_index type) const;
    // The same, also naming the container whose entry answered.
    const Entry* FindEntry(std::type_index type, const Container*& where) const;
    // What a type resolves to here, found once per type_info: the entries of this container and its
    // parents never change after construction, and hashing a type's name took longer than the rest.
    struct Found {
        const Entry* entry = nullptr;
        const Container* where = nullptr;
        bool self = false;  // the container itself, as IObjectResolver
    };
    const Found& Lookup(const std::type_info& type);
    std::shared_ptr<void> ResolveRegistration(Registration& reg, Container& owner);
    std::shared_ptr<void> Make(Registration& reg);

    ContainerBuilder builder_;
    Container* parent_;
    std::unordered_map<std::type_index, Entry> entries_;
    std::unordered_map<const std::type_info*, Found> found_;
    std::unordered_map<const Registration*, std::shared_ptr<void>> instances_;
    std::vector<const Registration*> resolving_;
    std::vector<std::shared_ptr<IDisposable>> created_;
    tasks::CancellationTokenSource cts_;
    bool initialized_ = false;
    bool disposed_ = false;
};

}  // namespace kv::engine::di
