#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/render/Viewport.h"

namespace eng {

// The show-all mapping between the window's pixels and the design points: the whole design area is
// scaled uniformly to fit the frame and centred; what is left over are bars. Pure arithmetic, so
// any front (desktop, headless, web) and the tests use it without a window. The game gives the
// design size; the frame starts at the design size (scale 1).
class GLView {
public:
    GLView() = default;
    explicit GLView(const Size& designSize);

    // The drawable size in pixels.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return m_frameSize; }
    const Size& getDesignSize() const { return m_designSize; }

    // Pixels per design point.
    float getScale() const { return m_scale; }
    // Where the design area lands, in GL pixels (origin at the lower left).
    Viewport getViewport() const;
    // The part of the design area that shows: all of it under show-all.
    Rect getVisibleRect() const { return Rect(Vec2(), m_designSize); }

    // A window pixel (origin at the top left, y down) to design points (y up). Pixels in the bars
    // land outside 0..width x 0..height.
    Vec2 convertToDesign(const Vec2& windowPixel) const;
    // And back, to the window pixel of a design point.
    Vec2 convertToWindow(const Vec2& designPoint) const;
    // A point in the window's own units (what mouse and touch events give, origin at the top
    // left) to design points, for a window of `windowUnits` size. On a high-density display the
    // drawable has more pixels than the window has units.
    Vec2 convertWindowUnitsToDesign(const Vec2& point, const Size& windowUnits) const;

    // A portrait window of the design's aspect, 90 % of the display's height.
    static Size defaultWindowSize(const Size& designSize, float displayHeight);

private:
    void update();

    Size m_designSize;  // empty until the game gives it: scale 1, no offset
    Size m_frameSize;
    float m_scale = 1.0f;
    float m_offsetX = 0.0f;  // lower-left corner of the design area, in pixels
    float m_offsetY = 0.0f;
};

}  // namespace eng
