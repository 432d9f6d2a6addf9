/*
 * Filters the animator's parameter list by type and resets the matches by name, so callers need no
 * trigger names.
 */
#include "framework/Extensions/AnimatorExtensions.h"

namespace kv::quill::corekit::extensions {

void AnimatorExtensions::ResetAllTriggers(engine::render::Animator& animator) {
    for (const auto& p : animator.parameters())
        if (p.type == engine::render::Animator::ParameterType::Trigger) animator.ResetTrigger(p.name);
}

}  // namespace kv::quill::corekit::extensions
