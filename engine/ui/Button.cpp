/*
 * Sends pointer and code clicks through one interactable check.
 */
#include "engine/ui/Button.h"

namespace kv::engine::ui {

void Button::Click() {
    if (!IsInteractable()) return;
    onClick_.Invoke();
}

}  // namespace kv::engine::ui
