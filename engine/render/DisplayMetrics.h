#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace eng {

// What the screen is, for everything that lays out or loads by it: the visible part of the design
// area (design points), the design size of the whole window (points), the drawable size (pixels)
// and the content scale factor (texture pixels per point). The platform and the application set
// it at launch; the director hands it on. It sits this low so that scenes, layers and texture
// loading can read it without reaching up to the director.
class DisplayMetrics {
public:
    static DisplayMetrics& getInstance();

    DisplayMetrics(const DisplayMetrics&) = delete;
    DisplayMetrics& operator=(const DisplayMetrics&) = delete;

    void setVisibleRect(const Rect& rect) { m_visibleRect = rect; }
    const Rect& getVisibleRect() const { return m_visibleRect; }
    void setWinSize(const Size& size) { m_winSize = size; }
    const Size& getWinSize() const { return m_winSize; }
    void setFrameSize(const Size& pixels) { m_frameSize = pixels; }
    const Size& getFrameSize() const { return m_frameSize; }
    void setContentScaleFactor(float factor) { m_contentScaleFactor = factor; }
    float getContentScaleFactor() const { return m_contentScaleFactor; }

    // Nothing known: empty sizes, factor 1.
    void reset() { *this = DisplayMetrics(); }

private:
    DisplayMetrics() = default;
    DisplayMetrics(DisplayMetrics&&) = default;
    DisplayMetrics& operator=(DisplayMetrics&&) = default;

    Rect m_visibleRect;
    Size m_winSize;
    Size m_frameSize;
    float m_contentScaleFactor = 1.0f;
};

}  // namespace eng
