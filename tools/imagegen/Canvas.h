#pragma once

#include <cairo.h>

#include <functional>
#include <string>

namespace imagegen {

// Shared line style of every picture, in design points as seen on screen.
// A picture that is shown scaled divides by its scale so that all lines
// on screen come out the same width.
constexpr double kLineOnScreen = 2.8;

// A colour of straight (not premultiplied) channels, each 0..1.
struct Rgb {
    double r, g, b;
};

// A white-on-transparent drawing surface of a size in design points at a
// pixel density (1 for "sd", 2 for "hd"). All drawing is in points; cairo's
// transform maps them to pixels. Every helper paints pure white with some
// coverage, so the premultiplied pixels always have R = G = B = A, until
// `colourise` gives the finished picture its hue.
class Canvas {
public:
    Canvas(double widthPts, double heightPts, double pixelsPerPoint);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    double width() const { return width_; }
    double height() const { return height_; }
    double pixelsPerPoint() const { return scale_; }

    // Strokes the current path in white with round caps and joins.
    void stroke(double lineWidth, double alpha = 1.0);
    // Fills the current path in white; the preserving form keeps the path
    // for an outline stroke after it.
    void fill(double alpha = 1.0);
    void fillPreserve(double alpha = 1.0);

    // Adds a soft halo: draws `shape` into a scratch layer, blurs it with a
    // Gaussian-like kernel of the given radius (points) and adds it here.
    void glow(const std::function<void(Canvas&)>& shape, double radiusPts, double alpha);

    // Sets every pixel's coverage from its distance (points) to (cx, cy),
    // added to what is already there. Evaluated per pixel centre, so the
    // falloff has no gradient-stop banding.
    void radial(double cx, double cy, const std::function<double(double)>& alphaAt);
    // Sets coverage per pixel from its position in points, added.
    void field(const std::function<double(double, double)>& alphaAt);

    // Blurs the whole surface in place (three box passes per axis).
    void blur(double radiusPts);

    // Colours the finished white picture: every pixel keeps its coverage and
    // takes the colour `colourAt` gives for that coverage (0..1), so a light
    // can be deep in its faint parts and paler where it is hot. Call it
    // last: the other helpers expect white.
    void colourise(const std::function<Rgb(double)>& colourAt);

    bool writePng(const std::string& path) const;

private:
    double width_;
    double height_;
    double scale_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace imagegen
