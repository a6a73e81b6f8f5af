#pragma once

#include <functional>

// The position in the scripted tutorial and the limits it puts on play: whether a tutorial runs,
// which key it accepts, whether enemies may be hit, whether a tap beside the keys may clear the
// entry. Play asks it and reports the actions the script waits for through runStep. The stage
// scripts themselves are handed in (they include the session, which includes this).
class CTilvTutorialManager {
public:
    // Runs one step of a stage: (stage, step).
    using Script = std::function<void(int stage, int step)>;

    static CTilvTutorialManager& GetInstance();
    virtual ~CTilvTutorialManager() = default;

    // Back to the idle values.
    void init();
    // From stage 0; while one runs, only the next step.
    void startTutorial();
    // Runs the current step; the one way the script advances.
    bool runStep();
    // The step timer: the next step runs when it runs out.
    void update(float dt);

    // A stage's last step: the next stage opens one second later, from its first step.
    void nextStage();
    void setScript(Script script) { m_script = std::move(script); }

    static constexpr int kStageNum = 6;
    static constexpr float kStagePause = 1.0f;  // s between one stage's end and the next
    static constexpr float kTextPause = 2.0f;   // s a step's text stands before the next step

    bool tutorialRunning = false;
    int tutorialStage = -1;
    int tutorialStep = -1;
    int acceptedKey = -1;
    bool clearTapAllowed = false;
    bool enemiesHittable = false;
    float stepTimer = 0.0f;

private:
    CTilvTutorialManager() = default;

    Script m_script;
};
