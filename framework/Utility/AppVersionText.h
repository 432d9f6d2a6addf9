#pragma once
#include "engine/core/Component.h"

namespace kv::quill::corekit::utility {

// A label that shows "v " and the application's version, set once before its first frame from the text
// on its own object.
class AppVersionText final : public engine::ComponentT<AppVersionText> {
protected:
    void Start() override;
};

}  // namespace kv::quill::corekit::utility
