/*
 * Passes a click on a palette entry's button on with the entry's ids, and reads its colour from
 * the image beside it.
 */
#include "game/Scripts/LevelEditor/EditorColorButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace kv::quill::gametemplate::levelEditor {

engine::render::Color EditorColorButton::GetColor() const {
    const auto* image = gameObject().GetComponent<engine::ui::Image>();
    return image ? image->color() : engine::render::Color::White();
}

void EditorColorButton::Start() {
    auto* button = gameObject().GetComponent<engine::ui::Button>();
    if (!button) return;
    engine::Handle<EditorColorButton> self(this);
    button->onClick().AddListener([self] {
        // The ids are read at click time, so SetIndexId and SetColorId still count after Start has
        // subscribed.
        if (auto* me = self.get()) me->onClickColorButtons.Invoke(me->_colorId, me->_indexId);
    });
}

}  // namespace kv::quill::gametemplate::levelEditor
