#pragma once

namespace kv::engine::messaging {

// Options shared by every broker of a scope; one object, so brokers can tell they belong together.
struct MessageBrokerOptions {
    // Handlers that throw stop the publish and the exception reaches the publisher.
    bool propagateExceptions = true;
};

}  // namespace kv::engine::messaging
