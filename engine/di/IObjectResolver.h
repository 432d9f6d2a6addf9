#pragma once
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace kv::engine {
class GameObject;
}

namespace kv::engine::di {

class IObjectResolver;
template <class T>
void InjectInto(T& target, IObjectResolver& resolver);

// Resolves registered types; what Construct methods and factories receive.
class IObjectResolver {
public:
    virtual ~IObjectResolver() = default;

    template <class T>
    std::shared_ptr<T> Resolve() {
        return std::static_pointer_cast<T>(ResolveRaw(typeid(T)));
    }
    template <class T>
    bool IsRegistered() const {
        return IsRegisteredRaw(typeid(T));
    }
    // Calls Construct(...) of an object the container did not make.
    template <class T>
    void Inject(T& target) {
        InjectInto<T>(target, *this);
    }

    // Copies a template under parent and injects every component of the copy before it wakes.
    virtual GameObject& Instantiate(const GameObject& original, GameObject* parent) = 0;

    // The object registered under the type, as a pointer to that type; throws DiException when missing.
    virtual std::shared_ptr<void> ResolveRaw(const std::type_info& type) = 0;
    virtual bool IsRegisteredRaw(std::type_index type) const = 0;
};

}  // namespace kv::engine::di

