#pragma once
#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "engine/messaging/MessageBroker.h"
#include "engine/messaging/MessageBrokerOptions.h"

namespace kv::engine::messaging {

// Registers the broker infrastructure and returns the options object every later broker shares.
inline std::shared_ptr<MessageBrokerOptions> RegisterMessagePipe(di::ContainerBuilder& builder) {
    auto options = std::make_shared<MessageBrokerOptions>();
    builder.RegisterInstance(options);
    return options;
}

// One broker of T for the scope: IPublisher<T> and ISubscriber<T> resolve to the same object. The scope's
// end disposes it, with every subscription it still holds.
template <class T>
void RegisterMessageBroker(di::ContainerBuilder& builder, const std::shared_ptr<MessageBrokerOptions>& options) {
    builder.RegisterInstance(std::make_shared<MessageBroker<T>>(options))
        .template As<IPublisher<T>, ISubscriber<T>>()
        .AsSelf()
        .DisposedWithScope();
}

// One keyed broker of T under keys of K.
template <class K, class T>
void RegisterMessageBroker(di::ContainerBuilder& builder, const std::shared_ptr<MessageBrokerOptions>& options) {
    builder.RegisterInstance(std::make_shared<KeyedMessageBroker<K, T>>(options))
        .template As<IKeyedPublisher<K, T>, IKeyedSubscriber<K, T>>()
        .AsSelf()
        .DisposedWithScope();
}

}  // namespace kv::engine::messaging
