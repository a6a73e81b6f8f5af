#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"
#include "game/widgets/CTilvLaser.h"

// A short-lived node in the laser layer that launches one volley: after its delay it sends
// `laserCount` lasers 0.03 s apart along the pattern's curves to the target, then removes itself.
// The first laser carries the particles and the start sound; only the last may slow time.
class CTilvLaserManager : public eng::Node {
public:
    static constexpr int kTagLaserManager = 2000;
    static constexpr int kTagLaser = CTilvLaser::kTagLaser;

    // Added to the laser layer; resets the time scale and the glow tint (a random tint
    // for the highest combo step).
    static CTilvLaserManager* create(float delay, const eng::Vec2& target, int laserCount,
                                     int comboStep, bool slowMotion);

    void callbackStartLaser(eng::Node* node, void* data);
    // Creates and launches laser `index` of the prepared volley; the combo step picks its
    // start sound.
    static void entryLaser(bool withEffects, bool slowMotion, int index, int comboStep);
    // Lasers in the laser layer now.
    static int getActiveLaserNum();

    const eng::Vec2& getTarget() const { return m_target; }
    int getLaserCount() const { return m_laserCount; }
    int getComboStep() const { return m_comboStep; }
    bool getSlowMotion() const { return m_slowMotion; }

private:
    CTilvLaserManager() = default;

    eng::Vec2 m_target;
    int m_laserCount = 0;
    int m_comboStep = 0;
    bool m_slowMotion = false;
};
