#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/di/ContainerBuilder.h"

namespace kv::engine::di {

// The devices and stores an app hands its scene (preferences, audio and haptic backends, analytics):
// the app decides which implementation, and every scope of the scene registers them before its own
// registrations. Tests provide the headless ones.
class PlatformServices {
public:
    template <class T>
    void Provide(std::shared_ptr<T> service) {
        registrars_.push_back([service](ContainerBuilder& b) { b.RegisterInstance(service); });
    }
    // Registers the object under the interfaces and as itself.
    template <class T, class... I>
    void ProvideAs(std::shared_ptr<T> service) {
        registrars_.push_back([service](ContainerBuilder& b) { b.RegisterInstance(service).template As<I...>().AsSelf(); });
    }
    void RegisterInto(ContainerBuilder& builder) const {
        for (const auto& r : registrars_) r(builder);
    }

private:
    std::vector<std::function<void(ContainerBuilder&)>> registrars_;
};

}  // namespace kv::engine::di
