#pragma once

namespace eng {

// Sine, cosine and powers computed from basic arithmetic alone (+ - * / and exact scaling),
// which IEEE makes identical on every target, where each C library's own sin and pow may
// differ in the last bit. Whatever a game's outcome rests on (timed positions that decide when
// things happen) uses these, so a game replays alike on the desktop and on the web. Accurate to
// a few units in the last place of a double.
class PortableMath {
public:
    PortableMath() = delete;

    static double sin(double x);
    static double cos(double x);
    // x^y for x >= 0 (0 for x = 0 and y > 0, 1 for y = 0); NaN for negative x.
    static double pow(double x, double y);
    static double exp(double x);
    // Natural logarithm, x > 0.
    static double log(double x);
};

}  // namespace eng
