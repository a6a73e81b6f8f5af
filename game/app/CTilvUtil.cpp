/*
 * Gives the game its shared arithmetic for tolerant float tests, angles, vectors, distances and
 * hit boxes, and keeps no state between calls. The zero test is the base of much of it:
 * normalizing, unit vectors, roots and distances ask it first, so tiny values skip the division or
 * the root. Two angle conventions live side by side, one clockwise from +y and one
 * counter-clockwise from +x, and their results must not be mixed.
 */
#include "game/app/CTilvUtil.h"

#include <cmath>
#include <cstdint>

#include "engine/core/PortableMath.h"
#include "engine/core/Rect.h"
#include "engine/runtime/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Node.h"

namespace {

constexpr float kFullTurnDegrees = 360.0f;
constexpr float kHalfTurnDegrees = 180.0f;
constexpr float kFullTurnRadians = 6.2831855f;
// The largest power of ten a 32-bit integer holds.
constexpr int kMaxDecimalPlaces = 9;

float normalizePeriod(float x, float period) {
    if (CTilvUtil::fzf(x)) {
        return 0.0f;
    }
    // fmod is the exact result of subtracting the period repeatedly, without
    // the endless loop on huge values.
    float r = std::fmod(x, period);
    // fmod keeps the sign of x: -30 degrees is still -30 here and becomes 330.
    if (r < 0.0f) {
        r += period;
    }
    // Keeps the upper end open: a sum equal to the period turns into 0.
    return r >= period ? r - period : r;
}

}  // namespace

bool CTilvUtil::fzf(float x) {
    return std::fabs(x) < kTolerance;
}

bool CTilvUtil::feqf(float a, float b) {
    return std::fabs(a - b) < kTolerance;
}

int CTilvUtil::powi(int a, int n) {
    // Unsigned, because overflow then wraps by definition, where signed overflow would be
    // undefined.
    uint32_t result = 1;
    for (int i = 0; i < n; ++i) {
        result *= static_cast<uint32_t>(a);
    }
    return static_cast<int>(result);
}

float CTilvUtil::froundf(float x, int n) {
    const int places = n > kMaxDecimalPlaces ? kMaxDecimalPlaces : n;
    const int m = places >= 1 ? powi(10, places) : 1;
    // Scaled in double just for the range test, which must come before the cast below: converting
    // a float outside the 64-bit range is undefined.
    const double scaled = static_cast<double>(m) * static_cast<double>(x);
    // Beyond 64-bit integers (or not a number) nothing is left to round.
    if (!(std::fabs(scaled) < 9.0e18)) {
        return x;
    }
    int64_t t = static_cast<int64_t>(static_cast<float>(m) * x);
    // The 5 is half of the last kept unit and takes the sign of x, since the division truncates
    // towards zero: -1.25 with n 2 goes to -125, -130 and -1.3. With n below 1 the scale is 1 and
    // x is rounded to tens, 15 to 20.
    t += x >= 0.0f ? 5 : -5;
    t = t / 10 * 10;
    return static_cast<float>(t) / static_cast<float>(m);
}

float CTilvUtil::NormalizeDegree(float x) {
    return normalizePeriod(x, kFullTurnDegrees);
}

float CTilvUtil::NormalizeRadian(float x) {
    return normalizePeriod(x, kFullTurnRadians);
}

eng::Vec2 CTilvUtil::GetPos2Vec(eng::Vec2 a, eng::Vec2 b) {
    const eng::Vec2 v = a - b;
    // Guards the division against a zero length; the result is then not of length 1.
    if (fzf(v.x) && fzf(v.y)) {
        return v;
    }
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return {v.x / length, v.y / length};
}

float CTilvUtil::ScalarSqrt(float x) {
    return fzf(x) ? 0.0f : std::sqrt(x);
}

// The tolerance applies to the square, so lengths below about 0.032 read as 0: (0.03, 0) squares
// to 0.0009.
float CTilvUtil::GetVecLength(eng::Vec2 v) {
    const float squared = v.x * v.x + v.y * v.y;
    return fzf(squared) ? 0.0f : std::sqrt(squared);
}

float CTilvUtil::GetPos2YRot(eng::Vec2 a, eng::Vec2 b) {
    return std::atan2(a.y - b.y, a.x - b.x) * kRadianToDegree;
}

float CTilvUtil::GetAngleDiff(float a, float b) {
    // Lies between -360 and 360, so one correction is enough: from 350 to 10 gives -340, then 20.
    float c = std::fmod(b - a, kFullTurnDegrees);
    if (c < -kHalfTurnDegrees) {
        c += kFullTurnDegrees;
    }
    if (c > kHalfTurnDegrees) {
        c -= kFullTurnDegrees;
    }
    return std::fabs(c);
}

eng::Vec2 CTilvUtil::GetCenter2RotPos(eng::Vec2 centre, float angle, float radius) {
    const float radians = angle * kDegreeToRadian;
    // Portable: laser paths built on this decide how long a laser lives, and so the slow motion.
    return {centre.x + static_cast<float>(eng::PortableMath::sin(radians)) * radius,
            centre.y + static_cast<float>(eng::PortableMath::cos(radians)) * radius};
}

void CTilvUtil::GetYRot2Vec(float* outX, float* outY, float angle) {
    const float radians = angle * kDegreeToRadian;
    if (outX != nullptr) {
        *outX = static_cast<float>(eng::PortableMath::sin(radians));
    }
    if (outY != nullptr) {
        *outY = static_cast<float>(eng::PortableMath::cos(radians));
    }
}

float CTilvUtil::GetPos2Dist(eng::Vec2 a, eng::Vec2 b) {
    const float squared = GetPos2SqrtDist(a, b);
    return fzf(squared) ? 0.0f : std::sqrt(squared);
}

float CTilvUtil::GetPos2SqrtDist(eng::Vec2 a, eng::Vec2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

float CTilvUtil::GetScreenRatioPosX(float r) {
    return eng::Director::getInstance()->getVisibleSize().width * r;
}

float CTilvUtil::GetScreenRatioPosY(float r) {
    return eng::Director::getInstance()->getVisibleSize().height * r;
}

void CTilvUtil::DebugDrawPoint(eng::Node* layer, eng::Vec2 p, int z, int tag) {
    if (layer == nullptr) {
        return;
    }
    constexpr float kRadius = 10.0f;
    eng::DrawNode* dot = eng::DrawNode::create();
    dot->drawDot(p, kRadius, eng::Color4F(0.0f, 1.0f, 0.0f, 0.8f));
    layer->addChild(dot, z, tag);
}

void CTilvUtil::callbackActionRemoveSprite(eng::Node* node) {
    if (node != nullptr) {
        node->removeFromParentAndCleanup(true);
    }
}

bool CTilvUtil::isHit(const eng::Node* node, eng::Vec2 p) {
    if (node == nullptr) {
        return false;
    }
    const eng::Size& size = node->getContentSize();
    const eng::Vec2& centre = node->getPosition();
    // Built around the centre, so a 40 by 20 node at (100, 100) covers x 80..120 and y 90..110; p
    // must be in the same space as the node's position.
    const eng::Rect rect(centre.x - size.width * 0.5f, centre.y - size.height * 0.5f, size.width,
                         size.height);
    return rect.containsPoint(p);
}
