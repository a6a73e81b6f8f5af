#pragma once

#include "engine/core/Vec2.h"

namespace eng {
class Node;
}

// Small stateless helpers for floats, angles, vectors and distances.
//
// A float counts as zero when its absolute value is below 0.001, and two
// floats are equal when they differ by less than that. Y-rotation angles are
// degrees clockwise from +y (0 up, 90 right).
class CTilvUtil {
public:
    CTilvUtil() = delete;

    static constexpr float kTolerance = 0.001f;
    static constexpr float kDegreeToRadian = 0.017453292f;
    static constexpr float kRadianToDegree = 57.29578f;

    static bool fzf(float x);
    static bool feqf(float a, float b);
    // a to the n-th power in wrapping 32-bit arithmetic; 1 when n < 1.
    static int powi(int a, int n);
    // Truncates x to n decimal places, then rounds half away from zero to
    // n - 1 places: froundf(1.25f, 2) is 1.3f.
    static float froundf(float x, int n);
    // Into [0, 360); values near zero become 0.
    static float NormalizeDegree(float x);
    // Into [0, 2 pi); values near zero become 0.
    static float NormalizeRadian(float x);
    // (a - b) as a unit vector; left as it is when both components are near zero.
    static eng::Vec2 GetPos2Vec(eng::Vec2 a, eng::Vec2 b);
    static float ScalarSqrt(float x);
    static float GetVecLength(eng::Vec2 v);
    // The mathematical angle (degrees counter-clockwise from +x) of a - b.
    static float GetPos2YRot(eng::Vec2 a, eng::Vec2 b);
    // The smallest unsigned difference of two angles in degrees, 0..180.
    static float GetAngleDiff(float a, float b);
    // The point at `radius` from `centre` in Y-rotation direction `angle`.
    static eng::Vec2 GetCenter2RotPos(eng::Vec2 centre, float angle, float radius);
    static void GetYRot2Vec(float* outX, float* outY, float angle);
    // 0 when the squared distance is near zero.
    static float GetPos2Dist(eng::Vec2 a, eng::Vec2 b);
    // The squared distance (no root is taken).
    static float GetPos2SqrtDist(eng::Vec2 a, eng::Vec2 b);

    // Fractions of the visible window.
    static float GetScreenRatioPosX(float r);
    static float GetScreenRatioPosY(float r);

    // Removes the node from its parent with clean-up: the target of call-back actions.
    static void callbackActionRemoveSprite(eng::Node* node);
    // Whether p lies in the node's unscaled content rectangle centred on its
    // position (anchor and scale play no part); edges count as inside.
    static bool isHit(const eng::Node* node, eng::Vec2 p);
};
