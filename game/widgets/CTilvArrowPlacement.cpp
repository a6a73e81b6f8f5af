/*
 * Turns a direction value into the arrow's resting point, rotation and bob end, from the two
 * distances in CTilvDefine. It keeps no state, so each call reflects the distances as they are
 * then.
 */
#include "game/widgets/CTilvArrowPlacement.h"

#include "game/app/CTilvDefine.h"

namespace {
// Turns that make the upward-pointing image face the circle from each side.
constexpr float kRotationTop = 180.0f;
constexpr float kRotationBottom = 0.0f;
// Clockwise is positive: an arrow at (-d, 0) turned by 90 points right, back at the circle.
constexpr float kRotationLeft = 90.0f;
constexpr float kRotationRight = -90.0f;
}  // namespace

CTilvArrowPlacement CTilvArrowPlacement::forDirection(int direction) {
    const auto* define = CTilvDefine::getInstance();
    const float d = define->m_arrowDistance;
    const float far = define->m_arrowDistance + define->m_arrowBobDistance;
    CTilvArrowPlacement placement;
    switch (direction) {
        case kArrowDirectionTop:
            placement.position = eng::Vec2(0, d);
            placement.rotation = kRotationTop;
            placement.bobTarget = eng::Vec2(0, far);
            break;
        case kArrowDirectionBottom:
            placement.position = eng::Vec2(0, -d);
            placement.rotation = kRotationBottom;
            placement.bobTarget = eng::Vec2(0, -far);
            break;
        case kArrowDirectionLeft:
            placement.position = eng::Vec2(-d, 0);
            placement.rotation = kRotationLeft;
            placement.bobTarget = eng::Vec2(-far, 0);
            break;
        case kArrowDirectionRight:
            placement.position = eng::Vec2(d, 0);
            placement.rotation = kRotationRight;
            placement.bobTarget = eng::Vec2(far, 0);
            break;
        // An unknown direction keeps the defaults: no turn, and neither distance is applied.
        default:
            break;
    }
    return placement;
}
