#pragma once
#include "engine/core/Component.h"

namespace kv::engine::input {

// Base of components that can be picked: a selected flag with hooks for the change. Derive leaf
// classes as ComponentT<Leaf, SelectableBehaviour>.
class SelectableBehaviour : public Component {
public:
    bool isSelected() const { return selected_; }
    // Each calls its hook only when the flag changes.
    void Select();
    void Deselect();

protected:
    SelectableBehaviour() = default;
    SelectableBehaviour(const SelectableBehaviour& other) : Component(other), selected_(other.selected_) {}

    virtual void OnSelected() {}
    virtual void OnDeselected() {}

private:
    bool selected_ = false;
};

}  // namespace kv::engine::input
