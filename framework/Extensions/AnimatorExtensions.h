#pragma once
#include "engine/render/Animator.h"

namespace kv::quill::corekit::extensions {

// Animator helpers.
class AnimatorExtensions {
public:
    // Resets every trigger parameter, in the animator's order; other parameters stay as they are.
    static void ResetAllTriggers(engine::render::Animator& animator);
};

}  // namespace kv::quill::corekit::extensions
