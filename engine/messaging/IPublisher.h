#pragma once
#include <functional>

#include "engine/core/Disposable.h"

namespace kv::engine::messaging {

// Sends messages of one type; every current subscriber runs before Publish returns.
template <class T>
class IPublisher {
public:
    virtual ~IPublisher() = default;
    virtual void Publish(const T& message) = 0;
};

// Receives messages of one type; the subscription ends when disposed, or with its broker.
template <class T>
class ISubscriber {
public:
    virtual ~ISubscriber() = default;
    virtual Disposable Subscribe(std::function<void(const T&)> handler) = 0;
};

// The keyed forms: a message reaches only the handlers subscribed under its key.
template <class K, class T>
class IKeyedPublisher {
public:
    virtual ~IKeyedPublisher() = default;
    virtual void Publish(const K& key, const T& message) = 0;
};

template <class K, class T>
class IKeyedSubscriber {
public:
    virtual ~IKeyedSubscriber() = default;
    virtual Disposable Subscribe(const K& key, std::function<void(const T&)> handler) = 0;
};

}  // namespace kv::engine::messaging
