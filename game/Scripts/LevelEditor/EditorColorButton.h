#pragma once
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/UiEvent.h"

namespace kv::quill::gametemplate::levelEditor {

// One palette entry: the colour id it paints and its position in the palette. A click on the button on
// its object raises onClickColorButtons with (colour id, position).
class EditorColorButton final : public engine::ComponentT<EditorColorButton> {
public:
    void SetIndexId(int indexId) { _indexId = indexId; }
    int GetIndexId() const { return _indexId; }
    // Set when the palette is made.
    void SetColorId(int colorId) { _colorId = colorId; }
    int GetColorId() const { return _colorId; }
    // The colour of the image on its object, which is what a place painted with it shows.
    engine::render::Color GetColor() const;

    engine::ui::UiEvent<int, int> onClickColorButtons;

protected:
    void Start() override;

private:
    int _colorId = 0;
    int _indexId = 0;
};

}  // namespace kv::quill::gametemplate::levelEditor
