/*
 * Keeps the tutorial's stage, step and step timer and calls the installed script with them; moving
 * to the next step within a stage is left to the script.
 */
#include "game/menus/CTilvTutorialManager.h"

CTilvTutorialManager& CTilvTutorialManager::GetInstance() {
    static CTilvTutorialManager instance;
    return instance;
}

void CTilvTutorialManager::init() {
    tutorialRunning = false;
    tutorialStage = -1;
    tutorialStep = -1;
    acceptedKey = -1;
    clearTapAllowed = false;
    enemiesHittable = false;
    stepTimer = 0.0f;
}

void CTilvTutorialManager::startTutorial() {
    if (tutorialRunning) {
        runStep();
        return;
    }
    tutorialRunning = true;
    stepTimer = 0.0f;
    tutorialStage = 0;
    tutorialStep = 0;
    runStep();
}

bool CTilvTutorialManager::runStep() {
    if (tutorialRunning && m_script) {
        m_script(tutorialStage, tutorialStep);
    }
    return true;
}

void CTilvTutorialManager::update(float dt) {
    if (stepTimer <= 0.0f) {
        return;
    }
    stepTimer -= dt;
    // Zeroed before runStep, since the step may set a new pause: 0.5 s left and a dt of 0.6 give
    // -0.1, then 0.
    if (stepTimer <= 0.0f) {
        stepTimer = 0.0f;
        runStep();
    }
}

void CTilvTutorialManager::nextStage() {
    tutorialStep = 0;
    ++tutorialStage;
    stepTimer = kStagePause;
}
