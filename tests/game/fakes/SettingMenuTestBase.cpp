/*
 * Launches the game headless and works its settings menu by taps and the back key. Asset root,
 * audio output and seed override are in place before the application launches, since the launch
 * builds on them. The waiting helpers run frames until a menu or item reaches a state, and they
 * look up the session's current menu each time, so they follow a change of menu.
 */
#include "tests/game/fakes/SettingMenuTestBase.h"

#include "engine/resources/FileUtils.h"
#include "game/app/CTilvMainScene.h"
#include "game/menus/CTilvMenuFlow.h"
#include "game/menus/CTilvMenuSetting.h"
#include "game/widgets/CTilvCircle.h"

void SettingMenuTestBase::SetUp() {
    eng::FileUtils::getInstance().setResourceRoot(KOBETA_ASSET_DIR);
    // Opened before the game's own initialise, which then only counts and loads the cues.
    device.initializeLoopback(44100);
    CTilvMainScene::setSeedOverride(1);
    ASSERT_TRUE(loop.open(GameLoop::Mode::Headless));
    loop.setApplication(&application);
    application.applicationDidFinishLaunching();
    frames(2);
}

void SettingMenuTestBase::frames(int n) {
    // The condition says yes n times and then no: for n = 2 it sees 2 and 1, then stops at 0. A
    // zero or negative count says no at once.
    loop.run([&n] { return n-- > 0; }, [] {});
}

void SettingMenuTestBase::openSettings() {
    CTilvMenuFlow::passControl(session.m_currentMenu.get(),
                               CTilvMenuSetting::create(CTilvMenuNode::kTagMenu));
    waitOpen();
    ASSERT_EQ(currentName(), "CTilvMenuSetting");
}

void SettingMenuTestBase::openPanel(int settingsIndex) {
    tapItem(settingsIndex);
    waitOpen();
}

void SettingMenuTestBase::waitOpen() {
    for (int i = 0; i < 300; ++i) {
        if (current() != nullptr && current()->menuState == CTilvMenuNode::kMenuStateOpen) {
            return;
        }
        frames(1);
    }
    // FAIL leaves only this helper; the calling function carries on after it.
    FAIL() << "the current menu did not open: " << currentName();
}

void SettingMenuTestBase::tapItem(int index) {
    CTilvCircle* circle = nullptr;
    for (int i = 0; i < 300; ++i) {
        // Looked up again on each pass, as the item may not exist yet or the menu may have changed
        // during the frame.
        circle = item(index);
        if (circle != nullptr && circle->getActionByTag(CTilvCircle::kActionTagSlide) == nullptr) {
            break;
        }
        frames(1);
    }
    ASSERT_NE(circle, nullptr) << "no item " << index << " on " << currentName();
    const eng::Vec2 at = circle->getWorldPosition();
    loop.touchBegan(at);
    loop.touchEnded(at);
}

void SettingMenuTestBase::pressBack() {
    loop.keyBack();
    frames(1);
}

CTilvMenuNode* SettingMenuTestBase::current() const {
    return session.m_currentMenu.get();
}

std::string SettingMenuTestBase::currentName() const {
    return current() != nullptr ? current()->menuClassName() : "no menu";
}

CTilvCircle* SettingMenuTestBase::item(int index) const {
    if (current() == nullptr) {
        return nullptr;
    }
    // Null both when no child has the tag and when the child is not a CTilvCircle.
    return dynamic_cast<CTilvCircle*>(
        current()->getChildByTag(CTilvMenuNode::kTagItemFirst + index));
}

bool SettingMenuTestBase::highlighted(const CTilvCircle* circle) {
    return circle != nullptr && circle->getChildByTag(CTilvCircle::kTagCurrentChoice) != nullptr;
}

int SettingMenuTestBase::highlights(int index, int count) const {
    int n = 0;
    for (int i = index; i < index + count; ++i) {
        // A missing item is null and counts as not highlighted.
        n += highlighted(item(i));
    }
    return n;
}
