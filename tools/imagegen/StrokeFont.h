#pragma once

#include <string>

#include "Canvas.h"

namespace imagegen {

// A tiny single-stroke font for the digits, the four arithmetic signs, "=",
// "?" and the letters of the "NEW" badge. Characters: 0-9 + - x (times)
// / (divided by) = ? N E W and space.
class StrokeFont {
public:
    // Width in points of `text` drawn at cap height `height`.
    static double width(const std::string& text, double height);
    // Strokes `text` centred on (cx, cy) at cap height `height`.
    static void draw(Canvas& c, const std::string& text, double cx, double cy, double height,
                     double lineWidth, double alpha = 1.0);

private:
    static double glyphWidth(char ch);
    static void glyphPath(cairo_t* cr, char ch);
};

}  // namespace imagegen
