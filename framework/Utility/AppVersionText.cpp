/*
 * Fills the version label once at start, so version "1.2" reads "v 1.2"; an object without a text
 * component throws std::runtime_error.
 */
#include "framework/Utility/AppVersionText.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace kv::quill::corekit::utility {

void AppVersionText::Start() {
    auto* text = gameObject().GetComponent<engine::ui::Text>();
    if (!text) throw std::runtime_error("AppVersionText needs a text on its own object");
    text->SetText("v " + scene().app().version());
}

}  // namespace kv::quill::corekit::utility
