/*
 * Talks to an X server through Xlib to find, resize, cover, focus and read another program's
 * windows. One connection, opened in the constructor and closed in the destructor, serves all the
 * methods; without it they do nothing, or answer 0 or an empty result. findWindow() yields the
 * window id that the other methods take, and cover() yields the one for uncover(). Methods that
 * change something on the server end with XSync, so the server has handled the request when they
 * return, though the program owning the window may not have reacted yet.
 */
#include "tests/e2e/XWindowPixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// A request on a window that went away meanwhile fails with an X error, which by default ends
// the process: here it only makes the request come back empty.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

// The 8-bit channel of `pixel` under `mask` (a run of set bits, as TrueColor visuals have).
unsigned char channel(unsigned long pixel, unsigned long mask) {
    // Without this the loop below would never meet a set bit to stop at.
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) {
        ++shift;
    }
    // The field's largest value, which scales narrower channels up to 0..255. With mask 0xF800 the
    // shift is 11 and top is 31, so a field of 16 becomes 16 * 255 / 31 = 131; an 8-bit field
    // comes out unchanged.
    const unsigned long top = mask >> shift;
    return static_cast<unsigned char>(((pixel & mask) >> shift) * 255u / top);
}

}  // namespace

XWindowPixels::XWindowPixels(const std::string& display) {
    m_display = XOpenDisplay(display.c_str());
    // Xlib keeps one error handler for the whole process, not one for each display, so this also
    // covers any other connection the process has.
    XSetErrorHandler(ignoreError);
}

XWindowPixels::~XWindowPixels() {
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
    }
}

unsigned long XWindowPixels::findWindow(int width, int height) const {
    if (m_display == nullptr) {
        return 0;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count) ==
        0) {
        return 0;
    }
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XWindowAttributes a;
        // A child that vanished since XQueryTree makes the attribute call answer 0 and is passed
        // over. The size must match exactly, borders not counted.
        if (XGetWindowAttributes(m_display, children[i], &a) != 0 && a.map_state == IsViewable &&
            a.c_class == InputOutput && a.width == width && a.height == height) {
            found = children[i];
        }
    }
    // Xlib allocated the list, and it is null when the root has no children.
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

void XWindowPixels::resize(unsigned long window, int width, int height) const {
    if (m_display != nullptr) {
        XResizeWindow(m_display, window, static_cast<unsigned int>(width),
                      static_cast<unsigned int>(height));
        XSync(m_display, False);
    }
}

void XWindowPixels::focus(unsigned long window) const {
    if (m_display != nullptr) {
        XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
        XSync(m_display, False);
    }
}

unsigned long XWindowPixels::cover(unsigned long window) const {
    XWindowAttributes a;
    if (m_display == nullptr || XGetWindowAttributes(m_display, window, &a) == 0) {
        return 0;
    }
    constexpr unsigned long kGreen = 0x00ff00;
    const Window over = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), a.x, a.y,
                                            static_cast<unsigned int>(a.width),
                                            static_cast<unsigned int>(a.height), 0, 0, kGreen);
    XMapRaised(m_display, over);
    XSync(m_display, False);
    // The server refuses focus to a window that is not viewable, so mapping has to come first.
    XSetInputFocus(m_display, over, RevertToParent, CurrentTime);
    XSync(m_display, False);
    return over;
}

void XWindowPixels::uncover(unsigned long cover) const {
    if (m_display != nullptr && cover != 0) {
        XDestroyWindow(m_display, cover);
        XSync(m_display, False);
    }
}

void XWindowPixels::pressKey(unsigned long window, unsigned long keysym) const {
    if (m_display == nullptr) {
        return;
    }
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XKeyEvent key{};
    key.display = m_display;
    key.window = window;
    key.root = DefaultRootWindow(m_display);
    key.same_screen = True;
    // Key events carry keycodes, not keysyms. The modifier state stays zero, so a keysym that
    // needs Shift arrives as its unshifted key.
    key.keycode = XKeysymToKeycode(m_display, keysym);
    for (const int type : {KeyPress, KeyRelease}) {
        key.type = type;
        XSendEvent(m_display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&key));
    }
    XSync(m_display, False);
}

std::vector<unsigned char> XWindowPixels::grabRgb(unsigned long window, int width,
                                                  int height) const {
    std::vector<unsigned char> rgb;
    if (m_display == nullptr) {
        return rgb;
    }
    // Fails when the window is gone or unmapped, or when the rectangle reaches outside it;
    // ignoreError() turns that into a null image.
    XImage* image = XGetImage(m_display, window, 0, 0, static_cast<unsigned int>(width),
                              static_cast<unsigned int>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return rgb;
    }
    // Three bytes a pixel without row padding: in a 320 wide picture, pixel (10, 2) starts at byte
    // 3 * (2 * 320 + 10) = 1950.
    rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            rgb.push_back(channel(pixel, image->red_mask));
            rgb.push_back(channel(pixel, image->green_mask));
            rgb.push_back(channel(pixel, image->blue_mask));
        }
    }
    XDestroyImage(image);
    return rgb;
}
