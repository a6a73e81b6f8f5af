#pragma once

// The page's notice of HTML over the canvas, one at a time: a text, an optional button that
// reloads the page, a button that closes it, or a time after which it goes by itself. It never
// stands over a game in play, where a touch on it would miss the enemy under it: a notice still
// open when a game starts waits, hidden, for the session to be idle again.
class CTilvWebNotice {
public:
    CTilvWebNotice() = delete;

    // Puts the page's side in place (Module.kobetaHostNotice, which the share's script calls too).
    static void install();
    // A notice that stays until one of its buttons closes it.
    static constexpr int kUntilClosed = 0;

    // `reloadText` and `closeText` may be empty (no such button).
    static void show(const char* text, const char* reloadText, const char* closeText,
                     int milliseconds);
    // Once a frame: tells the page when a game starts or ends.
    static void followSession();
};
