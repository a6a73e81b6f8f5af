#include "engine/platform/desktop/CopyPresenter.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_syswm.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstring>
#include <string>

namespace eng {

namespace {

// Mesa's software rasterisers name themselves so.
bool isSoftwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (name == nullptr) {
        return false;
    }
    const std::string renderer(name);
    for (const char* software : {"llvmpipe", "softpipe", "swrast"}) {
        if (renderer.find(software) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool hasWord(const char* list, const char* word) {
    if (list == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(word);
    for (const char* at = std::strstr(list, word); at != nullptr; at = std::strstr(at + 1, word)) {
        const bool starts = at == list || at[-1] == ' ';
        if (starts && (at[length] == ' ' || at[length] == '\0')) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool CopyPresenter::open(SDL_Window* window) {
    m_copy = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11 || !isSoftwareRenderer()) {
        return false;
    }
    using QueryExtensions = const char* (*)(void* display, int screen);
    using CurrentContext = void* (*)();
    const auto query =
        reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    const auto current =
        reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    // A context made through EGL on the same window (SDL takes that way when told to, or for
    // GLES where GLX offers none) is not GLX's to copy from, and asked through EGL the GLX names
    // answer with stubs whose results mean nothing.
    if (eglGetCurrentContext() != EGL_NO_CONTEXT || query == nullptr || current == nullptr ||
        current() == nullptr) {
        return false;
    }
    Display* display = info.info.x11.display;
    if (!hasWord(query(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer")) {
        return false;
    }
    m_copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    m_display = display;
    m_drawable = info.info.x11.window;
#ifdef __GLIBC__
    // Frames redrawn in many small parts make the rasteriser allocate and free its binning
    // memory over and over; with glibc's default threshold the top of the heap went back to the
    // system and was faulted in again every frame, a quarter of an idle menu's CPU.
    constexpr int kKeptHeapTop = 64 << 20;
    mallopt(M_TRIM_THRESHOLD, kKeptHeapTop);
#endif
    return m_copy != nullptr;
}

bool CopyPresenter::present(const std::vector<Viewport>* rects, int width, int height) const {
    if (m_copy == nullptr) {
        return false;
    }
    // The back buffer has the size the window had when the frame was drawn. While the window
    // is being given another size the server may already hold a different one (or, with no
    // window manager to grant full screen, never the one asked for): a copy of the frame's size
    // could then reach past the back buffer, an X error that ends the program.
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned int shownWidth = 0;
    unsigned int shownHeight = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (XGetGeometry(static_cast<Display*>(m_display), m_drawable, &root, &x, &y, &shownWidth,
                     &shownHeight, &border, &depth) == 0 ||
        static_cast<int>(shownWidth) != width || static_cast<int>(shownHeight) != height) {
        return false;
    }
    if (rects == nullptr) {
        m_copy(m_display, m_drawable, 0, 0, width, height);
        return true;
    }
    // One copy of the box round them: each copy is a round trip to the display server, which
    // costs more than the pixels between the rectangles.
    int x0 = width;
    int y0 = height;
    int x1 = 0;
    int y1 = 0;
    for (const Viewport& r : *rects) {
        if (!r.empty()) {
            x0 = std::min(x0, r.x);
            y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.width);
            y1 = std::max(y1, r.y + r.height);
        }
    }
    if (x1 > x0 && y1 > y0) {
        m_copy(m_display, m_drawable, x0, y0, x1 - x0, y1 - y0);
    }
    return true;
}

}  // namespace eng
