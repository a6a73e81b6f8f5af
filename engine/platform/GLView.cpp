/*
 * Fits the design area into the frame and converts points both ways. The constructor and
 * setFrameSize() both end in update(), which derives the scale and offsets that the viewport and
 * the conversions read, so no conversion sees a new frame size with an old scale.
 */
#include "engine/platform/GLView.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kDefaultWindowShareOfDisplay = 0.9f;
}

GLView::GLView(const Size& designSize) : m_designSize(designSize), m_frameSize(designSize) {
    update();
}

void GLView::setFrameSize(const Size& pixels) {
    m_frameSize = pixels;
    update();
}

void GLView::update() {
    if (m_designSize.width <= 0.0f || m_designSize.height <= 0.0f || m_frameSize.width <= 0.0f ||
        m_frameSize.height <= 0.0f) {
        // A minimised window may report nothing: keep a usable scale.
        m_scale = 1.0f;
        m_offsetX = m_offsetY = 0.0f;
        return;
    }
    // The smaller ratio fits both sides: a 320x480 design in a 960x960 frame gives min(3, 2) = 2,
    // so 640x960 pixels with bars of 160 left and right.
    m_scale =
        std::min(m_frameSize.width / m_designSize.width, m_frameSize.height / m_designSize.height);
    m_offsetX = (m_frameSize.width - m_designSize.width * m_scale) * 0.5f;
    m_offsetY = (m_frameSize.height - m_designSize.height * m_scale) * 0.5f;
}

Viewport GLView::getViewport() const {
    Viewport v;
    v.x = static_cast<int>(std::lround(m_offsetX));
    v.y = static_cast<int>(std::lround(m_offsetY));
    v.width = static_cast<int>(std::lround(m_designSize.width * m_scale));
    v.height = static_cast<int>(std::lround(m_designSize.height * m_scale));
    return v;
}

Vec2 GLView::convertToDesign(const Vec2& windowPixel) const {
    // Window y runs down from the top, so it is flipped before the lower-left offset comes off.
    const float glY = m_frameSize.height - windowPixel.y;
    return {(windowPixel.x - m_offsetX) / m_scale, (glY - m_offsetY) / m_scale};
}

Vec2 GLView::convertToWindow(const Vec2& designPoint) const {
    const float glY = designPoint.y * m_scale + m_offsetY;
    return {designPoint.x * m_scale + m_offsetX, m_frameSize.height - glY};
}

Vec2 GLView::convertWindowUnitsToDesign(const Vec2& point, const Size& windowUnits) const {
    // An empty window size falls back to a factor of 1, avoiding a division by zero.
    const float sx = windowUnits.width > 0.0f ? m_frameSize.width / windowUnits.width : 1.0f;
    const float sy = windowUnits.height > 0.0f ? m_frameSize.height / windowUnits.height : 1.0f;
    return convertToDesign(Vec2(point.x * sx, point.y * sy));
}

Size GLView::defaultWindowSize(const Size& designSize, float displayHeight) {
    const float height = std::round(displayHeight * kDefaultWindowShareOfDisplay);
    // A 640x960 design on a display 1000 high gives height 900 and width 600.
    const float width = std::round(height * designSize.width / designSize.height);
    return {width, height};
}

}  // namespace eng
