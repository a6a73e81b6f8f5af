/*
 * Draws short texts as centre lines of a pen instead of filled letter shapes. Each glyph is a path
 * in a box one unit high; draw measures the text to find its left edge, places the glyphs side by
 * side by transforming that box, and strokes them all at once. The advance widths and the paths
 * are kept in separate switches, so a new character needs both to agree.
 */
#include "StrokeFont.h"

#include <cmath>

namespace imagegen {

namespace {

constexpr double kDigitWidth = 0.6;  // of the cap height
constexpr double kSpacing = 0.28;    // gap between glyphs, of the cap height
constexpr double kPi = 3.14159265358979323846;

// Elliptical arc in glyph units; angles grow clockwise on screen (y down).
void ellipseArc(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1) {
    // Scaling a unit circle gives the ellipse. The restore comes before any stroking, so the
    // uneven scale bends the path but not the pen. If there is a current point, cairo_arc first
    // draws a line from it to the arc's start.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, a0, a1);
    cairo_restore(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Drops the current point, so no line runs from the previous stroke to the ellipse.
    cairo_new_sub_path(cr);
    ellipseArc(cr, cx, cy, rx, ry, 0, 2 * kPi);
    cairo_close_path(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

// A zero-length segment, which cairo shows as a round dot only when the line cap is round.
void dot(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y);
}

}  // namespace

// Advance in units of the cap height. Characters without a case here, even those glyphPath can't
// draw, take the digit width.
double StrokeFont::glyphWidth(char ch) {
    switch (ch) {
        case 'W':
            return 0.85;
        case ' ':
            return 0.35;
        case '1':
            return 0.45;
        default:
            return kDigitWidth;
    }
}

void StrokeFont::glyphPath(cairo_t* cr, char ch) {
    // Glyph box: x 0..width, y 0 (top) .. 1 (baseline).
    const double w = kDigitWidth;
    const double h2 = w / 2;
    // Without this, a glyph that opens with an arc, such as 2, 3 or ?, would be joined by a line
    // to the glyph before it.
    cairo_new_sub_path(cr);
    switch (ch) {
        case '0':
            ellipse(cr, h2, 0.5, h2, 0.5);
            break;
        case '1':
            line(cr, 0.05, 0.22, 0.3, 0.0);
            cairo_line_to(cr, 0.3, 1.0);
            break;
        case '2':
            // Runs from the left over the top (1.5 pi) to the lower right; the next line continues
            // from there to the foot.
            ellipseArc(cr, h2, 0.28, h2, 0.28, kPi * 1.05, kPi * 2.15);
            cairo_line_to(cr, 0.0, 1.0);
            cairo_line_to(cr, w, 1.0);
            break;
        case '3':
            // Ends at 2.5 pi, the bottom of the upper bowl at y 0.5; the lower bowl starts at its
            // own top, y 0.48, so the two meet at the waist.
            ellipseArc(cr, h2, 0.25, h2 * 0.9, 0.25, kPi * 1.1, kPi * 2.5);
            cairo_new_sub_path(cr);
            ellipseArc(cr, h2, 0.74, h2, 0.26, -kPi * 0.5, kPi * 0.9);
            break;
        case '4':
            line(cr, w * 0.78, 1.0, w * 0.78, 0.0);
            cairo_line_to(cr, 0.0, 0.68);
            cairo_line_to(cr, w, 0.68);
            break;
        case '5':
            line(cr, w * 0.92, 0.0, w * 0.12, 0.0);
            cairo_line_to(cr, w * 0.06, 0.46);
            // Deliberately no new sub-path: the arc starts near (0.05, 0.48), and cairo joins it
            // to the stem's end at (0.036, 0.46).
            ellipseArc(cr, w * 0.48, 0.68, w * 0.52, 0.32, -kPi * 0.78, kPi * 0.8);
            break;
        case '6':
            ellipse(cr, h2, 0.69, h2, 0.31);
            cairo_new_sub_path(cr);
            // The tail starts at the bowl's leftmost point and leaves straight up, so it flows
            // into the curve; the 9 does the same downwards from its rightmost point.
            cairo_move_to(cr, 0.0, 0.69);
            cairo_curve_to(cr, 0.0, 0.25, w * 0.3, 0.0, w * 0.9, 0.04);
            break;
        case '7':
            line(cr, 0.0, 0.0, w, 0.0);
            cairo_line_to(cr, w * 0.32, 1.0);
            break;
        case '8':
            ellipse(cr, h2, 0.25, h2 * 0.86, 0.25);
            ellipse(cr, h2, 0.75, h2, 0.25);
            break;
        case '9':
            ellipse(cr, h2, 0.31, h2, 0.31);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, w, 0.31);
            cairo_curve_to(cr, w, 0.75, w * 0.7, 1.0, w * 0.1, 0.96);
            break;
        case '+':
            line(cr, 0.04, 0.55, w - 0.04, 0.55);
            line(cr, h2, 0.29, h2, 0.81);
            break;
        case '-':
            line(cr, 0.06, 0.55, w - 0.06, 0.55);
            break;
        case 'x':
            line(cr, 0.08, 0.33, w - 0.08, 0.77);
            line(cr, w - 0.08, 0.33, 0.08, 0.77);
            break;
        case '/':
            line(cr, 0.04, 0.55, w - 0.04, 0.55);
            dot(cr, h2, 0.3);
            dot(cr, h2, 0.8);
            break;
        case '=':
            line(cr, 0.06, 0.4, w - 0.06, 0.4);
            line(cr, 0.06, 0.7, w - 0.06, 0.7);
            break;
        case '?':
            ellipseArc(cr, h2, 0.25, h2, 0.25, kPi, kPi * 2.4);
            cairo_curve_to(cr, h2, 0.5, h2, 0.55, h2, 0.68);
            dot(cr, h2, 0.96);
            break;
        case 'N':
            line(cr, 0.0, 1.0, 0.0, 0.0);
            cairo_line_to(cr, w, 1.0);
            cairo_line_to(cr, w, 0.0);
            break;
        case 'E':
            line(cr, w, 0.0, 0.0, 0.0);
            cairo_line_to(cr, 0.0, 1.0);
            cairo_line_to(cr, w, 1.0);
            line(cr, 0.0, 0.5, w * 0.8, 0.5);
            break;
        case 'W':
            line(cr, 0.0, 0.0, 0.2, 1.0);
            cairo_line_to(cr, 0.425, 0.3);
            cairo_line_to(cr, 0.65, 1.0);
            cairo_line_to(cr, 0.85, 0.0);
            break;
        // Space ends up here too: no path is added, but draw still moves on by its width.
        default:
            break;
    }
}

// Gaps count only between glyphs: "10" is 0.45 + 0.28 + 0.6 = 1.33 units, or 23.94 points at
// height 18. Empty text gives 0. The pen's thickness is not included.
double StrokeFont::width(const std::string& text, double height) {
    double units = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        units += glyphWidth(text[i]) + (i + 1 < text.size() ? kSpacing : 0.0);
    }
    return units * height;
}

void StrokeFont::draw(Canvas& c, const std::string& text, double cx, double cy, double height,
                      double lineWidth, double alpha) {
    cairo_t* cr = c.cr();
    double x = cx - width(text, height) / 2;
    const double top = cy - height / 2;
    // Discards any path left on the canvas, which the stroke below would otherwise draw as well.
    cairo_new_path(cr);
    for (char ch : text) {
        cairo_save(cr);
        cairo_translate(cr, x, top);
        // One glyph unit becomes one cap height. Saving and restoring around each glyph keeps the
        // transforms from piling up.
        cairo_scale(cr, height, height);
        glyphPath(cr, ch);
        cairo_restore(cr);
        x += (glyphWidth(ch) + kSpacing) * height;
    }
    // With the scale undone, lineWidth counts in the caller's units whatever the text height. A
    // single stroke also keeps crossing lines from showing darker when alpha is below 1.
    c.stroke(lineWidth, alpha);
}

}  // namespace imagegen
