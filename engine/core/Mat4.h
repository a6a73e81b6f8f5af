#pragma once

#include "engine/core/Vec2.h"

namespace eng {

// A 4x4 matrix in column-major order (m[column * 4 + row]), as GL takes it.
struct Mat4 {
    float m[16];

    Mat4();  // identity
    static Mat4 identity() { return Mat4(); }
    static Mat4 translation(float x, float y, float z = 0.0f);
    static Mat4 scaling(float sx, float sy, float sz = 1.0f);
    // Rotation about the z axis, counter-clockwise by `radians`.
    static Mat4 rotationZ(float radians);
    static Mat4 orthographic(float left, float right, float bottom, float top, float zNear,
                             float zFar);

    Mat4 operator*(const Mat4& o) const;
    // Transforms a point (z = 0, w = 1) and returns its x, y.
    Vec2 transformPoint(const Vec2& p) const;
    Mat4 inverse() const;
    bool operator==(const Mat4& o) const;
};

}  // namespace eng
