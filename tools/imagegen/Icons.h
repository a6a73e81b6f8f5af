#pragma once

#include "Canvas.h"

namespace imagegen {

// A closed rounded-rectangle path from (x0, y0) to (x1, y1) with corner radius r.
void roundedRect(cairo_t* cr, double x0, double y0, double x1, double y1, double r);

// The button icons. The big ones are drawn in a 64-unit box so that the
// same shape serves the 64-point button icon and the 128-point background
// icon; `line` is the stroke width in box units.
namespace glyph {
void play(Canvas& c, double line);
void chess(Canvas& c, double line);
void settings(Canvas& c, double line);
void mobilePhone(Canvas& c, double line);
void book(Canvas& c, double line);
void arrowBack(Canvas& c, double line);
void share(Canvas& c, double line);
void multiply(Canvas& c, double line);
void circleOutline(Canvas& c, double line);
void headphones(Canvas& c, double line);
void picture(Canvas& c, double line);
void flag(Canvas& c, double line);
void zero(Canvas& c, double line);
void message(Canvas& c, double line);
void info(Canvas& c, double line);
void globe(Canvas& c, double line);
void listView(Canvas& c, double line);
// Clock face and five-point star in any box: centre and radius in points.
void clock(Canvas& c, double cx, double cy, double r, double line);
void star(Canvas& c, double cx, double cy, double outer, double inner);
}  // namespace glyph

// Small icons drawn at their own size.
void drawPointerArrow(Canvas& c);
void drawStar(Canvas& c);
void drawTime(Canvas& c);
void drawLock(Canvas& c);
void drawNewBadge(Canvas& c);

}  // namespace imagegen
