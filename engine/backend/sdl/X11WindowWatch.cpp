#include "engine/backend/sdl/X11WindowWatch.h"

#include <vector>

#if QUILL_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#endif

namespace kv::engine::backend::sdl {

void X11WindowWatch::KeepToTheEnd(std::unique_ptr<X11WindowWatch> watch) {
    // Never freed, and reachable all along, so nothing reports it as a leak.
    static auto* kept = new std::vector<std::unique_ptr<X11WindowWatch>>();
    kept->push_back(std::move(watch));
}

#if QUILL_X11
struct X11WindowWatch::State {
    Display* display = nullptr;
    Window window = 0;
    bool gone = false;
};

namespace {
// Xlib's error handler is one for the whole process: the watches share it, and it hands whatever is not
// about a watched window to the handler it replaced.
std::vector<X11WindowWatch::State*>& Watches() {
    static std::vector<X11WindowWatch::State*> watches;
    return watches;
}
XErrorHandler g_previous = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    for (auto* w : Watches())
        if (w->display == display && w->window == error->resourceid) {
            w->gone = true;
            return 0;
        }
    return g_previous ? g_previous(display, error) : 0;
}
}  // namespace

X11WindowWatch::X11WindowWatch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    state_ = new State{info.info.x11.display, info.info.x11.window, false};
    if (Watches().empty()) g_previous = XSetErrorHandler(OnXError);
    Watches().push_back(state_);
    // The destroy notice comes as a window-system event; SDL passes those on only when asked.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

X11WindowWatch::~X11WindowWatch() {
    if (!state_) return;
    auto& watches = Watches();
    watches.erase(std::remove(watches.begin(), watches.end(), state_), watches.end());
    if (watches.empty()) {
        XSetErrorHandler(g_previous);
        g_previous = nullptr;
        SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    }
    delete state_;
}

bool X11WindowWatch::gone() const { return state_ && state_->gone; }

bool X11WindowWatch::Destroyed(const SDL_Event& event) {
    if (!state_ || event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type != DestroyNotify || x.xdestroywindow.window != state_->window) return false;
    state_->gone = true;
    return true;
}

void X11WindowWatch::Sync() const {
    if (state_) XSync(state_->display, False);
}
#else
struct X11WindowWatch::State {};
X11WindowWatch::X11WindowWatch(SDL_Window*) {}
X11WindowWatch::~X11WindowWatch() = default;
bool X11WindowWatch::gone() const { return false; }
bool X11WindowWatch::Destroyed(const SDL_Event&) { return false; }
void X11WindowWatch::Sync() const {}
#endif

}  // namespace kv::engine::backend::sdl
