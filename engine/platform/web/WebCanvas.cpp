/*
 * Opens a WebGL 1 context on the page's canvas, keeps its drawing buffer at the canvas's size in
 * device pixels and turns page positions into design points. open() has to succeed first, since it
 * builds the view for the design size; refreshSize() then updates the pixel ratio and the view's
 * frame size. cssToDesign() relies on both, so its results follow the last refresh.
 */
#include "engine/platform/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace eng {

WebCanvas::WebCanvas(std::string selector) : m_selector(std::move(selector)) {}

WebCanvas::~WebCanvas() {
    if (m_context > 0) {
        emscripten_webgl_destroy_context(m_context);
    }
}

bool WebCanvas::open(const Size& designSize) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // The game draws its own opaque background and needs neither depth nor stencil; without
    // multisampling the buffer costs a phone a quarter of the memory.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(m_selector.c_str(), &attributes);
    if (context <= 0) {
        log("web: this browser gives no WebGL context (%d)", static_cast<int>(context));
        return false;
    }
    // Stored before the next check, so that the destructor also destroys a context that could not
    // be made current.
    m_context = static_cast<int>(context);
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        log("web: the WebGL context cannot be made current");
        return false;
    }
    m_view = GLView(designSize);
    refreshSize();
    return true;
}

bool WebCanvas::refreshSize() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    if (emscripten_get_element_css_size(m_selector.c_str(), &cssWidth, &cssHeight) !=
        EMSCRIPTEN_RESULT_SUCCESS) {
        return false;
    }
    const double ratio = emscripten_get_device_pixel_ratio();
    m_pixelRatio = ratio > 0.0 ? ratio : 1.0;
    // Rounded to whole pixels and kept at 1 or more, even for a canvas without a CSS size: 411.4
    // CSS pixels at a ratio of 2.625 are 1079.9, so 1080.
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * m_pixelRatio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * m_pixelRatio)));
    const Size& now = m_view.getFrameSize();
    // Setting a canvas's size clears it, even to the same values, so an unchanged size stops here.
    if (static_cast<int>(now.width) == width && static_cast<int>(now.height) == height) {
        return false;
    }
    emscripten_set_canvas_element_size(m_selector.c_str(), width, height);
    m_view.setFrameSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

Vec2 WebCanvas::cssToDesign(double cssX, double cssY) const {
    return m_view.convertToDesign(
        Vec2(static_cast<float>(cssX * m_pixelRatio), static_cast<float>(cssY * m_pixelRatio)));
}

}  // namespace eng
