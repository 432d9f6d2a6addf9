/*
 * Tints a ball button's image and turns a click on the Button of the same object into
 * onClickBallButtons, passing itself so that a listener can tell which button was clicked.
 */
#include "game/Scripts/LevelEditor/EditorBallButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace kv::quill::gametemplate::levelEditor {

void EditorBallButton::SetColor(const engine::render::Color& color) {
    if (auto* image = gameObject().GetComponent<engine::ui::Image>()) image->SetColor(color);
}

void EditorBallButton::Awake() {
    auto* button = gameObject().GetComponent<engine::ui::Button>();
    if (!button) return;
    // A handle rather than this, so a click after the component is gone does nothing.
    engine::Handle<EditorBallButton> self(this);
    button->onClick().AddListener([self] {
        if (auto* me = self.get()) me->onClickBallButtons.Invoke(*me);
    });
}

}  // namespace kv::quill::gametemplate::levelEditor
