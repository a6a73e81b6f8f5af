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

// The tip text's first line runs under the picture's lowest strip on the game-over screen, so
// every drawing stays above it; kMiddle is the centre line of the space left.
constexpr double kClearBottom = 30;
constexpr double kMiddle = (160 - kClearBottom) / 2;

// The centre x of characters [first, first + count) of `text` drawn centred on cx.
double partCentre(const std::string& text, size_t first, size_t count, double cx, double height) {
    const double left = cx - StrokeFont::width(text, height) / 2;
    return left + StrokeFont::width(text.substr(0, first + count), height) -
           StrokeFont::width(text.substr(first, count), height) / 2;
}

void roundedFrame(cairo_t* cr, double cx, double cy, double w, double h) {
    constexpr double kCorner = 8;
    roundedRect(cr, cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, kCorner);
}

// The answer in a glowing frame.
void answer(Canvas& c, const std::string& text, double cx, double cy) {
    const double w = StrokeFont::width(text, kTextHeight) + 20;
    StrokeFont::draw(c, text, cx, cy, kTextHeight, kLine);
    c.glow(
        [&](Canvas& layer) {
            roundedFrame(layer.cr(), cx, cy, w, 32);
            layer.stroke(kLine * 1.5);
        },
        3.0, 0.6);
    roundedFrame(c.cr(), cx, cy, w, 32);
    c.stroke(kThin);
}

// A thin glowing frame around the part of a step row that the tip is about.
void highlight(Canvas& c, double cx, double cy, double w, double h) {
    c.glow(
        [&](Canvas& layer) {
            roundedFrame(layer.cr(), cx, cy, w, h);
            layer.stroke(kLine);
        },
        2.0, 0.8);
    roundedFrame(c.cr(), cx, cy, w, h);
    c.stroke(kThin);
}

// The part of a step row that the tip is about.
struct Mark {
    size_t first = 0;
    size_t count = 0;
};

// Working steps beside the question; the last step is the answer, framed.
void steps(Canvas& c, const std::string& top, const std::string& bottom,
           const std::vector<std::string>& rows, size_t markedRow = 0, Mark mark = {}) {
    enemy(c, 44, kMiddle, 32, top, bottom);
    arrow(c, 82, kMiddle, 100, kMiddle);
    const double cx = 172;
    const double gap = 40;
    const double first = kMiddle - gap * (static_cast<double>(rows.size()) - 1) / 2;
    for (size_t i = 0; i < rows.size(); ++i) {
        const double y = first + gap * static_cast<double>(i);
        if (i + 1 == rows.size()) {
            answer(c, rows[i], cx, y);
        } else {
            StrokeFont::draw(c, rows[i], cx, y, kTextHeight, kLine);
        }
        if (mark.count > 0 && i == markedRow) {
            const double x = partCentre(rows[i], mark.first, mark.count, cx, kTextHeight);
            const double w = StrokeFont::width(rows[i].substr(mark.first, mark.count), kTextHeight);
            highlight(c, x, y, w + 16, kTextHeight + 12);
        }
    }
}

// The keypad of the first formation, small: 7 8 9 over 4 5 6 over 1 2 3, with 0 left of the
// bottom row; `lit` is the key just tapped.
constexpr double kPadLeft = 48;
constexpr double kPadTop = 52;
constexpr double kPadStep = 26;
constexpr double kPadKey = 10.5;

void keypad(Canvas& c, int lit) {
    const int digits[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const int d = digits[row][col];
            key(c, kPadLeft + col * kPadStep, kPadTop + row * kPadStep, kPadKey, std::to_string(d),
                d == lit);
        }
    }
    key(c, kPadLeft - 32, kPadTop + 2 * kPadStep, kPadKey, "0", lit == 0);
}

// The typed number, shown large above the keypad.
constexpr double kTypedX = kPadLeft + kPadStep;
constexpr double kTypedY = 22;

// Tip 1: type the answer on the keypad, then touch the enemy.
void tipTypeThenTouch(Canvas& c) {
    keypad(c, 5);
    StrokeFont::draw(c, "5", kTypedX, kTypedY, 24, kLine);
    enemy(c, 204, 46, 30, "2", "+3");
    curvedArrow(c, 118, 82, 150, 104, 180, 74);
    tap(c, 204, 46, 30);
}

// Tip 2: quick answers in a row raise the combo: more lasers, more points.
void tipCombo(Canvas& c) {
    const char* points[3] = {"100", "200", "300"};
    for (int i = 0; i < 3; ++i) {
        const double ex = 44 + i * 84;
        enemy(c, ex, 54, 22, "", "");
        StrokeFont::draw(c, points[i], ex, 16, 14, kThin);
        for (int j = 0; j <= i; ++j) {
            const double spread = j - i / 2.0;
            laser(c, ex + spread * 6, 126, ex + spread * 22, 102, ex + spread * 5, 77);
        }
        if (i < 2) {
            // The next answer comes within the combo time.
            arrow(c, ex + 30, 54, ex + 54, 54);
            glyph::clock(c, ex + 42, 34, 7, kThin);
        }
    }
}

// Tip 3: a wrong number typed; a tap on an empty spot clears it.
void tipClearByTappingEmptySpace(Canvas& c) {
    keypad(c, 9);
    StrokeFont::draw(c, "9", kTypedX, kTypedY, 24, kLine, 0.5);
    cairo_t* cr = c.cr();
    // Crossed out: this number goes.
    cairo_move_to(cr, kTypedX - 14, kTypedY + 14);
    cairo_line_to(cr, kTypedX + 14, kTypedY - 14);
    c.stroke(kLine);
    enemy(c, 210, 38, 26, "1", "+1");
    // The touch on empty playfield: a dot with its ripples.
    const double tx = 200, ty = 104;
    circlePath(cr, tx, ty, 3.5);
    c.fill();
    for (double r : {9.0, 15.0}) {
        circlePath(cr, tx, ty, r);
    }
    c.stroke(kThin, 0.8);
    curvedArrow(c, tx - 18, ty - 6, 140, 40, kTypedX + 22, kTypedY + 2);
}

// Tip 7: count up from the smaller number to the larger one.
void tipCountUp(Canvas& c) {
    enemy(c, 34, kMiddle, 28, "52", "-7");
    cairo_t* cr = c.cr();
    const double y = 68;
    cairo_move_to(cr, 76, y);
    cairo_line_to(cr, 250, y);
    c.stroke(kLine);
    const double xs[3] = {90, 122, 236};
    const char* labels[3] = {"7", "10", "52"};
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, xs[i], y - 6);
        cairo_line_to(cr, xs[i], y + 6);
        c.stroke(kLine);
        StrokeFont::draw(c, labels[i], xs[i], y + 16, 12, kThin);
    }
    curvedArrow(c, xs[0] + 2, y - 10, (xs[0] + xs[1]) / 2, y - 44, xs[1] - 2, y - 10);
    curvedArrow(c, xs[1] + 2, y - 10, (xs[1] + xs[2]) / 2, y - 104, xs[2] - 2, y - 10);
    StrokeFont::draw(c, "+3", (xs[0] + xs[1]) / 2, y - 38, 12, kThin);
    StrokeFont::draw(c, "+42", (xs[1] + xs[2]) / 2, y - 32, 13, kThin);
    answer(c, "3+42=45", 170, 112);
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
            tipClearByTappingEmptySpace(c);
            break;
        case 4:  // two-digit addition: tens and ones apart
            steps(c, "34", "+25", {"30+20=50", "4+5=9", "50+9=59"});
            break;
        case 5:  // subtraction with a borrow: split the small number at the round ten
            steps(c, "52", "-7", {"7=2+5", "52-2=50", "50-5=45"});
            break;
        case 6:  // subtraction with a borrow: take the ten from the tens
            steps(c, "52", "-7", {"52=42+10", "10-7=3", "42+3=45"});
            break;
        case 7:
            tipCountUp(c);
            break;
        case 8:  // two-digit subtraction: tens and ones apart
            steps(c, "68", "-25", {"60-20=40", "8-5=3", "40+3=43"});
            break;
        case 9:  // two-digit times one digit: tens and ones apart
            steps(c, "23", "x3", {"20x3=60", "3x3=9", "60+9=69"});
            break;
        case 10:  // times eleven: the digit sum goes between the digits
            steps(c, "36", "x11", {"3+6=9", "3 9 6", "396"}, 1, {2, 1});
            break;
        case 11:  // a number ending in 5, squared: 25 goes after tens x (tens + 1)
            steps(c, "35", "x35", {"3x4=12", "12 25", "1225"}, 1, {3, 2});
            break;
        case 12:  // same tens, ones adding up to ten: the ones' product goes after
            steps(c, "43", "x47", {"4x5=20", "3x7=21", "2021"});
            break;
        default:
            break;
    }
}

}  // namespace imagegen
