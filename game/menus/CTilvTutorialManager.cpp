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
    // Filled in with the tutorial's stages; nothing runs yet.
}
