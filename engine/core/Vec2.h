/*
 * Small 2D vector arithmetic on floats, done by value except for the compound operators, which
 * change the vector in place and return it. The lengths and distances build on lengthSquared(),
 * which needs no square root and so suits comparisons.
 */
#pragma once

#include <cmath>

namespace eng {

// A 2D point or vector in design points, y growing upwards.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // No check for s = 0: the result is then infinite or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison without tolerance, so results reached by different roundings may differ.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Positive when o lies counter-clockwise from this vector: (1, 0) cross (0, 1) is 1, and
    // swapping the two gives -1.
    constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    constexpr float lengthSquared() const { return x * x + y * y; }
    float length() const { return std::sqrt(lengthSquared()); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    // Unit vector; the zero vector stays zero.
    Vec2 normalized() const {
        float len = length();
        // The test avoids 0 / 0, which would give NaN. (3, 4) has length 5 and becomes (0.6, 0.8).
        return len > 0.0f ? Vec2(x / len, y / len) : *this;
    }
    // Perpendicular, turned a quarter counter-clockwise.
    constexpr Vec2 perp() const { return {-y, x}; }
    // t is not clamped: 0.5 is the midpoint, and 2 goes as far beyond b as b is from a.
    static Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
};

constexpr Vec2 operator*(float s, const Vec2& v) {
    return v * s;
}

}  // namespace eng
