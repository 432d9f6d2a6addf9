#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/CloneContext.h"
#include "engine/core/Object.h"

namespace kv::engine {

// A non-owning reference to a scene object or component (or an interface one implements).
// It reads as none once the target has been destroyed, so nothing ever touches a dead object.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* raw) {
        if (!raw) return;
        if (Object* o = AsObject(raw)) {
            p_ = std::shared_ptr<T>(o->shared_from_this(), raw);
            raw_ = raw;
        }
    }
    Handle(T& raw) : Handle(&raw) {}
    Handle(const std::shared_ptr<T>& s) : p_(s), raw_(s.get()) {}
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Handle(const Handle<U>& other) {
        if (auto s = other.lock()) {
            raw_ = static_cast<T*>(s.get());
            p_ = std::shared_ptr<T>(s, raw_);
        }
    }

    Handle(const Handle& other) : p_(other.p_), raw_(other.raw_) { RecordForClone(); }
    Handle(Handle&& other) noexcept : p_(std::move(other.p_)), raw_(other.raw_) { RecordForClone(); }
    Handle& operator=(const Handle&) = default;
    Handle& operator=(Handle&&) noexcept = default;
    ~Handle() {
        if (auto* ctx = CloneContext::Active()) ctx->Forget(this);
    }

    // The live target, or nullptr once it is destroyed.
    T* get() const {
        // The weak count keeps the control block, so a gone target reads as expired and raw_ is never
        // touched; asking that costs a load where locking cost two atomic writes.
        if (!raw_ || p_.expired()) return nullptr;
        const Object* o = AsObject(raw_);
        if (!o || o->IsDestroyed()) return nullptr;
        return raw_;
    }
    std::shared_ptr<T> lock() const { return get() ? p_.lock() : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void Reset() {
        p_.reset();
        raw_ = nullptr;
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    static Object* AsObject(T* t) {
        if constexpr (std::is_base_of_v<Object, T>)
            return const_cast<Object*>(static_cast<const Object*>(t));
        else
            return dynamic_cast<Object*>(const_cast<std::remove_const_t<T>*>(t));
    }
    static const Object* AsObject(const T* t) { return AsObject(const_cast<T*>(t)); }

    void RecordForClone() {
        if (auto* ctx = CloneContext::Active()) ctx->Record(this, &Remap);
    }
    static void Remap(void* self, const CloneMap& map) {
        auto* h = static_cast<Handle*>(self);
        if (!h->raw_ || h->p_.expired()) return;
        const Object* from = AsObject(h->raw_);
        Object* copy = from ? map.Find(from) : nullptr;
        if (!copy) return;
        if (T* t = InCopy(h->raw_, *from, *copy)) {
            h->p_ = std::shared_ptr<T>(copy->shared_from_this(), t);
            h->raw_ = t;
        }
    }
    // The part of copy that target is of from. A copy is made by its original's own class, so the part
    // lies as far into it; a class that did not say how to copy itself is copied as its base, and then
    // the part may be missing.
    static T* InCopy(T* target, const Object& from, Object& copy) {
        if (typeid(copy) != typeid(from)) return dynamic_cast<T*>(&copy);
        const auto offset = reinterpret_cast<const char*>(target) - reinterpret_cast<const char*>(&from);
        return reinterpret_cast<T*>(reinterpret_cast<char*>(&copy) + offset);
    }

    std::weak_ptr<T> p_;
    T* raw_ = nullptr;  // the target, read only while p_ has not expired
};

}  // namespace kv::engine
