#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/services/Language.h"
#include "tests/game/fakes/RecordingHost.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng
class CTilvCircle;
class CTilvMainScene;
class CTilvMenuNode;
class CTilvModalNode;

// The game's screens as a player meets them: the built assets (hd, 320 x 568), the cue sheet on
// a loopback output, a recording host, and on launch() the running scene with the main layer and
// its whole set-up, one frame later showing the first menu. Time moves only by frames of 1/60 s;
// taps go where the main layer sends them, to CTilvGameManager::touchBegan.
class MenuTestBase : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Before launch(): the device language.
    static void setLanguage(eng::LanguageType language);
    // The main scene runs and its first frame has passed.
    void launch();

    void frames(int count);
    void seconds(float duration);
    // Frames until the current menu (and modal, if any) has finished opening; false after
    // `limit` seconds without.
    bool settle(float limit = 5.0f);

    bool tap(const eng::Vec2& position);
    // A tap on the centre of the item `index` of `menu`; fails the test when there is none.
    bool tapItem(eng::Node* menu, int index);

    // The item `index` (tag 400 + index) of `menu`, or null.
    static CTilvCircle* item(const eng::Node* menu, int index);
    // (fx * 320, fy * 568).
    static eng::Vec2 at(float fx, float fy) { return eng::Vec2(fx * 320.0f, fy * 568.0f); }

    static eng::Scene* runningScene();
    static CTilvMainScene* mainLayer();
    static CTilvMenuNode* currentMenu();
    static CTilvModalNode* currentModal();
    // The running scene's child tagged `tag` (modals use their own tags), or null.
    static eng::Node* sceneChild(int tag);
    // The text of the text block (tag 501, with a caption) of a dialog or menu; empty when none.
    static std::string textOf(const eng::Node* menu);
    // The effect cue started last, -1 for none.
    static int lastSe();

    std::unique_ptr<RecordingHost> host;
};
