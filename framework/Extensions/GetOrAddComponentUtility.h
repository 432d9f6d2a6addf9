#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace kv::quill::corekit::extensions {

// Component look-ups that add or remove in one step.
class GetOrAddComponentUtility {
public:
    // The object's first T, or a new T added to it.
    template <class T>
    static T& GetOrAddComponent(engine::GameObject& gameObject) {
        if (T* existing = gameObject.GetComponent<T>()) return *existing;
        return gameObject.AddComponent<T>();
    }

    // Destroys the object's first T (at the end of the frame, as every destroy); nothing when it has none.
    template <class T>
    static void RemoveComponent(engine::GameObject& gameObject) {
        if (T* existing = gameObject.GetComponent<T>()) gameObject.scene().Destroy(*existing);
    }
};

}  // namespace kv::quill::corekit::extensions
