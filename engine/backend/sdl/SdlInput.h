#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <utility>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/input/PointerSource.h"
#include "engine/render/Viewport.h"

namespace kv::engine::ui {
class UiPointerRouter;
}

namespace kv::engine::backend::sdl {

// Turns SDL's events into the engine's: the left mouse button and fingers into the pointer stream (in
// drawable pixels, origin bottom-left), and text input, backspace and enter into the focused input field
// through the UI router. SDL echoes touches as mouse events and, on some platforms, the mouse as
// touches; those echoes are marked synthesised, so the stream keeps one event per press.
// Positions are taken into the picture the window shows (letterboxed, see SdlWindow): a press that starts
// in the bars beside it is not passed on, nor are its moves and its release.
class SdlInput {
public:
    // The keyboard needs a router; without one only pointers are handled.
    SdlInput(input::PointerSource& pointers, ui::UiPointerRouter* keyboard);

    // The sizes positions are scaled between (mouse events come in window units, GL draws in pixels) and
    // where the picture is in the drawable; without one, the whole drawable.
    void SetSurface(const glm::ivec2& windowSize, const glm::ivec2& drawableSize,
                    const std::optional<render::Viewport>& picture = std::nullopt);
    // True when the event was one of ours.
    bool Handle(const SDL_Event& event);
    // Asks SDL for text input while a field is focused (this shows a phone's keyboard) and stops it after.
    void SyncTextInput();

private:
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromNormalized(float x, float y) const;
    void PushPointer(input::PointerPhase phase, input::PointerKind kind, std::int64_t id, const glm::vec2& at, bool synthesized);

    input::PointerSource* pointers_;
    ui::UiPointerRouter* keyboard_;
    glm::ivec2 window_{540, 960};
    glm::ivec2 drawable_{540, 960};
    render::Viewport picture_{0, 0, 540, 960};
    std::set<std::pair<int, std::int64_t>> outside_;  // pointers (kind, id) pressed in the bars, until they lift
};

}  // namespace kv::engine::backend::sdl
