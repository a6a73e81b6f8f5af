/*
 * Works out the curves of a volley in two stages. initPattern settles what the whole volley
 * shares: target, start, pattern type, control height and reference x. createPattern then
 * overwrites the single control point for one index, so it has to be read before the next index is
 * created.
 */
#include "game/widgets/CTilvLaserPatternManager.h"

#include <cmath>

#include "engine/core/Rand48.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvUtil.h"

namespace {
// Targets right of the middle turn the alignment fan round by half a turn; targets above the
// middle send the side pattern's control points below the window.
constexpr float kHalf = 0.5f;
constexpr float kHalfTurn = 180.0f;
}  // namespace

CTilvLaserPatternManager& CTilvLaserPatternManager::GetInstance() {
    static CTilvLaserPatternManager manager;
    return manager;
}

void CTilvLaserPatternManager::resetForTests() {
    *this = CTilvLaserPatternManager();
}

CTilvLaserPatternManager::~CTilvLaserPatternManager() = default;

void CTilvLaserPatternManager::init() {
    m_history.clear();
    m_history.emplace_back(0.0f, 0.0f);
    m_patternType = kPatternNone;
}

void CTilvLaserPatternManager::initPattern(const eng::Vec2& target, const eng::Vec2& start,
                                           int /*comboStep*/) {
    const CTilvDefine& d = *CTilvDefine::getInstance();
    m_target = target;
    m_start = start;
    // Takes one draw from the shared generator, after the two the caller spent on the start point.
    m_patternType = eng::Rand48::shared().next() % 2 == 1 ? kPatternSide : kPatternAlignment;
    m_controlY = target.y > CTilvUtil::GetScreenRatioPosY(kHalf)
                     ? 0.0f
                     : CTilvUtil::GetScreenRatioPosY(1.0f);
    // Read before the new target is pushed, so the front is the oldest remembered target.
    m_referenceX = m_history.empty() ? 0.0f : m_history.front().x;
    // A start right below or above the target would fly an almost straight line.
    if (std::fabs(target.x - start.x) < d.m_laserStartMinGapX) {
        // Pushes the start further from the target: with a gap of 50, a target at 100 and a start
        // at 110, the start moves to 160. Equal x values move it left.
        m_start.x += target.x < start.x ? d.m_laserStartMinGapX : -d.m_laserStartMinGapX;
    }
    m_history.push_back(target);
    // The entry that reaches the maximum drops the oldest, so a maximum of 5 leaves 4 entries.
    if (m_history.size() >= static_cast<std::size_t>(d.m_laserHistoryMax)) {
        m_history.erase(m_history.begin());
    }
}

void CTilvLaserPatternManager::createPattern(int index) {
    switch (m_patternType) {
        case kPatternAlignment:
            createPatternAlignment(index);
            break;
        case kPatternSide:
            createPatternSide(index);
            break;
        default:
            break;
    }
}

void CTilvLaserPatternManager::createPatternAlignment(int index) {
    const CTilvDefine& d = *CTilvDefine::getInstance();
    float angle =
        d.m_laserAlignmentAngleStep * static_cast<float>(index) + d.m_laserAlignmentAngleOffset;
    if (m_target.x > CTilvUtil::GetScreenRatioPosX(kHalf)) {
        angle += kHalfTurn;
    }
    // With a step of 20 and an offset of 10, index 2 sits at 50 degrees, or at 230 for a target in
    // the right half.
    m_control = CTilvUtil::GetCenter2RotPos(m_target, angle, d.m_laserAlignmentRadius);
}

void CTilvLaserPatternManager::createPatternSide(int index) {
    const float spread = CTilvDefine::getInstance()->m_laserSideSpacing * static_cast<float>(index);
    const bool rightHalf = m_referenceX >= CTilvUtil::GetScreenRatioPosX(kHalf);
    // Index 0 sits on the reference x and later ones move outwards: from 300 with a spacing of 40,
    // index 2 lands on 380 or 220.
    m_control = eng::Vec2(rightHalf ? m_referenceX + spread : m_referenceX - spread, m_controlY);
}
