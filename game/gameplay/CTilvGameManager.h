#pragma once

#include "engine/core/Color.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

// Runs a game from set-up to game over and routes everything that happens in
// play. This holds the session's data and its simple operations so far; the
// per-frame step, touch routing, entries and state transitions join it with
// the playfield.
class CTilvGameManager {
public:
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

    static CTilvGameManager& GetInstance();
    virtual ~CTilvGameManager();

    // Once, when the application object is built: layers, idle values, one more launch counted.
    void init();

    // A correct answer: the combo rises (at most to its cap) while the window is open.
    void setConbo(float window);
    // A wrong answer ends the combo.
    void resetConbo();

    static eng::Color3B getColor(kPracticeMode mode);
    // Awards an achievement once: false when it was already awarded.
    bool checkAchievements(int index);
    // Every tag but the pause and tutorial dialogs is paused with the game.
    static bool isPauseTargetTag(int tag);

    int m_touchInputNumber = 0;
    float m_stateTime = 0.0f;
    float m_entryTime = 0.0f;
    float m_moveDuration = 0.0f;
    eng::RefPtr<eng::Layer> m_enemyLayer;
    eng::RefPtr<eng::Layer> m_laserLayer;
    eng::RefPtr<eng::Layer> m_displayLayer;
    eng::RefPtr<eng::Layer> m_numberLayer;
    float m_conboTime = 0.0f;
    int m_conbo = 0;
    kGameState m_state = kGameStateIdle;
    kGameMode m_gameMode = kGameModeTry;
    kPracticeMode m_practiceMode = kPracticeModeAdd;
    int m_level = 0;       // level within the practice mode
    int m_stageIndex = 0;  // level-table entry 0..23
    int m_entryColumn = 0;
    // The menu and modal shown now (menus and modals are nodes; their own base joins later).
    eng::RefPtr<eng::Node> m_currentMenu;
    eng::RefPtr<eng::Node> m_currentModal;
    bool m_isPause = false;
    float m_cancelSeTime = -1.0f;
    bool m_isFired = false;
    bool m_isForeground = false;
    bool m_isBackKey = false;

private:
    CTilvGameManager() = default;
};
