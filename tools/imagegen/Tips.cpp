#include "Tips.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Icons.h"
#include "StrokeFont.h"

namespace imagegen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLine = kLineOnScreen;
constexpr double kThin = 1.7;  // digits inside small keys
constexpr double kTextHeight = 18;

void circlePath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

// A keypad key: a ring with its digit; a lit key glows as if just tapped.
void key(Canvas& c, double cx, double cy, double r, const std::string& digit, bool lit) {
    if (lit) {
        c.glow(
            [&](Canvas& layer) {
                circlePath(layer.cr(), cx, cy, r);
                layer.stroke(kLine * 1.5);
            },
            3.0, 0.9);
        circlePath(c.cr(), cx, cy, r);
        c.fill(0.25);
    }
    circlePath(c.cr(), cx, cy, r);
    c.stroke(kThin);
    if (!digit.empty()) {
        StrokeFont::draw(c, digit, cx, cy, r * 0.95, kThin);
    }
}

// A glowing ring that marks a digit.
void ring(Canvas& c, double cx, double cy, double r) {
    c.glow(
        [&](Canvas& layer) {
            circlePath(layer.cr(), cx, cy, r);
            layer.stroke(kLine);
        },
        2.0, 0.8);
    circlePath(c.cr(), cx, cy, r);
    c.stroke(kThin);
}

// An enemy: a glowing ring carrying a question in two right-aligned lines.
void enemy(Canvas& c, double cx, double cy, double r, const std::string& top,
           const std::string& bottom) {
    c.glow(
        [&](Canvas& layer) {
            circlePath(layer.cr(), cx, cy, r);
            layer.stroke(kLine * 1.5);
        },
        2.5, 0.7);
    circlePath(c.cr(), cx, cy, r);
    c.stroke(kLine);
    const double h = r * 0.42;
    const double right = cx + std::max(StrokeFont::width(top, h), StrokeFont::width(bottom, h)) / 2;
    StrokeFont::draw(c, top, right - StrokeFont::width(top, h) / 2, cy - h * 0.75, h, kThin);
    StrokeFont::draw(c, bottom, right - StrokeFont::width(bottom, h) / 2, cy + h * 0.75, h, kThin);
}

void arrow(Canvas& c, double x0, double y0, double x1, double y1) {
    cairo_t* cr = c.cr();
    const double a = std::atan2(y1 - y0, x1 - x0);
    const double head = 7;
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_move_to(cr, x1 - head * std::cos(a - 0.6), y1 - head * std::sin(a - 0.6));
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x1 - head * std::cos(a + 0.6), y1 - head * std::sin(a + 0.6));
    c.stroke(kLine);
}

// Quadratic curve with an arrow head at its end.
void curvedArrow(Canvas& c, double x0, double y0, double qx, double qy, double x1, double y1) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + 2.0 / 3 * (qx - x0), y0 + 2.0 / 3 * (qy - y0), x1 + 2.0 / 3 * (qx - x1),
                   y1 + 2.0 / 3 * (qy - y1), x1, y1);
    c.stroke(kLine);
    const double a = std::atan2(y1 - qy, x1 - qx);
    const double head = 7;
    cairo_move_to(cr, x1 - head * std::cos(a - 0.6), y1 - head * std::sin(a - 0.6));
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x1 - head * std::cos(a + 0.6), y1 - head * std::sin(a + 0.6));
    c.stroke(kLine);
}

// A touch on a ring of radius r: ripples outside it, lower right.
void tap(Canvas& c, double x, double y, double r) {
    cairo_t* cr = c.cr();
    for (double d : {5.0, 10.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, r + d, kPi * 0.05, kPi * 0.45);
    }
    c.stroke(kThin, 0.8);
}

// A laser shot: a glowing curve.
void laser(Canvas& c, double x0, double y0, double qx, double qy, double x1, double y1) {
    auto path = [&](cairo_t* cr) {
        cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, x0 + 2.0 / 3 * (qx - x0), y0 + 2.0 / 3 * (qy - y0),
                       x1 + 2.0 / 3 * (qx - x1), y1 + 2.0 / 3 * (qy - y1), x1, y1);
    };
    c.glow(
        [&](Canvas& layer) {
            path(layer.cr());
            layer.stroke(4.0);
        },
        2.5, 0.8);
    path(c.cr());
    c.stroke(1.4);
}

// Working steps beside the question; the last step is the answer, framed.
void steps(Canvas& c, const std::string& top, const std::string& bottom,
           const std::vector<std::string>& rows) {
    enemy(c, 44, 80, 32, top, bottom);
    arrow(c, 82, 80, 100, 80);
    const double cx = 170;
    const double gap = rows.size() > 2 ? 44 : 48;
    const double first = 80 - gap * (static_cast<double>(rows.size()) - 1) / 2;
    for (size_t i = 0; i < rows.size(); ++i) {
        const double y = first + gap * static_cast<double>(i);
        StrokeFont::draw(c, rows[i], cx, y, kTextHeight, kLine);
        if (i + 1 == rows.size()) {
            const double w = StrokeFont::width(rows[i], kTextHeight) + 20;
            auto frame = [&](cairo_t* cr) {
                const double x0 = cx - w / 2, x1 = cx + w / 2, y0 = y - 16, y1 = y + 16;
                const double r = 8;
                cairo_new_sub_path(cr);
                cairo_arc(cr, x1 - r, y0 + r, r, -kPi / 2, 0);
                cairo_arc(cr, x1 - r, y1 - r, r, 0, kPi / 2);
                cairo_arc(cr, x0 + r, y1 - r, r, kPi / 2, kPi);
                cairo_arc(cr, x0 + r, y0 + r, r, kPi, kPi * 1.5);
                cairo_close_path(cr);
            };
            c.glow(
                [&](Canvas& layer) {
                    frame(layer.cr());
                    layer.stroke(kLine * 1.5);
                },
                3.0, 0.6);
            frame(c.cr());
            c.stroke(kThin);
        }
    }
}

// Tip 1: type the answer on the keypad, then touch the enemy.
void tipTypeThenTouch(Canvas& c) {
    const char* digits[3][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const bool five = row == 1 && col == 1;
            key(c, 48 + col * 26, 76 + row * 26, 10.5, digits[row][col], five);
        }
    }
    key(c, 16, 128, 10.5, "0", false);
    StrokeFont::draw(c, "5", 74, 34, 24, kLine);
    enemy(c, 200, 62, 32, "2", "+3");
    curvedArrow(c, 118, 96, 150, 118, 178, 100);
    tap(c, 200, 62, 32);
}

// Tip 2: quick answers in a row raise the combo: more lasers, more points.
void tipCombo(Canvas& c) {
    const char* points[3] = {"100", "200", "300"};
    for (int i = 0; i < 3; ++i) {
        const double ex = 44 + i * 84;
        enemy(c, ex, 68, 22, "", "");
        StrokeFont::draw(c, points[i], ex, 24, 14, kThin);
        for (int j = 0; j <= i; ++j) {
            const double spread = j - i / 2.0;
            laser(c, ex + spread * 6, 152, ex + spread * 22, 124, ex + spread * 5, 91);
        }
        if (i < 2) {
            arrow(c, ex + 30, 68, ex + 54, 68);
        }
    }
}

// Tip 3: an enemy that reaches the keypad takes five seconds off the timer.
void tipEnemyReachesKeypad(Canvas& c) {
    for (int i = 0; i < 5; ++i) {
        key(c, 48 + i * 40, 136, 12, std::string(1, static_cast<char>('1' + i)), false);
    }
    cairo_t* cr = c.cr();
    for (double x : {120.0, 128.0, 136.0}) {
        cairo_move_to(cr, x, 44 + (x == 128.0 ? -6 : 0));
        cairo_line_to(cr, x, 62);
    }
    c.stroke(kThin, 0.7);
    enemy(c, 128, 92, 20, "", "");
    for (double a : {-0.5, -0.25, 0.0, 0.25, 0.5}) {
        const double ang = kPi / 2 + a;
        cairo_move_to(cr, 128 + 14 * std::cos(ang) * 1.6, 118 + 3 * std::sin(ang));
        cairo_line_to(cr, 128 + 22 * std::cos(ang) * 1.6, 118 + 6 * std::sin(ang));
    }
    c.stroke(kThin);
    curvedArrow(c, 150, 96, 170, 70, 180, 50);
    glyph::clock(c, 200, 36, 16, kLine);
    StrokeFont::draw(c, "-5", 238, 36, 20, kLine);
}

// Tip 6: count up from the smaller number to the larger one.
void tipCountUp(Canvas& c) {
    StrokeFont::draw(c, "42-7", 40, 20, 14, kThin);
    cairo_t* cr = c.cr();
    const double y = 104;
    cairo_move_to(cr, 16, y);
    cairo_line_to(cr, 244, y);
    c.stroke(kLine);
    const double xs[3] = {44, 84, 222};
    const char* labels[3] = {"7", "10", "42"};
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, xs[i], y - 6);
        cairo_line_to(cr, xs[i], y + 6);
        c.stroke(kLine);
        StrokeFont::draw(c, labels[i], xs[i], y + 20, 13, kThin);
    }
    curvedArrow(c, xs[0] + 2, y - 10, (xs[0] + xs[1]) / 2, y - 40, xs[1] - 2, y - 10);
    curvedArrow(c, xs[1] + 2, y - 10, (xs[1] + xs[2]) / 2, y - 92, xs[2] - 2, y - 10);
    StrokeFont::draw(c, "+3", (xs[0] + xs[1]) / 2, y - 42, 13, kThin);
    StrokeFont::draw(c, "+32", (xs[1] + xs[2]) / 2, y - 64, 13, kThin);
    StrokeFont::draw(c, "3+32=35", 128, 148, 15, kLine);
}

}  // namespace

void drawTip(Canvas& c, int number) {
    switch (number) {
        case 1:
            tipTypeThenTouch(c);
            break;
        case 2:
            tipCombo(c);
            break;
        case 3:
            tipEnemyReachesKeypad(c);
            break;
        case 4:  // two-digit addition: tens and ones apart
            steps(c, "23", "+45", {"20+40=60", "3+5=8", "60+8=68"});
            break;
        case 5:  // subtraction with a borrow: take ten, give back the rest
            steps(c, "42", "-7", {"42-10=32", "32+3=35"});
            break;
        case 6:
            tipCountUp(c);
            break;
        case 7:  // subtraction with a borrow: down to the round ten first
            steps(c, "42", "-7", {"42-2=40", "40-5=35"});
            break;
        case 8:  // two-digit subtraction: tens and ones apart
            steps(c, "58", "-23", {"50-20=30", "8-3=5", "30+5=35"});
            break;
        case 9:  // two-digit times one digit: tens and ones apart
            steps(c, "23", "x3", {"20x3=60", "3x3=9", "60+9=69"});
            break;
        case 10:  // times eleven: the digit sum goes in the middle
            steps(c, "35", "x11", {"3+5=8", "3 8 5", "385"});
            ring(c, 170, 80, 14);  // the digit sum, between the two digits
            break;
        case 11:  // a number ending in 5, squared
            steps(c, "35", "x35", {"3x4=12", "5x5=25", "1225"});
            break;
        case 12:  // same tens, ones adding up to ten
            steps(c, "43", "x47", {"4x5=20", "3x7=21", "2021"});
            break;
        default:
            break;
    }
}

}  // namespace imagegen
