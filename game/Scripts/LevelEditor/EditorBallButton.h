#pragma once
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/UiEvent.h"

namespace kv::quill::gametemplate::levelEditor {

// One place of the editor's grid: the colour id it holds (-1 empty) and the image that shows it. A click
// on the button on its object is passed on with the place itself.
class EditorBallButton final : public engine::ComponentT<EditorBallButton> {
public:
    // Shows a colour on the image on its object.
    void SetColor(const engine::render::Color& color);
    void SetColorId(int colorId) { _colorId = colorId; }
    int GetColorId() const { return _colorId; }

    engine::ui::UiEvent<EditorBallButton&> onClickBallButtons;

protected:
    // On waking rather than on the first frame, so a place is clickable as soon as it is laid out.
    void Awake() override;

private:
    int _colorId = -1;
};

}  // namespace kv::quill::gametemplate::levelEditor
