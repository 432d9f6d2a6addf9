#pragma once
#include <cstddef>
#include <memory>

namespace kv::engine::messaging {

// Options shared by every broker of a scope; one object, so brokers can tell they belong together.
struct MessageBrokerOptions {
    // Handlers that throw stop the publish and the exception reaches the publisher.
    bool propagateExceptions = true;
    // Live subscriptions over every broker made with these options; the brokers keep it up to date.
    std::shared_ptr<std::size_t> liveSubscriptions = std::make_shared<std::size_t>(0);

    // How many subscriptions the brokers of these options hold now: what a leak check watches.
    std::size_t subscriptionCount() const { return liveSubscriptions ? *liveSubscriptions : 0; }
};

}  // namespace kv::engine::messaging
