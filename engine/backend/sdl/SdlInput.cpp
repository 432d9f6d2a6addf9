/*
 * Translates SDL events into pointer events and keyboard calls. Handle picks out the events it
 * knows, converts their positions to drawable pixels with y pointing up, and passes them through
 * PushPointer, which drops gestures begun outside the picture. The conversions use the sizes last
 * given to SetSurface, so that has to be called again when the window or its picture changes.
 * SyncTextInput is separate from the events and follows the router's focused field.
 */
#include "engine/backend/sdl/SdlInput.h"

#include "engine/ui/UiPointerRouter.h"

namespace kv::engine::backend::sdl {

SdlInput::SdlInput(input::PointerSource& pointers, ui::UiPointerRouter* keyboard) : pointers_(&pointers), keyboard_(keyboard) {}

void SdlInput::SetSurface(const glm::ivec2& windowSize, const glm::ivec2& drawableSize,
                          const std::optional<render::Viewport>& picture) {
    // Each side is at least 1, so FromWindow never divides by zero.
    window_ = glm::max(windowSize, glm::ivec2(1));
    drawable_ = glm::max(drawableSize, glm::ivec2(1));
    picture_ = picture.value_or(render::Viewport::Whole(drawable_));
}

// With a 540x960 window and a 1080x1920 drawable the scale is 2, so a click at (100, 200) from the
// top-left becomes (200, 1920 - 400) = (200, 1520).
glm::vec2 SdlInput::FromWindow(int x, int y) const {
    const glm::vec2 scale = glm::vec2(drawable_) / glm::vec2(window_);
    return {static_cast<float>(x) * scale.x, static_cast<float>(drawable_.y) - static_cast<float>(y) * scale.y};
}

// SDL gives finger positions as fractions of the window, y down: (0.25, 0.25) on a 1080x1920
// drawable becomes (270, 1440).
glm::vec2 SdlInput::FromNormalized(float x, float y) const {
    return {x * static_cast<float>(drawable_.x), (1.0f - y) * static_cast<float>(drawable_.y)};
}

void SdlInput::PushPointer(input::PointerPhase phase, input::PointerKind kind, std::int64_t id, const glm::vec2& at,
                           bool synthesized) {
    // The kind is part of the key because the mouse uses id 0, which a finger's id could equal.
    const std::pair<int, std::int64_t> key{static_cast<int>(kind), id};
    // Only the press is tested against the picture, so a drag that starts inside it keeps being
    // passed on when it crosses into the bars.
    if (phase == input::PointerPhase::Down) {
        if (!picture_.Contains(at)) {
            outside_.insert(key);
            return;
        }
        // Clears a mark left by an earlier press whose release did not arrive, which would
        // otherwise swallow this gesture's moves.
        outside_.erase(key);
    } else if (outside_.count(key)) {
        // The release is swallowed like the moves, and ends the mark so that the id can be used
        // again.
        if (phase == input::PointerPhase::Up) outside_.erase(key);
        return;
    }
    input::PointerEvent e;
    e.phase = phase;
    e.kind = kind;
    e.pointerId = id;
    e.screen = picture_.FromSurface(at);
    e.synthesized = synthesized;
    pointers_->Push(e);
}

bool SdlInput::Handle(const SDL_Event& event) {
    using input::PointerKind;
    using input::PointerPhase;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            PushPointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, PointerKind::Mouse, 0,
                        FromWindow(event.button.x, event.button.y), event.button.which == SDL_TOUCH_MOUSEID);
            // True even when PushPointer dropped the press for being in the bars.
            return true;
        }
        case SDL_MOUSEMOTION: {
            // Moves only matter while the button is held; the touch layer has no hover.
            if ((event.motion.state & SDL_BUTTON_LMASK) == 0) return false;
            PushPointer(PointerPhase::Move, PointerKind::Mouse, 0, FromWindow(event.motion.x, event.motion.y),
                        event.motion.which == SDL_TOUCH_MOUSEID);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                    : PointerPhase::Move;
            PushPointer(phase, PointerKind::Touch, static_cast<std::int64_t>(event.tfinger.fingerId),
                        FromNormalized(event.tfinger.x, event.tfinger.y), event.tfinger.touchId == SDL_MOUSE_TOUCHID);
            return true;
        }
        case SDL_TEXTINPUT:
            if (!keyboard_) return false;
            keyboard_->TypeText(event.text.text);
            return true;
        case SDL_KEYDOWN: {
            if (!keyboard_) return false;
            const SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_BACKSPACE) {
                keyboard_->Backspace();
                return true;
            }
            // Holding enter submits once, as its key repeats are left unhandled; backspace above
            // accepts repeats and goes on deleting.
            if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && event.key.repeat == 0) {
                keyboard_->Submit();
                return true;
            }
            return false;
        }
        default:
            return false;
    }
}

void SdlInput::SyncTextInput() {
    const bool wanted = keyboard_ && keyboard_->focusedField() != nullptr;
    // Comparing with SDL's own state means start and stop are called only on a change, however
    // often this runs.
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace kv::engine::backend::sdl
