#pragma once
#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "engine/messaging/MessageBrokerOptions.h"

namespace kv::quill::gametemplate::events {

// The brokers of the game's own messages, registered together with the scope's shared options.
class GameMessageBrokers {
public:
    GameMessageBrokers() = delete;

    // One unkeyed broker per game message, all sharing the scope's options.
    static void Register(engine::di::ContainerBuilder& builder,
                         const std::shared_ptr<engine::messaging::MessageBrokerOptions>& options);
};

}  // namespace kv::quill::gametemplate::events
