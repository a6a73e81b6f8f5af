#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/Vec2.h"

// A timed jitter: every step puts the node at a fresh random point of the box
// startPosition +- strength, whatever the progress. When it stops (finished or
// stopped early) it can put the node back at startPosition. It cannot be copied
// or reversed: a jitter has no meaningful reverse.
//
// A shake that starts while another shake moves the same node jitters around,
// and restores to, that shake's start instead of its own: made mid-jolt, its own
// start is only where the other shake happened to have put the node, and two
// overlapping shakes would otherwise leave the node off its rest position.
class ShakeAction : public eng::ActionInterval {
public:
    // Where the playing scene rests: nothing but its jolts moves it, so they shake it about this
    // place rather than wherever a jolt still running has put it.
    static const eng::Vec2 kSceneRestPosition;

    ~ShakeAction() override;

    // The one strength is used on both axes.
    static ShakeAction* create(float duration, float strength, const eng::Vec2& startPosition,
                               bool restore);
    static ShakeAction* create(float duration, const eng::Vec2& strength,
                               const eng::Vec2& startPosition, bool restore);

    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    void stop() override;

    const eng::Vec2& getStartPosition() const { return startPosition; }
    const eng::Vec2& getStrength() const { return strength; }
    bool getRestore() const { return restore; }

private:
    ShakeAction(float duration, const eng::Vec2& strengthXY, const eng::Vec2& start,
                bool restoreAtStop)
        : eng::ActionInterval(duration),
          startPosition(start),
          strength(strengthXY),
          restore(restoreAtStop) {}

    eng::Vec2 startPosition;
    eng::Vec2 strength;  // half-range of the jitter on x and on y
    bool restore;
};
