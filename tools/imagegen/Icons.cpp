/*
 * Draws the icons as cairo paths in points, with y growing downwards. Most functions in `glyph`
 * gather several subpaths and stroke them together at the caller's line width, on a layout centred
 * near (32, 32); clock and star take their position instead. The draw functions after them compose
 * whole pictures with their own coordinates and widths. Filling or stroking through Canvas
 * consumes the path, so shapes that need both use fillPreserve first, and parts with another width
 * follow in a stroke of their own.
 */
#include "Icons.h"

#include <cmath>

#include "StrokeFont.h"

namespace imagegen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Without the new subpath, cairo_arc would draw a line from the current point to the start of the
// circle.
void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void segment(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

}  // namespace

// Goes clockwise from the top right corner; cairo_arc joins each corner to the previous one with a
// straight line, which forms the sides. `r` must not exceed half the shorter side, or the corners
// overlap.
void roundedRect(cairo_t* cr, double x0, double y0, double x1, double y1, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - r, y0 + r, r, -kPi / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, kPi / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, kPi / 2, kPi);
    cairo_arc(cr, x0 + r, y0 + r, r, kPi, kPi * 1.5);
    cairo_close_path(cr);
}

namespace glyph {

// The corners average to (32, 32), so the triangle looks centred although its box lies to the
// right.
void play(Canvas& c, double line) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 23, 15);
    cairo_line_to(cr, 50, 32);
    cairo_line_to(cr, 23, 49);
    cairo_close_path(cr);
    c.stroke(line);
}

void chess(Canvas& c, double line) {
    // A pawn: head, collar, flared body and base.
    cairo_t* cr = c.cr();
    circle(cr, 32, 17, 7);
    segment(cr, 24, 28, 40, 28);
    // The two sides of the body stay open; they start on the collar and end on the top edge of the
    // base at y = 49.
    cairo_move_to(cr, 28, 28);
    cairo_curve_to(cr, 28, 37, 25, 43, 21, 49);
    cairo_move_to(cr, 36, 28);
    cairo_curve_to(cr, 36, 37, 39, 43, 43, 49);
    roundedRect(cr, 16, 49, 48, 55, 2);
    c.stroke(line);
}

void settings(Canvas& c, double line) {
    cairo_t* cr = c.cr();
    const int teeth = 8;
    const double rOut = 22;
    const double rRoot = 16.5;
    const double deg = kPi / 180;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth; ++i) {
        // Teeth are 45 degrees apart, and the first points straight up.
        const double a = i * 2 * kPi / teeth - kPi / 2;
        auto at = [&](double r, double da) {
            cairo_line_to(cr, 32 + r * std::cos(a + da * deg), 32 + r * std::sin(a + da * deg));
        };
        // Each tooth rises from the root circle at -14 degrees to a tip between -8 and 8, and is
        // back at the root at 14.
        at(rRoot, -14);
        at(rOut, -8);
        at(rOut, 8);
        at(rRoot, 14);
        // Follows the root circle to 31 degrees, which is where the next tooth begins (45 - 14).
        cairo_arc(cr, 32, 32, rRoot, a + 14 * deg, a + (45 - 14) * deg);
    }
    cairo_close_path(cr);
    circle(cr, 32, 32, 7);
    c.stroke(line);
}

void mobilePhone(Canvas& c, double line) {
    cairo_t* cr = c.cr();
    roundedRect(cr, 20, 9, 44, 55, 5);
    segment(cr, 29, 15, 35, 15);
    // A zero-length line with round caps comes out as a dot as wide as the line; info and listView
    // use the same trick.
    cairo_move_to(cr, 32, 48.5);
    cairo_line_to(cr, 32, 48.5);
    c.stroke(line);
}

void book(Canvas& c, double line) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 32, 19);
    cairo_curve_to(cr, 25, 14, 17, 14, 10, 17);
    cairo_line_to(cr, 10, 48);
    cairo_curve_to(cr, 17, 45, 25, 45, 32, 50);
    cairo_curve_to(cr, 39, 45, 47, 45, 54, 48);
    cairo_line_to(cr, 54, 17);
    cairo_curve_to(cr, 47, 14, 39, 14, 32, 19);
    // The outline is back at the top of the spine here, so this last line draws the spine itself.
    cairo_line_to(cr, 32, 50);
    c.stroke(line);
}

void arrowBack(Canvas& c, double line) {
    cairo_t* cr = c.cr();
    segment(cr, 48, 32, 16, 32);
    cairo_move_to(cr, 29, 19);
    cairo_line_to(cr, 16, 32);
    cairo_line_to(cr, 29, 45);
    c.stroke(line);
}

void share(Canvas& c, double line) {
    cairo_t* cr = c.cr();
    const double r = 5.5;
    const double nodes[3][2] = {{44, 17}, {20, 32}, {44, 47}};
    for (const auto& n : nodes) {
        circle(cr, n[0], n[1], r);
    }
    for (int i : {0, 2}) {
        const double dx = nodes[i][0] - nodes[1][0];
        const double dy = nodes[i][1] - nodes[1][1];
        const double len = std::hypot(dx, dy);
        // Measured from the node's centre. The ring's outer edge is at r + 0.5 line and the round
        // cap reaches back to r + 0.4 line, so the link meets the ring without entering its hole.
        const double gap = r + line * 0.9;
        segment(cr, nodes[1][0] + dx / len * gap, nodes[1][1] + dy / len * gap,
                nodes[i][0] - dx / len * gap, nodes[i][1] - dy / len * gap);
    }
    c.stroke(line);
}

void multiply(Canvas& c, double line) {
    cairo_t* cr = c.cr();
    segment(cr, 19, 19, 45, 45);
    segment(cr, 45, 19, 19, 45);
    c.stroke(line);
}

void circleOutline(Canvas& c, double line) {
    circle(c.cr(), 32, 32, 18);
    c.stroke(line);
}

void headphones(Canvas& c, double line) {
    cairo_t* cr = c.cr();
    cairo_new_sub_path(cr);
    // With y downwards, the angles from pi to 2 pi are the upper half. The band ends at x = 13 and
    // 51, inside the two ear cups.
    cairo_arc(cr, 32, 35, 19, kPi, 2 * kPi);
    roundedRect(cr, 10, 34, 19, 51, 3);
    roundedRect(cr, 45, 34, 54, 51, 3);
    c.stroke(line);
}

void picture(Canvas& c, double line) {
    cairo_t* cr = c.cr();
    roundedRect(cr, 11, 15, 53, 49, 3);
    cairo_move_to(cr, 15, 44);
    cairo_line_to(cr, 26, 30);
    cairo_line_to(cr, 34, 39);
    cairo_line_to(cr, 40, 33);
    cairo_line_to(cr, 49, 44);
    circle(cr, 42, 24, 3.5);
    c.stroke(line);
}

void flag(Canvas& c, double line) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 18, 14);
    cairo_curve_to(cr, 26, 9, 34, 19, 47, 14);
    cairo_line_to(cr, 47, 35);
    cairo_curve_to(cr, 34, 40, 26, 30, 18, 35);
    cairo_close_path(cr);
    c.fillPreserve();
    c.stroke(line);
    // The pole runs along the cloth's left edge and on down below it.
    segment(cr, 18, 13, 18, 54);
    c.stroke(line);
}

void zero(Canvas& c, double line) {
    StrokeFont::draw(c, "0", 32, 32, 36, line);
}

void message(Canvas& c, double line) {
    cairo_t* cr = c.cr();
    const double x0 = 11, y0 = 14, x1 = 53, y1 = 43, r = 6;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x0 + r, y0 + r, r, kPi, kPi * 1.5);
    cairo_arc(cr, x1 - r, y0 + r, r, -kPi / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, kPi / 2);
    // The bottom edge runs from right to left and is interrupted by the tail, whose tip is at (20,
    // 53).
    cairo_line_to(cr, 31, y1);
    cairo_line_to(cr, 20, 53);
    cairo_line_to(cr, 22, y1);
    cairo_arc(cr, x0 + r, y1 - r, r, kPi / 2, kPi);
    cairo_close_path(cr);
    c.stroke(line);
}

void info(Canvas& c, double line) {
    cairo_t* cr = c.cr();
    circle(cr, 32, 32, 21);
    cairo_move_to(cr, 32, 22);
    cairo_line_to(cr, 32, 22);
    segment(cr, 32, 30, 32, 43);
    c.stroke(line);
}

void globe(Canvas& c, double line) {
    cairo_t* cr = c.cr();
    const double r = 21;
    circle(cr, 32, 32, r);
    cairo_save(cr);
    cairo_translate(cr, 32, 32);
    // Squeezes the circle into an ellipse with a half width of 9 for the meridian. The scale is
    // undone before the stroke, because it would also squeeze the line width.
    cairo_scale(cr, 9.0 / r, 1.0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_restore(cr);
    segment(cr, 32 - r, 32, 32 + r, 32);
    // Half the chord 11 points above or below the centre: sqrt(441 - 121) is about 17.9, so both
    // parallels end on the rim.
    const double half = std::sqrt(r * r - 11.0 * 11.0);
    segment(cr, 32 - half, 21, 32 + half, 21);
    segment(cr, 32 - half, 43, 32 + half, 43);
    c.stroke(line);
}

void listView(Canvas& c, double line) {
    cairo_t* cr = c.cr();
    for (double y : {20.0, 32.0, 44.0}) {
        cairo_move_to(cr, 17, y);
        cairo_line_to(cr, 17, y);
        segment(cr, 26, y, 48, y);
    }
    c.stroke(line);
}

void clock(Canvas& c, double cx, double cy, double r, double line) {
    cairo_t* cr = c.cr();
    circle(cr, cx, cy, r);
    // One path makes both hands, bending at the centre. For r = 11 the long hand reaches 6.6 up
    // and the short one 4.95 right and 2.2 down.
    cairo_move_to(cr, cx, cy - r * 0.6);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.45, cy + r * 0.2);
    c.stroke(line);
}

// Only builds the path; the caller fills or strokes it. Ten corners 36 degrees apart alternate
// between `outer` and `inner`, starting with a tip at the top.
void star(Canvas& c, double cx, double cy, double outer, double inner) {
    cairo_t* cr = c.cr();
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

}  // namespace glyph

void drawPointerArrow(Canvas& c) {
    // Points up: the unrotated pointer hangs below the circle it points at.
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 16, 4);
    cairo_line_to(cr, 27, 16);
    cairo_line_to(cr, 5, 16);
    cairo_close_path(cr);
    c.fillPreserve();
    c.stroke(kLineOnScreen);
    // Starts inside the filled head, whose base is at y = 16, so no gap shows between them.
    segment(cr, 16, 15, 16, 28);
    c.stroke(4.0);
}

void drawStar(Canvas& c) {
    glyph::star(c, 14, 15, 12, 5.2);
    c.fillPreserve();
    // The outline adds 1 point all round and rounds off the tips.
    c.stroke(2.0);
}

void drawTime(Canvas& c) {
    glyph::clock(c, 14, 14, 11, kLineOnScreen);
}

void drawLock(Canvas& c) {
    cairo_t* cr = c.cr();
    // Thicker by 1 / 0.9, about 3.1, so that the line measures 2.8 when the picture is shown at
    // 0.9.
    const double line = kLineOnScreen / 0.9;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 14, 11, 6, kPi, 2 * kPi);
    // The legs continue from the ends of the arc down to y = 14, one point below the top of the
    // body, which is filled over them.
    cairo_move_to(cr, 8, 11);
    cairo_line_to(cr, 8, 14);
    cairo_move_to(cr, 20, 11);
    cairo_line_to(cr, 20, 14);
    c.stroke(line);
    roundedRect(cr, 5, 13, 23, 26, 2.5);
    c.fill();
    // Keyhole punched out of the body.
    cairo_save(cr);
    // CLEAR erases whatever the stroke covers, whatever the source colour. The restore brings the
    // normal operator back for later drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 14, 18);
    cairo_line_to(cr, 14, 21);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A solid tag with the letters cut out of it: at sd (shown at 0.9, some 26
// by 15 pixels) cut-out letters as tall as the tag allows stay legible where
// thin white strokes inside an outline blur together. The tag keeps a margin
// of 1.5 points inside the image, so filtering never meets the border.
void drawNewBadge(Canvas& c) {
    cairo_t* cr = c.cr();
    roundedRect(cr, 1.5, 2, c.width() - 1.5, c.height() - 2, 4.5);
    c.fill();
    cairo_save(cr);
    // DEST_OUT takes away coverage in proportion to the alpha painted, so opaque strokes cut right
    // through and soft edges cut partly. All four channels shrink alike, which keeps the pixels
    // white.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    StrokeFont::draw(c, "NEW", c.width() / 2, c.height() / 2, 9, 1.7);
    cairo_restore(cr);
}

}  // namespace imagegen
