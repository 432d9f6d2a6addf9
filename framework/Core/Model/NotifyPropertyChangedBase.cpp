/*
 * Keeps an immutable list of handlers that attach and detach replace with a changed copy under the
 * mutex. A raise takes the current list pointer and calls the handlers from that snapshot.
 * Handlers are held by shared pointer, so copying the list copies no functions.
 */
#include "framework/Core/Model/NotifyPropertyChangedBase.h"

namespace kv::quill::corekit::core::model {

NotifyPropertyChangedBase::HandlerId NotifyPropertyChangedBase::AddPropertyChanged(PropertyChangedHandler handler) {
    auto shared = std::make_shared<const PropertyChangedHandler>(std::move(handler));
    std::lock_guard lock(mutex_);
    auto next = handlers_ ? std::make_shared<List>(*handlers_) : std::make_shared<List>();
    const HandlerId id = nextId_++;
    next->push_back(Entry{id, std::move(shared)});
    handlers_ = std::move(next);
    return id;
}

void NotifyPropertyChangedBase::RemovePropertyChanged(HandlerId id) {
    std::lock_guard lock(mutex_);
    if (!handlers_) return;
    auto next = std::make_shared<List>();
    next->reserve(handlers_->size());
    for (const auto& e : *handlers_)
        if (e.id != id) next->push_back(e);
    // An unknown id removed nothing, so the current list is kept.
    if (next->size() == handlers_->size()) return;
    handlers_ = next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
}

void NotifyPropertyChangedBase::OnPropertyChanged(std::string_view propertyName) {
    std::shared_ptr<const List> handlers;
    {
        // Only the pointer is copied under the lock; the handlers run unlocked, so one may attach
        // or detach without deadlocking on the mutex.
        std::lock_guard lock(mutex_);
        handlers = handlers_;
    }
    if (!handlers || handlers->empty()) return;
    const PropertyChangedEventArgs args{std::string(propertyName)};
    for (const auto& e : *handlers) (*e.handler)(*this, args);
}

}  // namespace kv::quill::corekit::core::model
