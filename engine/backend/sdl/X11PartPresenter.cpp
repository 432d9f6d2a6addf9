/*
 * The constructor looks up the GLX copy function once, and Show calls it through the kept pointer.
 * A failed check returns before that pointer is set, so it stays null and Show answers false;
 * without QUILL_X11 nothing is looked up.
 */
#include "engine/backend/sdl/X11PartPresenter.h"

#include <cstring>
#include <string_view>

#if defined(QUILL_X11)
#include <SDL_syswm.h>
#endif

namespace kv::engine::backend::sdl {

X11PartPresenter::X11PartPresenter([[maybe_unused]] SDL_Window* window) {
#if defined(QUILL_X11)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads this version and fails when it is not filled in.
    SDL_VERSION(&info.version);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!window || !driver || std::string_view(driver) != "x11" || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return;
    // SDL draws an X11 window through GLX unless told to take EGL: only a current GLX context says so.
    using GetCurrentContext = void* (*)();
    using QueryExtensions = const char* (*)(void* display, int screen);
    const auto current = reinterpret_cast<GetCurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    const auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    // current() gives null under EGL or with no context current, so the context must be made
    // current before construction.
    if (!current || !query || !current()) return;
    const char* extensions = query(info.info.x11.display, DefaultScreen(info.info.x11.display));
    if (!extensions) return;
    // A whole name in the list, not the start of a longer one.
    const std::string_view list(extensions), name("GLX_MESA_copy_sub_buffer");
    bool listed = false;
    // In "GLX_MESA_copy_sub_buffer_x" the name is found at 0 but refused for the '_' after it, and
    // the search resumes at 1.
    for (std::size_t at = list.find(name); at != std::string_view::npos && !listed; at = list.find(name, at + 1))
        listed = (at == 0 || list[at - 1] == ' ') && (at + name.size() == list.size() || list[at + name.size()] == ' ');
    if (!listed) return;
    // Comes after the list check because GLX may return a non-null address even for a function the
    // driver lacks.
    copy_ = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    display_ = info.info.x11.display;
    drawable_ = info.info.x11.window;
#endif
}

bool X11PartPresenter::Show(const render::Viewport& part) const {
    if (!copy_ || part.width <= 0 || part.height <= 0) return false;
    copy_(display_, drawable_, part.x, part.y, part.width, part.height);
    return true;
}

}  // namespace kv::engine::backend::sdl
