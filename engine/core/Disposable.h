#pragma once
#include <functional>
#include <memory>
#include <utility>

namespace kv::engine {

// Something that holds a resource or a subscription until it is disposed.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// Subscriptions and similar handles are shared and do not end on destruction: only Dispose ends them.
using Disposable = std::shared_ptr<IDisposable>;

// A disposable that runs an action once, on the first Dispose.
class ActionDisposable final : public IDisposable {
public:
    explicit ActionDisposable(std::function<void()> action) : action_(std::move(action)) {}
    void Dispose() override {
        if (auto a = std::exchange(action_, nullptr)) a();
    }

private:
    std::function<void()> action_;
};

inline Disposable MakeDisposable(std::function<void()> action) {
    return std::make_shared<ActionDisposable>(std::move(action));
}

}  // namespace kv::engine
