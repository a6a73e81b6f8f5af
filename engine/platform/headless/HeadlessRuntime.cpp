#include "engine/platform/headless/HeadlessRuntime.h"

#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/services/HttpClient.h"

namespace eng {

HeadlessRuntime::HeadlessRuntime(const Size& designSize, const Size& screenPixels)
    : m_view(designSize) {
    m_view.setFrameSize(screenPixels);
    Director* director = Director::getInstance();
    director->setVisibleRect(m_view.getVisibleRect());
    director->setWinSize(designSize);
    director->setFrameSize(screenPixels);
    director->setContentScaleFactor(1.0f);
    director->setAnimationInterval(kFrameInterval);
}

void HeadlessRuntime::stepFrame(bool draw) {
    // Frames here take a fraction of a millisecond: while a request is out, a frame lasts as long
    // as a real one could, so an answer lands about where it would in a window, not seconds of
    // game time later.
    HttpClient& http = HttpClient::getShared();
    if (http.getPendingCount() > 0) {
        http.waitForProgress(static_cast<int>(kFrameInterval * 1000.0f));
    }
    http.poll();
    Director* director = Director::getInstance();
    director->stepFrame(kFrameInterval);
    if (draw) {
        director->drawFrame();
    }
    ++m_frame;
}

void HeadlessRuntime::runFrames(int count) {
    // Every frame is drawn here; a count of zero or less steps none.
    for (int i = 0; i < count; ++i) {
        stepFrame();
    }
}

void HeadlessRuntime::touchBegan(const Vec2& point) {
    EventDispatcher::getInstance().dispatchTouchBegan(kTouchId, point);
}

void HeadlessRuntime::touchEnded(const Vec2& point) {
    EventDispatcher::getInstance().dispatchTouchEnded(kTouchId, point);
}

void HeadlessRuntime::keyReleased(KeyCode key) {
    EventDispatcher::getInstance().dispatchKeyReleased(key);
}

}  // namespace eng
