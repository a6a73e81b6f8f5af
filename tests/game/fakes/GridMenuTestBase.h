#pragma once

#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Vec2.h"
#include "engine/services/Language.h"
#include "game/gameplay/CTilvGameManager.h"
#include "tests/game/fakes/CircleSceneTestBase.h"

class CTilvCircle;
class CTilvMenuNode;

// The menus before a game on the circle scene, driven as the game drives them: touches and the
// Back key go through the session, every frame runs the session's step and then the engine's,
// and the game's cue sheet plays on a loopback device, rendered in step with the frames.
class GridMenuTestBase : public CircleSceneTestBase {
protected:
    void SetUp() override;
    void TearDown() override;

    // Before the first text is read.
    static void setLanguage(eng::LanguageType language) {
        eng::setCurrentLanguageOverride(language);
    }

    // Joins the scene as the current menu, slides in and runs until it is open.
    void show(CTilvMenuNode* menu);
    // Game frames: the session's step, the engine's frame and one frame of sound.
    void step(int count);
    // Runs until the current menu is open (at most a few seconds).
    void stepUntilOpen();
    // A touch on the item with this index of the current menu, as the main layer hands it over.
    void tapItem(int index);
    // The Back key, read by the current menu in the next frame.
    void pressBack();

    CTilvMenuNode* current() const { return session.m_currentMenu.get(); }
    CTilvCircle* item(int index) const;
    std::string currentName() const;
    std::string modalName() const;

    CTilvGameManager& session = CTilvGameManager::GetInstance();
    eng::AudioDevice& device = eng::AudioDevice::getInstance();
};
