#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "game/app/CTilvGameTypes.h"
#include "game/menus/CTilvModalNode.h"
#include "game/widgets/kArrowDirection.h"

namespace eng {
class ParticleSystem;
}  // namespace eng

namespace eng {
class HttpClient;
class HttpResponse;
}  // namespace eng

class CTilvEnemy;

// Runs a game from set-up to game over and routes everything that happens in
// play: the state machine, the per-frame step, touches on the field and the
// keypad, enemy entries, keypad contact, combo and pause. The current menu and
// modal are held here and get their per-frame steps and touches from here.
class CTilvGameManager : public CTilvGameTypes {
public:
    static CTilvGameManager& GetInstance();
    // Back to the state of a fresh start (tests).
    void resetForTests();
    virtual ~CTilvGameManager();

    // Once, when the application object is built: layers, idle values, one more launch counted.
    void init();

    // The per-frame step of the session, from the main layer.
    void update(float dt, eng::Node* scene);
    // Every touch that begins anywhere; answers whether it was consumed. In play it
    // fires at an enemy when one is found, else it goes to the keypad.
    bool touchBegan(const eng::Vec2& position);
    void touchEnded(const eng::Vec2& position);
    // A keypad key typed on a keyboard: a digit 0..9 or CTilvInputNumber::kPauseKey. It does
    // what a tap on the key's centre does, in play and while no dialog is up; answers whether
    // it was consumed.
    bool typeInputNumberKey(int key);

    // The screens the session opens itself, made by the menus (which include the session, so
    // they are handed in rather than included). Kept across resetForTests.
    struct MenuRoutes {
        std::function<CTilvMenuNode*()> startMenu;
        std::function<CTilvMenuNode*()> gameOverMenu;
        std::function<CTilvModalNode*()> pauseModal;
    };
    static MenuRoutes& menuRoutes();
    // A screen joins the running scene (menus at z 80, modals at 900), becomes the current menu
    // or modal, and slides in. Nothing happens for null or without a running scene.
    void showMenu(CTilvMenuNode* menu);
    void showModal(CTilvModalNode* modal);

    // Starts a new game as the menus do: the lives are asked, the game is set up and the start
    // menu drops in.
    void toStart();
    // State transitions of a game.
    void toStartActiveGame();
    void startActiveGame();
    void toEndActiveGame(bool force);
    void endActiveGame();

    // A correct answer: the combo rises (at most to its cap) while the window is open.
    void setConbo(float window);
    // A wrong answer ends the combo.
    void resetConbo();

    // A landing burst at `position` in `parent`, only while visual effects are on.
    void entryBoundEffect(eng::Node* parent, const eng::Vec2& position);
    // A push burst at `position` in `parent`; null while visual effects are off.
    eng::ParticleSystem* entryPushEffect(eng::Node* parent, const eng::Vec2& position);

    // ---- Playfield: touches on the field and the keypad, enemies, keypad contact, pause ----
    // The position lies on a keypad key or the pause key.
    bool isTouchInputNumber(const eng::Vec2& position) const;
    // Some enemy that is still whole carries the answer n.
    bool checkEnemysAnser(int n) const;
    // The volley target for a touch, with the neighbour reading as a second try;
    // the target is hit with n. Null when nothing may be fired at.
    CTilvEnemy* updateEnemyHitCheck(int n, const eng::Vec2& position, float scale, bool nearest);
    // The enemy under the position, touch boxes enlarged by scale. In nearest mode an
    // enemy answering n wins, else the closest centre. With wholeOnly, answered enemies
    // still shattering are passed over (volleys); entry spacing keeps clear of them too.
    CTilvEnemy* _isHit(const eng::Vec2& position, float scale, bool nearest, int n,
                       bool wholeOnly = false) const;
    // Enemies on the field; with true only those not yet shot at.
    int getEnemyNum(bool unshotOnly) const;
    void updateEnemyEntry(float dt);
    // A free entry point, or (0, 0) when none was found.
    eng::Vec2 getEnemyPos();
    void entryTutorialEnemy();
    // The pointing arrow on the first `count` whole enemies, and off every enemy again.
    void setArrow(kArrowDirection direction, int count);
    void clearArrow();
    // Whole enemies touching a key break on it.
    void updateEnemyAndInputNumberHitCheck();
    bool hitCheckInputNumber(const eng::Vec2& position, float radius) const;
    // Slides parent's circles tagged tagFrom..tagTo in or out, one after another.
    void slide(bool out, eng::Node* parent, int tagFrom, int tagTo, float delay, bool bounce);
    // Pauses and opens the pause dialog; nothing while one is already open.
    void startPauseMenu();
    // Toggles the pause whatever the argument says (its callers rely on that).
    void setPause(bool pause);
    void _setPauseSub(eng::Node* node);
    // ---- end of the playfield block ----

    // Awards an achievement once: false when it was already awarded.
    bool checkAchievements(int index);
    // Every tag but the pause and tutorial dialogs is paused with the game.
    static bool isPauseTargetTag(int tag);

    // Remote configuration and version check (CTilvGameManagerServer.cpp).
    void callbackServerResponse(eng::HttpClient* client, eng::HttpResponse* response);
    void checkVersionUp();
    void createFirstFlags();
    bool checkReviewBgmLock() const;
    bool checkReviewCheckCount();
    void resetReviewCheckCount();
    void checkAppleReview(const std::string& text, bool a, bool b);
    // A dotted version ("1.2.3") as the integer of its digits (123); 0 without digits.
    static int versionNumber(const std::string& dotted);
    // The main layer installs the start of its version-prompt poll here.
    void setVersionUpPollStarter(std::function<void()> starter) {
        m_versionUpPollStarter = std::move(starter);
    }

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
    // The menu and modal shown now.
    eng::RefPtr<CTilvMenuNode> m_currentMenu;
    eng::RefPtr<CTilvModalNode> m_currentModal;
    bool m_isPause = false;
    float m_cancelSeTime = -1.0f;
    bool m_isFired = false;
    bool m_isForeground = false;
    bool m_isBackKey = false;

    int m_option[10] = {};
    int m_reviewCheckCountBoderFirst = 0;
    int m_reviewCheckCountBoderSecond = 0;
    std::string m_iOsAppleCheckVersion;
    std::string m_iOsVersion;
    std::string m_androidVersion;
    bool m_iOsReviewTypeBgmLock = false;
    bool m_androidReviewTypeBgmLock = false;
    bool m_isServerFailed = false;
    bool m_isVersionUp = false;

private:
    CTilvGameManager() = default;
    void resetServerValues();
    // Hands the play layers to the widgets that draw in them and fills in what the keypad,
    // the circles and the enemies ask of the session.
    void connectPlayfield();

    std::function<void()> m_versionUpPollStarter;
};

// Every occurrence of `from` in `text` replaced by `to`, left to right, without overlaps.
std::string Replace(std::string text, const std::string& from, const std::string& to);
