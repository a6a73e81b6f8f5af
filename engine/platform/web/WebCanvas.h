#pragma once

#include <string>

#include "engine/core/Size.h"
#include "engine/platform/GLView.h"

namespace eng {

// The page's canvas with its WebGL 1 context and its show-all view. The drawing buffer follows
// the canvas's CSS size times the device pixel ratio, so the game is drawn sharp on a phone's
// dense screen; the page's style decides the CSS size (the whole window).
class WebCanvas {
public:
    // `selector` is the canvas's CSS selector, for instance "#canvas".
    explicit WebCanvas(std::string selector);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Creates the context and makes it current; false (one log line) when the browser gives no
    // WebGL. The design size comes from the game.
    bool open(const Size& designSize);

    // Matches the drawing buffer to the CSS size now; true when the size changed. Called before
    // every drawn frame: a rotation or a resized window takes effect on the next frame.
    bool refreshSize();

    const GLView& getGLView() const { return m_view; }
    const std::string& getSelector() const { return m_selector; }
    // Drawing-buffer pixels per CSS pixel: events come in CSS pixels.
    double getPixelRatio() const { return m_pixelRatio; }
    // A point in CSS pixels of the canvas (origin at its top left) to design points.
    Vec2 cssToDesign(double cssX, double cssY) const;

private:
    std::string m_selector;
    int m_context = 0;  // the html5 API's context handle; 0: none
    GLView m_view;
    double m_pixelRatio = 1.0;
};

}  // namespace eng
