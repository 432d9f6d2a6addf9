#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Guard.h"

namespace kv::engine::ui {

// A widget's event (a click, a text change). Listeners set in the scene (persistent) are kept apart from
// listeners added by code: RemoveAllListeners removes only the code-added ones. Invoke calls the
// persistent listeners, then the code-added ones, each in the order added, over a snapshot (a listener
// added meanwhile waits for the next invoke; one removed meanwhile is skipped). A listener that throws is
// reported and the next still runs. Copying a widget (instantiating a template) keeps the persistent
// listeners, whose captured handles are remapped like any other, and drops the code-added ones.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    UiEvent() = default;
    UiEvent(const UiEvent& other) : nextId_(other.nextId_) {
        for (const auto& e : other.persistent_)
            if (e->live) persistent_.push_back(std::make_shared<Entry>(*e));
    }
    UiEvent& operator=(const UiEvent&) = delete;

    ListenerId AddListener(Listener listener) { return Add(runtime_, std::move(listener)); }
    void RemoveListener(ListenerId id) { Remove(runtime_, id); }
    // Removes every listener added by code; the scene's stay.
    void RemoveAllListeners() { Kill(runtime_); }
    int listenerCount() const { return static_cast<int>(runtime_.size()); }

    ListenerId AddPersistentListener(Listener listener) { return Add(persistent_, std::move(listener)); }
    void RemovePersistentListener(ListenerId id) { Remove(persistent_, id); }
    int persistentListenerCount() const { return static_cast<int>(persistent_.size()); }

    void Invoke(Args... args) {
        auto persistent = persistent_;
        auto runtime = runtime_;
        for (auto* list : {&persistent, &runtime})
            for (auto& e : *list)
                if (e->live) Guarded("UI event listener", [&] { e->listener(args...); });
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool live = true;
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    ListenerId Add(List& list, Listener listener) {
        const ListenerId id = ++nextId_;
        list.push_back(std::make_shared<Entry>(Entry{id, std::move(listener), true}));
        return id;
    }
    static void Remove(List& list, ListenerId id) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)->id == id) {
                (*it)->live = false;
                list.erase(it);
                return;
            }
    }
    static void Kill(List& list) {
        for (auto& e : list) e->live = false;
        list.clear();
    }

    List persistent_;
    List runtime_;
    ListenerId nextId_ = 0;
};

}  // namespace kv::engine::ui
