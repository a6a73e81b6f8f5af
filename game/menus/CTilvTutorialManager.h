#pragma once

// Runs the scripted tutorial. So far it holds the state that play consults
// (whether a tutorial runs, which key it accepts, whether enemies may be hit);
// the stage scripts and their modal join it with the tutorial itself.
class CTilvTutorialManager {
public:
    static CTilvTutorialManager& GetInstance();
    virtual ~CTilvTutorialManager() = default;

    // Back to the idle values.
    void init();
    // Starts the scripted tutorial from its first stage, as the top menu's tutorial item asks.
    // Empty for now: the stage scripts and their modal join with the tutorial itself.
    void startTutorial();

    bool tutorialRunning = false;
    int tutorialStage = -1;
    int tutorialStep = -1;
    int acceptedKey = -1;
    bool clearTapAllowed = false;
    bool enemiesHittable = false;
    float stepTimer = 0.0f;

private:
    CTilvTutorialManager() = default;
};
