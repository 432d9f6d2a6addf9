/*
 * The flag changes before the hook runs, so a hook that asks sees the new state.
 */
#include "engine/input/SelectableBehaviour.h"

namespace kv::engine::input {

void SelectableBehaviour::Select() {
    if (selected_) return;
    selected_ = true;
    OnSelected();
}

void SelectableBehaviour::Deselect() {
    if (!selected_) return;
    selected_ = false;
    OnDeselected();
}

}  // namespace kv::engine::input
