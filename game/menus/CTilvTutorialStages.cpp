/*
 * Holds the six scripted stages and feeds them to the tutorial manager. install hands over run,
 * which picks the stage function; a call plays one step, then next moves the step on for the
 * following call. That call comes from a tap on the dialog's button, from an action play reports,
 * or from stepTimer when a step sets a pause. Steps open and shut the manager's limits on keys,
 * hits and clear taps, so what one step opens a later one must take back. A case that sets the
 * position itself returns before next.
 */
#include "game/menus/CTilvTutorialStages.h"

#include <cstdio>

#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/gameplay/CTilvLife.h"
#include "game/gameplay/CTilvStar.h"
#include "game/menus/CTilvMenuFlow.h"
#include "game/menus/CTilvMenuTop.h"
#include "game/menus/CTilvModalTutorial.h"
#include "game/menus/CTilvTutorialManager.h"
#include "game/settings/CTilvLocalize.h"
#include "game/widgets/CTilvCircle.h"
#include "game/widgets/CTilvInputNumber.h"

namespace {

// Stars shown after each stage: one more lit per stage, of six.
constexpr int kStarTotal = 6;
constexpr float kButtonInDelay = 1.0f;

CTilvTutorialManager& tutorial() {
    return CTilvTutorialManager::GetInstance();
}

CTilvGameManager& session() {
    return CTilvGameManager::GetInstance();
}

CTilvInputNumber& keypad() {
    return CTilvInputNumber::GetInstance();
}

// Stage 0, number 1 gives the key tutorial_0_1, 12 characters, well inside the 24 of the buffer.
// snprintf would cut a longer one short.
std::string text(int stage, int number) {
    char key[24];
    std::snprintf(key, sizeof key, "tutorial_%d_%d", stage, number);
    return CTilvLocalize::getString(key, key);
}

void changeText(int stage, int number) {
    if (CTilvModalTutorial* modal = CTilvTutorialStages::getModal()) {
        modal->changeText(text(stage, number));
    }
}

void buttonIn() {
    if (CTilvModalTutorial* modal = CTilvTutorialStages::getModal()) {
        modal->buttonSlideIn(kButtonInDelay);
    }
}

void buttonOut() {
    if (CTilvModalTutorial* modal = CTilvTutorialStages::getModal()) {
        modal->buttonSlideOut(0.0f);
    }
}

void closeModal() {
    if (CTilvModalTutorial* modal = CTilvTutorialStages::getModal()) {
        modal->close();
    }
}

// Four arrows round the key, one on each side.
void arrowsRound(int digit) {
    for (const kArrowDirection side :
         {kArrowDirectionTop, kArrowDirectionBottom, kArrowDirectionLeft, kArrowDirectionRight}) {
        keypad().setArrow(digit, side);
    }
}

// One clearArrow call for each arrow put up, so the count must match: 4 after arrowsRound, 1 after
// a single setArrow.
void clearKey(int digit, int arrows) {
    for (int i = 0; i < arrows; ++i) {
        keypad().clearArrow(digit);
    }
}

void stars(int lit) {
    CTilvStar::GetInstance().tutorialStartView(lit, kStarTotal);
}

// nextStage puts the step at 0 and starts the pause, so a case that calls this must return at
// once. Going on to next would leave the step at 1, and the new stage would open without the
// dialog that its step 0 builds.
void closeStage() {
    CTilvStar::GetInstance().endTutorialView();
    closeModal();
    tutorial().nextStage();
}

void next() {
    ++tutorial().tutorialStep;
}

}  // namespace

// Needed before the tutorial starts, as runStep does nothing without a script.
void CTilvTutorialStages::install() {
    CTilvTutorialManager::GetInstance().setScript(&CTilvTutorialStages::run);
}

void CTilvTutorialStages::run(int stage, int step) {
    switch (stage) {
        case 0:
            stage00(step);
            break;
        case 1:
            stage01(step);
            break;
        case 2:
            stage02(step);
            break;
        case 3:
            stage03(step);
            break;
        case 4:
            stage04(step);
            break;
        case 5:
            stage05(step);
            break;
        // Stage -1, the idle value, and anything past 5 end up here and do nothing.
        default:
            break;
    }
}

// The cast gives null when no dialog is open or the current one is of another kind. The helpers
// above then skip their work, and the step still counts as played.
CTilvModalTutorial* CTilvTutorialStages::getModal() {
    return dynamic_cast<CTilvModalTutorial*>(session().m_currentModal.get());
}

void CTilvTutorialStages::setModal(const std::string& message) {
    CTilvModalTutorial* modal = CTilvModalTutorial::create();
    modal->initDefault(message);
    CTilvMenuFlow::showModal(modal);
}

// init clears the running flag, so runStep goes quiet, and sets stage and step to -1. The caller
// must not call next after it, or the step would no longer be idle.
void CTilvTutorialStages::topMenu() {
    tutorial().init();
    CTilvMenuFlow::passControl(session().m_currentMenu.get(),
                               CTilvMenuTop::create(CTilvMenuNode::kTagMenu));
}

// Typing one digit.
void CTilvTutorialStages::stage00(int step) {
    switch (step) {
        case 0:
            setModal(text(0, 0));
            break;
        // Reached by the dialog's button, which leaves because the 7 is what should move the
        // script on from here. No timer is set: step 2 waits for play to report the key.
        case 1:
            buttonOut();
            session().toStart();
            tutorial().acceptedKey = 7;
            changeText(0, 1);
            arrowsRound(7);
            break;
        case 2:
            tutorial().acceptedKey = -1;
            changeText(0, 2);
            // update runs step 3 when these 2 seconds are over; no tap is needed.
            tutorial().stepTimer = CTilvTutorialManager::kTextPause;
            clearKey(7, 4);
            break;
        case 3:
            buttonIn();
            stars(0);
            session().toEndActiveGame(false);
            break;
        case 4:
            closeStage();
            return;
        default:
            return;
    }
    next();
}

// Typing two digits.
void CTilvTutorialStages::stage01(int step) {
    switch (step) {
        case 0:
            setModal(text(1, 0));
            break;
        case 1:
            buttonOut();
            session().toStart();
            tutorial().acceptedKey = 1;
            changeText(1, 1);
            arrowsRound(1);
            break;
        // The arrows move from 1 to 0 along with the accepted key, so the digits come in the order
        // 1, 0.
        case 2:
            clearKey(1, 4);
            tutorial().acceptedKey = 0;
            arrowsRound(0);
            changeText(1, 2);
            break;
        case 3:
            tutorial().acceptedKey = -1;
            clearKey(0, 4);
            changeText(1, 3);
            tutorial().stepTimer = CTilvTutorialManager::kTextPause;
            break;
        case 4:
            buttonIn();
            stars(1);
            session().toEndActiveGame(false);
            break;
        case 5:
            closeStage();
            return;
        default:
            return;
    }
    next();
}

// The first enemy.
void CTilvTutorialStages::stage02(int step) {
    switch (step) {
        case 0:
            setModal(text(2, 0));
            break;
        // The button is left standing here and in step 2, as taps on it turn these pages; step 3
        // takes it away and asks for a key.
        case 1:
            session().toStart();
            session().entryTutorialEnemy();
            changeText(2, 1);
            break;
        case 2:
            changeText(2, 2);
            break;
        case 3:
            changeText(2, 3);
            buttonOut();
            tutorial().acceptedKey = 2;
            keypad().setArrow(2, kArrowDirectionRight);
            break;
        case 4:
            tutorial().acceptedKey = -1;
            clearKey(2, 1);
            tutorial().enemiesHittable = true;
            changeText(2, 4);
            session().setArrow(kArrowDirectionBottom, 1);
            break;
        // The hit shuts the limit again at once, and two pauses follow: 2 s with the old text,
        // then 2 s with the new one from step 6. The stars therefore come about 4 s after the hit.
        case 5:
            tutorial().enemiesHittable = false;
            session().clearArrow();
            tutorial().stepTimer = CTilvTutorialManager::kTextPause;
            break;
        case 6:
            changeText(2, 5);
            tutorial().stepTimer = CTilvTutorialManager::kTextPause;
            break;
        case 7:
            session().toEndActiveGame(false);
            buttonIn();
            stars(2);
            break;
        case 8:
            closeStage();
            return;
        default:
            return;
    }
    next();
}

// A combo of two enemies; without a combo the stage starts over.
void CTilvTutorialStages::stage03(int step) {
    switch (step) {
        case 0:
            setModal(text(3, 0));
            // A tap can run this step while a pause is still counting. Without the reset, the rest
            // of that pause would run step 1 by itself and start the game before the player goes
            // on.
            tutorial().stepTimer = 0.0f;
            break;
        case 1:
            buttonOut();
            session().toStart();
            session().entryTutorialEnemy();
            session().entryTutorialEnemy();
            tutorial().acceptedKey = 2;
            keypad().setArrow(2, kArrowDirectionRight);
            changeText(3, 1);
            break;
        case 2:
            tutorial().enemiesHittable = true;
            session().setArrow(kArrowDirectionBottom, 1);
            tutorial().acceptedKey = -1;
            clearKey(2, 1);
            changeText(3, 2);
            break;
        // The first entry is wiped so that the same digit can be typed for the second enemy, and
        // hits stay off until step 4 follows the new entry.
        case 3:
            keypad().clear();
            keypad().clearDisplay(false);
            tutorial().enemiesHittable = false;
            session().clearArrow();
            tutorial().acceptedKey = 2;
            keypad().setArrow(2, kArrowDirectionRight);
            changeText(3, 3);
            break;
        case 4:
            tutorial().enemiesHittable = true;
            tutorial().acceptedKey = -1;
            clearKey(2, 1);
            session().setArrow(kArrowDirectionBottom, 1);
            changeText(3, 4);
            break;
        case 5:
            session().clearArrow();
            tutorial().enemiesHittable = false;
            tutorial().stepTimer = CTilvTutorialManager::kTextPause;
            break;
        // Both branches go on to step 7, by the timer after a combo and by the button without one.
        // Step 7 tests m_conbo again, so the value has to last until then.
        case 6:
            if (session().m_conbo > 0) {
                changeText(3, 6);
                tutorial().stepTimer = CTilvTutorialManager::kTextPause;
            } else {
                changeText(3, 5);
                buttonIn();
            }
            break;
        case 7:
            if (session().m_conbo > 0) {
                stars(3);
                session().toEndActiveGame(false);
                buttonIn();
                break;
            }
            // Starting over: the step goes back to 0 while the stage stays 3, and the return keeps
            // next from making it 1. The old dialog is closed now, as step 0 makes a new one when
            // the 2 s are over. closeStage would go on to stage 4 instead.
            session().toEndActiveGame(false);
            buttonIn();
            tutorial().tutorialStep = 0;
            tutorial().stepTimer = CTilvTutorialManager::kTextPause;
            closeModal();
            return;
        case 8:
            closeStage();
            return;
        default:
            return;
    }
    next();
}

// Clearing a wrong entry with a tap beside the keys.
void CTilvTutorialStages::stage04(int step) {
    switch (step) {
        case 0:
            setModal(text(4, 0));
            tutorial().enemiesHittable = false;
            // As in stage 3, a pause left running must not play step 1 on its own.
            tutorial().stepTimer = 0.0f;
            break;
        case 1:
            buttonOut();
            session().toStart();
            session().entryTutorialEnemy();
            tutorial().acceptedKey = 9;
            keypad().setArrow(9, kArrowDirectionLeft);
            changeText(4, 1);
            break;
        case 2:
            tutorial().acceptedKey = -1;
            clearKey(9, 1);
            changeText(4, 2);
            buttonIn();
            break;
        // The clear tap is allowed for this step alone; step 4 shuts it again before asking for
        // the 2.
        case 3:
            changeText(4, 3);
            buttonOut();
            tutorial().clearTapAllowed = true;
            if (CTilvModalTutorial* modal = getModal()) {
                modal->setDummyArrow();
            }
            break;
        case 4:
            if (CTilvModalTutorial* modal = getModal()) {
                modal->clearDummyArrow();
            }
            changeText(4, 4);
            tutorial().acceptedKey = 2;
            tutorial().clearTapAllowed = false;
            keypad().setArrow(2, kArrowDirectionRight);
            break;
        case 5:
            changeText(4, 5);
            tutorial().acceptedKey = -1;
            clearKey(2, 1);
            session().setArrow(kArrowDirectionBottom, 1);
            tutorial().enemiesHittable = true;
            break;
        case 6:
            tutorial().enemiesHittable = false;
            session().clearArrow();
            changeText(4, 6);
            tutorial().stepTimer = CTilvTutorialManager::kTextPause;
            break;
        case 7:
            stars(4);
            session().toEndActiveGame(false);
            buttonIn();
            break;
        case 8:
            closeStage();
            return;
        default:
            return;
    }
    next();
}

// The clock, and the end of the tutorial.
void CTilvTutorialStages::stage05(int step) {
    switch (step) {
        case 0:
            setModal(text(5, 0));
            tutorial().enemiesHittable = false;
            tutorial().acceptedKey = -1;
            tutorial().clearTapAllowed = false;
            tutorial().stepTimer = 0.0f;
            break;
        // No step of this stage calls buttonOut, so the button stays and taps on it carry the
        // player through the pages about the clock.
        case 1:
            session().toStart();
            if (eng::Node* timer =
                    session().m_displayLayer->getChildByTag(CTilvGameTypes::kTagTimer)) {
                CTilvCircle::setMenuArrow(timer, CTilvCircle::kArrowImage, kArrowDirectionBottom);
            }
            changeText(5, 1);
            break;
        case 2:
            // Looked up again rather than kept from step 1; if the timer has gone in between,
            // there is no arrow to remove.
            if (eng::Node* timer =
                    session().m_displayLayer->getChildByTag(CTilvGameTypes::kTagTimer)) {
                timer->removeChildByTag(CTilvCircle::kTagMenuArrow);
            }
            changeText(5, 2);
            break;
        case 3:
            changeText(5, 3);
            break;
        case 4:
            changeText(5, 4);
            session().checkAchievements(0);
            session().createFirstFlags();
            CTilvLife::GetInstance().setLocalNotification();
            break;
        case 5:
            stars(5);
            session().toEndActiveGame(true);
            // Straight to idle, and the clock and the score leave with the field.
            session().endActiveGame();
            break;
        // The last stage ends without closeStage: nextStage would set stage 6, for which run has
        // no case, and start a pause. topMenu puts the position back to idle instead.
        case 6:
            CTilvStar::GetInstance().endTutorialView();
            closeModal();
            topMenu();
            return;
        default:
            return;
    }
    next();
}
