#pragma once
#include <cstdint>
#include <vector>

namespace kv::engine {
class Component;
class GameObject;
class Scene;
class Transform;
}  // namespace kv::engine

namespace kv::engine::render {

// The components of a scene's active trees that draw something, in hierarchy order. One walk finds them;
// the list is kept until the scene's structure changes, since most frames only move things.
class DrawList {
public:
    // What a component draws, in the order the kinds are tried.
    enum class Kind { None, Mesh, SkinnedMesh, Sprite, Line, Particles, Text };
    struct Item {
        const Component* component;
        const GameObject* object;
        const Transform* transform;  // the object's, kept here so the frame can ask for it ahead
        Kind kind;
    };

    // The drawing components that are active and enabled now, walking the trees again when they changed.
    // The pointers are good until the scene's structure changes.
    const std::vector<Item>& Items(const Scene& scene);

    // Remembered per dynamic type, as most components of a scene draw nothing.
    static Kind KindOf(const Component& component);

private:
    void Walk(const GameObject& object);

    std::vector<Item> items_;
    std::uint64_t version_ = 0;
    bool known_ = false;
};

}  // namespace kv::engine::render
