#pragma once

#include <string>
#include <vector>

struct _XDisplay;

// What an X display shows in a window, read back from the server (the picture a player sees,
// not what a program last drew into its buffers).
class XWindowPixels {
public:
    // Connects to the display named (":N"); isOpen() tells whether it could.
    explicit XWindowPixels(const std::string& display);
    XWindowPixels(const XWindowPixels&) = delete;
    XWindowPixels& operator=(const XWindowPixels&) = delete;
    ~XWindowPixels();

    bool isOpen() const { return m_display != nullptr; }
    // The first shown top-level window of that size; 0 when there is none (yet).
    unsigned long findWindow(int width, int height) const;
    // Gives the window another size, as a player dragging its edge does.
    void resize(unsigned long window, int width, int height) const;
    // Gives the window the keyboard and presses and releases the key `keysym` (an X keysym) in it.
    void pressKey(unsigned long window, unsigned long keysym) const;
    // Gives the window the keyboard.
    void focus(unsigned long window) const;
    // Shows a window of pure green (0, 255, 0) over `window`, which gives it the keyboard, as
    // another program's window does; 0 when it cannot. uncover() takes it away again.
    unsigned long cover(unsigned long window) const;
    void uncover(unsigned long cover) const;
    // Its pixels as RGB rows from the top; empty when they cannot be read (the window is gone).
    std::vector<unsigned char> grabRgb(unsigned long window, int width, int height) const;

private:
    _XDisplay* m_display = nullptr;
};
