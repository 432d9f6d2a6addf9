#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "framework/Core/Model/PropertyChangedEventArgs.h"

namespace kv::quill::corekit::core::model {

// Observable model base: handlers are told, by property name, when a value changed.
// Attach and detach are safe from any thread; raising happens on the main thread.
class NotifyPropertyChangedBase {
public:
    using PropertyChangedHandler =
        std::function<void(NotifyPropertyChangedBase& sender, const PropertyChangedEventArgs& args)>;
    // Returned by attach; hands the same handler back to detach.
    using HandlerId = std::uint64_t;

    NotifyPropertyChangedBase() = default;
    NotifyPropertyChangedBase(const NotifyPropertyChangedBase&) = delete;
    NotifyPropertyChangedBase& operator=(const NotifyPropertyChangedBase&) = delete;
    virtual ~NotifyPropertyChangedBase() = default;

    virtual HandlerId AddPropertyChanged(PropertyChangedHandler handler);
    // Detaching a handler that is not attached changes nothing.
    virtual void RemovePropertyChanged(HandlerId id);

protected:
    // Calls every handler attached at this moment, in attach order. A handler attached or detached
    // meanwhile counts from the next raise; a throwing handler ends the raise and reaches the caller.
    virtual void OnPropertyChanged(std::string_view propertyName);

    // Stores value and raises the notification only when it differs; true when it did.
    template <class T>
    bool SetField(T& field, const T& value, std::string_view propertyName) {
        if (field == value) return false;
        field = value;
        OnPropertyChanged(propertyName);
        return true;
    }

private:
    struct Entry {
        HandlerId id;
        std::shared_ptr<const PropertyChangedHandler> handler;
    };
    using List = std::vector<Entry>;

    // Replaced whole on every attach and detach, so a raise walks a list nobody changes under it.
    std::shared_ptr<const List> handlers_;
    HandlerId nextId_ = 1;
    mutable std::mutex mutex_;
};

}  // namespace kv::quill::corekit::core::model
