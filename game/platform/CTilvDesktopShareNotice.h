#pragma once

#include <string>

// The short notice the desktop shows once a share message is on the clipboard: a strip of the
// dialogs' panel near the bottom of the window with one localised line, above everything, that
// fades in, stays a moment and fades away. It takes no touches. A new notice replaces one still
// shown.
class CTilvDesktopShareNotice {
public:
    CTilvDesktopShareNotice() = delete;

    static constexpr int kTag = 1002;     // in the running scene
    static constexpr int kZOrder = 1000;  // above the dialogs (900), beside the "+1" button
    static constexpr const char* kTextKey = "share_copied";
    // The strip, fractions of the window: its centre height and its height; the text keeps to it.
    static constexpr float kPosY = 0.06f;
    static constexpr float kHeight = 0.08f;

    static void show();
    static bool isShown();
    // The line shown; empty when none.
    static std::string getText();
};
