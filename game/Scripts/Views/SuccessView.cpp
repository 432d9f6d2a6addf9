/*
 * Raises the view's own event when the next-level button is clicked.
 */
#include "game/Scripts/Views/SuccessView.h"

namespace kv::quill::game::Menu {

void SuccessView::Start() {
    if (auto* b = refs_.NextLevelButton.get()) b->onClick().AddListener([this] { onNextLevelButtonClicked.Invoke(); });
}

}  // namespace kv::quill::game::Menu
