#pragma once

#include "engine/core/Vec2.h"
#include "tests/game/fakes/CircleSceneTestBase.h"

class CTilvCircle;

// A game in play on the circle scene: the session's keypad, enemy and laser
// layers in the scene, the saved formation's keys built, an empty entry.
class PlayfieldTestBase : public CircleSceneTestBase {
protected:
    // The discs are 64 points: 1.4 disc widths is the 0.28-width key spacing, so a tap on a
    // key's centre stays clear of its neighbours' boxes and of the 0.8-width neighbour radius.
    static constexpr float kDiscPoints = 64.0f;

    void SetUp() override;

    // (fx * width, fy * height) of the 320 x 568 window.
    static eng::Vec2 at(float fx, float fy) { return eng::Vec2(fx * 320.0f, fy * 568.0f); }
    // Rebuilds the keys in the saved formation, with or without the pause key.
    void rebuildKeys(bool withPauseKey);
    // A tap on the centre of a digit's key, through the keypad.
    bool tapDigit(int digit);
    // Every keypad child tagged `tag`, in child order.
    int countKeypadTag(int tag) const;
};
