#pragma once
#include <memory>

#include <SDL.h>

namespace kv::engine::backend::sdl {

// Keeps an X11 window that something else destroys (a window manager that kills it, xdotool windowclose)
// from ending the program through Xlib's default error handler, which prints "X Error of failed request"
// and exits with 1 at the next request on the dead window. While a watch lives, errors about its window
// are swallowed and mark it gone, and its destruction can be told from the window system's events. Under
// any other video driver (offscreen, dummy, Wayland) it watches nothing: those report no such errors.
class X11WindowWatch {
public:
    explicit X11WindowWatch(SDL_Window* window);
    ~X11WindowWatch();
    X11WindowWatch(const X11WindowWatch&) = delete;
    X11WindowWatch& operator=(const X11WindowWatch&) = delete;

    // The window was destroyed from outside, as an error or an event has told.
    bool gone() const;
    // Looks at one of SDL's events: true when it reports the watched window destroyed (it is gone then).
    bool Destroyed(const SDL_Event& event);
    // Has the X server answer every request made so far, so their errors come while the watch still stands.
    void Sync() const;
    // Keeps a watch standing until the process ends (for a window left to the process's end).
    static void KeepToTheEnd(std::unique_ptr<X11WindowWatch> watch);

    // What a watch knows of its window; none away from X11.
    struct State;

private:
    State* state_ = nullptr;
};

}  // namespace kv::engine::backend::sdl
