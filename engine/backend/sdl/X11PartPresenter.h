#pragma once
#include <SDL.h>

#include "engine/render/Viewport.h"

namespace kv::engine::backend::sdl {

// Shows a part of an X11 window's back buffer and keeps that buffer as it is (GLX_MESA_copy_sub_buffer),
// so a frame that changed in one corner is sent to the screen as that corner alone, and the next such
// frame need only draw its own corner into the back buffer. A software rasterizer otherwise copies the
// whole picture twice a frame, into the back buffer and from it to the X server. Away from X11 and GLX,
// or where the driver lacks the extension, it shows nothing and says so.
class X11PartPresenter {
public:
    // Looks at the window whose GL context is current.
    explicit X11PartPresenter(SDL_Window* window);

    bool available() const { return copy_ != nullptr; }
    // Shows `part` of the back buffer (drawable pixels from the bottom-left corner); false when it cannot.
    bool Show(const render::Viewport& part) const;

private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
    CopySubBuffer copy_ = nullptr;
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
};

}  // namespace kv::engine::backend::sdl
