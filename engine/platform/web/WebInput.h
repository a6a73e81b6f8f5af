#pragma once

#include <functional>

#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"

struct EmscriptenKeyboardEvent;

namespace eng {

class WebCanvas;

// The page's input as the engine knows it: one touch at a time in design points (a finger on a
// phone, the mouse on a computer), keys (Escape is Back, digits by their place, P), the
// browser's own back gesture as the Back key, and the page hidden and shown again as the
// background and the foreground. Handlers run inside the browser's events, so a touch's end
// counts as a user gesture (the page resumes its audio there).
class WebInput {
public:
    explicit WebInput(const WebCanvas& canvas);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Registers the browser handlers; the callbacks below must be set before events arrive.
    void attach();
    // Delivers the back gestures made since the last call (the browser reports them between
    // frames; the game hears them as Back keys in the next frame, as it does the key).
    void pollBackGesture();
    // Steps the page's history back past the entry the back gesture is caught on: what Back on
    // the first screen does (the application ends; the browser goes where it came from).
    static void leavePage();

    std::function<void(int id, Vec2 designPoint)> onTouchBegan;
    std::function<void(int id, Vec2 designPoint)> onTouchEnded;
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
    std::function<void()> onEnterBackground;
    std::function<void()> onEnterForeground;

    // The engine's key for a browser key event's `code` and `key`: digits by place (the top row
    // and the number pad), P by the letter typed, Escape as Back; Unknown otherwise.
    static KeyCode translateKey(const char* code, const char* key);

    // Single-touch bookkeeping, kept apart from the browser so it can be reasoned about alone:
    // a second finger is ignored, and only the finger that began the touch ends it.
    void touchStart(long finger, Vec2 designPoint);
    void touchEnd(long finger, Vec2 designPoint);

private:
    static constexpr int kSingleTouchId = 0;
    static constexpr long kMouseFinger = -2;
    static constexpr long kNoFinger = -1;

    bool handleKey(int eventType, const EmscriptenKeyboardEvent& event);

    const WebCanvas& m_canvas;
    long m_finger = kNoFinger;
    bool m_hidden = false;
    bool m_attached = false;
};

}  // namespace eng
