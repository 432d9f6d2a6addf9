#pragma once
#include <memory>

namespace kv::engine {

class Scene;

// Base of everything that lives in a scene and can be destroyed: game objects and components.
// Destruction is deferred to the end of the frame; after that, every Handle to it reads as none.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    // True once the end-of-frame destruction has happened.
    bool IsDestroyed() const { return destroyed_; }
    // True from Destroy() until the end of the frame, and after.
    bool IsDestroyPending() const { return destroyPending_ || destroyed_; }

protected:
    Object() = default;
    Object(const Object&) : std::enable_shared_from_this<Object>() {}
    Object& operator=(const Object&) { return *this; }

private:
    friend class Scene;
    friend class GameObject;
    bool destroyed_ = false;
    bool destroyPending_ = false;
};

}  // namespace kv::engine
