#pragma once
#include <map>
#include <memory>

#include "engine/core/Disposable.h"
#include "engine/messaging/HandlerList.h"
#include "engine/messaging/IPublisher.h"
#include "engine/messaging/MessageBrokerOptions.h"

namespace kv::engine::messaging {

// The subscription count a broker of these options adds to; none without options.
inline std::shared_ptr<std::size_t> Tally(const std::shared_ptr<MessageBrokerOptions>& options) {
    return options ? options->liveSubscriptions : nullptr;
}

// What a subscription to a disposed broker gets: its handler is dropped and never runs.
inline Disposable EndedSubscription() {
    return MakeDisposable([] {});
}

// One broker per message type within a scope: its publisher and subscriber. Disposing it (the scope's end)
// ends every subscription it holds, those made outside any bag too, so a publish afterwards reaches no one.
template <class T>
class MessageBroker final : public IPublisher<T>, public ISubscriber<T>, public IDisposable {
public:
    explicit MessageBroker(std::shared_ptr<MessageBrokerOptions> options = nullptr)
        : options_(std::move(options)), handlers_(Tally(options_)) {}
    void Publish(const T& message) override { handlers_.Publish(message); }
    Disposable Subscribe(std::function<void(const T&)> handler) override {
        if (disposed_) return EndedSubscription();
        return handlers_.Add(std::move(handler));
    }
    void Dispose() override {
        disposed_ = true;
        handlers_.Clear();
    }
    const std::shared_ptr<MessageBrokerOptions>& options() const { return options_; }
    std::size_t subscriberCount() const { return handlers_.size(); }

private:
    std::shared_ptr<MessageBrokerOptions> options_;
    HandlerList<T> handlers_;
    bool disposed_ = false;
};

// One broker per key and message type; disposed as the plain one.
template <class K, class T>
class KeyedMessageBroker final : public IKeyedPublisher<K, T>, public IKeyedSubscriber<K, T>, public IDisposable {
public:
    explicit KeyedMessageBroker(std::shared_ptr<MessageBrokerOptions> options = nullptr) : options_(std::move(options)) {}
    void Publish(const K& key, const T& message) override {
        auto it = handlers_.find(key);
        if (it != handlers_.end()) it->second->Publish(message);
    }
    Disposable Subscribe(const K& key, std::function<void(const T&)> handler) override {
        if (disposed_) return EndedSubscription();
        auto& list = handlers_[key];
        if (!list) list = std::make_unique<HandlerList<T>>(Tally(options_));
        return list->Add(std::move(handler));
    }
    // The lists stay: a publish under way may still be walking one.
    void Dispose() override {
        disposed_ = true;
        for (auto& [key, list] : handlers_) list->Clear();
    }
    const std::shared_ptr<MessageBrokerOptions>& options() const { return options_; }

private:
    std::shared_ptr<MessageBrokerOptions> options_;
    std::map<K, std::unique_ptr<HandlerList<T>>> handlers_;
    bool disposed_ = false;
};

}  // namespace kv::engine::messaging
