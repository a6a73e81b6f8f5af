#include "engine/platform/web/WebInput.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "engine/platform/web/WebCanvas.h"

// The browser's back gesture is caught on a history entry of our own: going back lands on the
// page's first entry, which counts as one press and puts the catching entry back. Chrome skips
// entries made without a user's gesture when going back, so the entry is made on the first touch,
// click or key. A page reloaded on the catching entry is already on it (the entries of one page
// stay one document's across a reload), so it makes none: another would need one more step back.
// clang-format off
EM_JS(void, engWebInstallBackGesture, (), {
    if (Module.webBack) {
        return;
    }
    var onCatchingEntry = !!(history.state && history.state.webBack);
    var back = {presses : 0, armed : onCatchingEntry, leaving : false};
    Module.webBack = back;
    var arm = function() {
        if (back.armed) {
            return;
        }
        back.armed = true;
        history.pushState({webBack : true}, "");
    };
    window.addEventListener("touchend", arm, true);
    window.addEventListener("click", arm, true);
    window.addEventListener("keyup", arm, true);
    window.addEventListener("popstate", function() {
        if (!back.armed || back.leaving) {
            return;
        }
        back.presses++;
        history.pushState({webBack : true}, "");
    });
});

// Reading also resets the count, so each press is handed over once; before the script is installed
// the answer is 0.
EM_JS(int, engWebTakeBackPresses, (), {
    var back = Module.webBack;
    if (!back) {
        return 0;
    }
    var presses = back.presses;
    back.presses = 0;
    return presses;
});

EM_JS(void, engWebLeavePage, (), {
    var back = Module.webBack;
    if (back && back.armed) {
        // Two steps: one from the catching entry to the page's first entry, one more to whatever
        // came before the page. Without a catching entry a single step back does the same.
        back.leaving = true;
        history.go(-2);
        /* With nowhere to go back to, the page stays and catches the gesture again. */
        setTimeout(function() { back.leaving = false; }, 1000);
    } else {
        history.back();
    }
});
// clang-format on

namespace eng {

namespace {

WebInput& self(void* userData) {
    return *static_cast<WebInput*>(userData);
}

}  // namespace

WebInput::WebInput(const WebCanvas& canvas) : m_canvas(canvas) {}

WebInput::~WebInput() {
    // Without attach() there is nothing to undo, and clearing the window's and the document's
    // handlers could remove ones set by someone else.
    if (!m_attached) {
        return;
    }
    const char* target = m_canvas.getSelector().c_str();
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
}

void WebInput::attach() {
    const char* target = m_canvas.getSelector().c_str();
    const auto touch = [](int type, const EmscriptenTouchEvent* event, void* data) -> EM_BOOL {
        WebInput& input = self(data);
        // The event also lists fingers that did not move or lift, so only changed points count. A
        // cancelled touch takes the same branch as a lifted one; otherwise m_finger would stay
        // taken and block later touches.
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& point = event->touches[i];
            if (!point.isChanged) {
                continue;
            }
            const Vec2 at = input.m_canvas.cssToDesign(point.targetX, point.targetY);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                input.touchStart(point.identifier, at);
            } else {
                input.touchEnd(point.identifier, at);
            }
        }
        // Handled here: the browser neither scrolls, zooms nor makes mouse events of it.
        return EM_TRUE;
    };
    emscripten_set_touchstart_callback(target, this, EM_TRUE, touch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, touch);

    const auto mouse = [](int type, const EmscriptenMouseEvent* event, void* data) -> EM_BOOL {
        // Only the main button acts as a finger; the others are left to the browser.
        if (event->button != 0) {
            return EM_FALSE;
        }
        WebInput& input = self(data);
        const Vec2 at = input.m_canvas.cssToDesign(event->targetX, event->targetY);
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            input.touchStart(kMouseFinger, at);
        } else {
            input.touchEnd(kMouseFinger, at);
        }
        return EM_TRUE;
    };
    emscripten_set_mousedown_callback(target, this, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(target, this, EM_TRUE, mouse);

    const auto key = [](int type, const EmscriptenKeyboardEvent* event, void* data) -> EM_BOOL {
        return self(data).handleKey(type, *event) ? EM_TRUE : EM_FALSE;
    };
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, key);

    const auto visibility = [](int, const EmscriptenVisibilityChangeEvent* event,
                               void* data) -> EM_BOOL {
        WebInput& input = self(data);
        const bool hidden = event->hidden != 0;
        // Reports only real changes: m_hidden starts as false, so a first event saying "visible"
        // calls nothing.
        if (hidden == input.m_hidden) {
            return EM_FALSE;
        }
        input.m_hidden = hidden;
        const auto& report = hidden ? input.onEnterBackground : input.onEnterForeground;
        if (report) {
            report();
        }
        return EM_FALSE;
    };
    emscripten_set_visibilitychange_callback(this, EM_TRUE, visibility);
    engWebInstallBackGesture();
    m_attached = true;
}

bool WebInput::handleKey(int eventType, const EmscriptenKeyboardEvent& event) {
    const KeyCode key = translateKey(event.code, event.key);
    if (key == KeyCode::Unknown) {
        return false;  // the browser keeps its own keys (reload, developer tools, ...)
    }
    // A dropped repeat still returns true below, so the browser does not act on a key the engine
    // has taken.
    if (eventType == EMSCRIPTEN_EVENT_KEYDOWN) {
        // A key held down types once: the browser's repeats are dropped.
        if (!event.repeat && onKeyPressed) {
            onKeyPressed(key);
        }
    } else if (onKeyReleased) {
        onKeyReleased(key);
    }
    return true;
}

void WebInput::pollBackGesture() {
    // Each gesture becomes one release of Back with no press before it, so two gestures between
    // polls give two calls.
    for (int presses = engWebTakeBackPresses(); presses > 0; --presses) {
        if (onKeyReleased) {
            onKeyReleased(KeyCode::Back);
        }
    }
}

void WebInput::leavePage() {
    engWebLeavePage();
}

KeyCode WebInput::translateKey(const char* code, const char* key) {
    if (code != nullptr) {
        if (std::strcmp(code, "Escape") == 0) {
            return KeyCode::Back;
        }
        for (const char* prefix : {"Digit", "Numpad"}) {
            const std::size_t length = std::strlen(prefix);
            // "Digit7" and "Numpad7" both give 7. The check for the end of the string rejects
            // longer names, and the tests run in order, so nothing is read past the terminator.
            if (std::strncmp(code, prefix, length) == 0 && code[length] >= '0' &&
                code[length] <= '9' && code[length + 1] == '\0') {
                return keyOfDigit(code[length] - '0');
            }
        }
    }
    if (key != nullptr && (std::strcmp(key, "p") == 0 || std::strcmp(key, "P") == 0)) {
        return KeyCode::P;
    }
    return KeyCode::Unknown;
}

void WebInput::touchStart(long finger, Vec2 designPoint) {
    // With finger 5 down, finger 7 is ignored both when it lands and when it lifts; if 5 lifts
    // first, 7 does not take over and has to touch again.
    if (m_finger != kNoFinger) {
        return;
    }
    m_finger = finger;
    if (onTouchBegan) {
        onTouchBegan(kSingleTouchId, designPoint);
    }
}

void WebInput::touchEnd(long finger, Vec2 designPoint) {
    if (m_finger == kNoFinger || finger != m_finger) {
        return;
    }
    // Cleared before the handler runs, so the handler already sees the touch as over and a new one
    // can begin.
    m_finger = kNoFinger;
    if (onTouchEnded) {
        onTouchEnded(kSingleTouchId, designPoint);
    }
}

}  // namespace eng
