#pragma once

namespace kv::quill::gametemplate::events {

// Nothing sends or handles it.
struct ShowTutorialHandGesture {};

}  // namespace kv::quill::gametemplate::events
