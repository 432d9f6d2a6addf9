#pragma once
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

namespace kv::quill::corekit::extensions {

// Alpha setters that keep the colour's red, green and blue.
class ColorExtensions {
public:
    static void SetAlpha(engine::ui::Graphic& graphic, float alpha);
    // On the material's main colour ("_BaseColor" where the material has one, else "_Color").
    static void SetAlpha(engine::render::Material& material, float alpha);
};

}  // namespace kv::quill::corekit::extensions
