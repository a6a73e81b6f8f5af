#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioDevice.h"
#include "game/app/CTilvApplication.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/harness/GameLoop.h"

class CTilvCircle;
class CTilvMenuNode;

// The game launched headless as a player starts it, on a loopback audio output with the
// build's cue sheet (so the cues and volumes played can be read back), and the settings menu
// opened over whatever the launch showed.
class SettingMenuTestBase : public ::testing::Test {
protected:
    void SetUp() override;

    void frames(int n);
    void seconds(float s) { frames(static_cast<int>(s * 60.0f) + 1); }

    // A fresh settings menu, current and fully open.
    void openSettings();
    // From the open settings menu: taps its item `index` and waits for the panel to open.
    void openPanel(int settingsIndex);
    // Waits for item `index` of the current menu to stand still, then taps its centre.
    void tapItem(int index);
    void pressBack();
    // Frames until the current menu has finished opening (at most five seconds).
    void waitOpen();

    CTilvMenuNode* current() const;
    std::string currentName() const;
    CTilvCircle* item(int index) const;
    static bool highlighted(const CTilvCircle* circle);
    // How many items index..index+count-1 of the current menu carry the highlight.
    int highlights(int index, int count) const;

    GameLoop loop;
    CTilvApplication application;
    CTilvGameManager& session = CTilvGameManager::GetInstance();
    eng::AudioDevice& device = eng::AudioDevice::getInstance();
};
