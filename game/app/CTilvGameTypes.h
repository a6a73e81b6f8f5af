#pragma once

#include "engine/core/Color.h"

// The session's enumerations and the node tags shared across the game, apart from the session
// manager so that widgets, settings and the question generator can name them without knowing the
// session. CTilvGameManager derives from this, so CTilvGameManager::kGameModeTry and the like
// name these same values.
struct CTilvGameTypes {
    enum kGameMode {
        kGameModeTry = 0,
        kGameModePractice = 1,
    };
    enum kPracticeMode {
        kPracticeModeAdd = 0,
        kPracticeModeSub = 1,
        kPracticeModeMul = 2,
        kPracticeModeDiv = 3,
    };
    enum kGameState {
        kGameStateIdle = 0,
        kGameStateStart = 1,
        kGameStateActive = 2,
        kGameStateEnd = 3,
    };

    // Node tags the session relies on.
    static constexpr int kTagMainLayer = 10;
    static constexpr int kTagNumberFirst = 100;  // keypad digits 0..9 are 100..109
    static constexpr int kTagNumberPause = 110;
    static constexpr int kTagInputDisplay = 111;
    static constexpr int kTagInputDisplayLeaving = 112;
    static constexpr int kTagEnemy = 200;
    static constexpr int kTagCircleLabel = 609;
    static constexpr int kTagModalPause = 801;
    static constexpr int kTagModalTutorial = 820;
    static constexpr int kTagTimer = 2100;
    static constexpr int kTagScore = 2101;
    static constexpr int kTagStar = 2104;

    // The colour of an operation: its questions, its stage names.
    static eng::Color3B getColor(kPracticeMode mode) {
        switch (mode) {
            case kPracticeModeAdd:
                return {255, 215, 0};
            case kPracticeModeSub:
                return {0, 191, 255};
            case kPracticeModeMul:
                return {0, 255, 127};
            case kPracticeModeDiv:
                return {238, 130, 238};
        }
        return {255, 255, 255};
    }
};
