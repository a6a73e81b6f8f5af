/*
 * Opens the dialog over the launched top menu and drives it with simulated taps. While it is up, a
 * tap on the Practice item must change nothing. After OK, the same tap must close the menu and
 * bring up the next one. The fixture launches the game and waits for it to settle before each
 * test, so the taps meet items at rest.
 */
#include "game/menus/CTilvModalCommon.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "game/audio/CTilvSound.h"
#include "game/menus/CTilvMenuTop.h"
#include "game/settings/CTilvSaveData.h"
#include "tests/game/fakes/MenuTestBase.h"

namespace {

class CTilvModalCommonTest : public MenuTestBase {
protected:
    void SetUp() override {
        MenuTestBase::SetUp();
        CTilvSaveData& save = CTilvSaveData::GetInstance();
        save.setAchievementsEnable(0);
        save.setAchievementsEnable(1);
        launch();
        menu = currentMenu();
        // A fatal failure in SetUp skips the test body, so no test taps a menu that is still
        // moving.
        ASSERT_TRUE(settle());
    }
    // Counted reference: the menu's state is read after another menu has replaced it.
    eng::RefPtr<CTilvMenuNode> menu;
};

TEST_F(CTilvModalCommonTest, NothingUnderTheDialogHearsATouchAndOkOnlyRemovesIt) {
    eng::RefPtr<CTilvModalCommon> dialog(CTilvModalCommon::create("Hello"));
    EXPECT_EQ(currentModal(), dialog.get());
    EXPECT_EQ(dialog->getTag(), CTilvModalCommon::kTag);
    EXPECT_EQ(dialog->getLocalZOrder(), 900);
    EXPECT_EQ(textOf(dialog.get()), "Hello");
    ASSERT_NE(dialog->getChildByTag(dialog->panelTag), nullptr);

    // The Practice item lies outside the panel; a miss beside everything skips nothing either.
    tapItem(menu.get(), CTilvMenuTop::kIndexPractice);
    tap(at(0.1f, 0.9f));
    EXPECT_EQ(currentMenu(), menu.get());
    EXPECT_EQ(menu->menuState, CTilvMenuNode::kMenuStateOpen);
    EXPECT_FLOAT_EQ(eng::Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);
    EXPECT_TRUE(host->callsTo("sendEvent").empty());

    ASSERT_TRUE(settle());
    tapItem(dialog.get(), CTilvModalCommon::kIndexOk);
    EXPECT_EQ(lastSe(), CTilvSound::kCueOk);
    EXPECT_EQ(currentModal(), nullptr);
    EXPECT_EQ(dialog->getChildByTag(dialog->panelTag), nullptr) << "the panel goes at once";
    EXPECT_EQ(currentMenu(), menu.get());
    EXPECT_EQ(menu->menuState, CTilvMenuNode::kMenuStateOpen);
    // The current modal is cleared at the tap, but the node leaves the scene later, so this wait
    // comes before the parent check.
    seconds(2.0f);
    EXPECT_EQ(dialog->getParent(), nullptr);

    // Gone, it blocks nothing.
    tapItem(menu.get(), CTilvMenuTop::kIndexPractice);
    EXPECT_EQ(menu->menuState, CTilvMenuNode::kMenuStateClosing);
    ASSERT_NE(currentMenu(), nullptr);
    EXPECT_STREQ(currentMenu()->menuClassName(), "CTilvMenuMode");
}

}  // namespace
