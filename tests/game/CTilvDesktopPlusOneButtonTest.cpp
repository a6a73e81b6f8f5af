// The desktop's own "+1" button over the "+1" dialog: with it a player who has started the
// tutorial can open Try Mode on a machine without the phone's button.
#include "game/platform/CTilvDesktopPlusOneButton.h"

#include <gtest/gtest.h>

#include "engine/input/EventDispatcher.h"

#include "game/menus/CTilvMenuTop.h"
#include "game/menus/CTilvModalNode.h"
#include "game/platform/CTilvDesktopHost.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"
#include "tests/game/fakes/MenuTestBase.h"

namespace {

class DesktopPlusOneButtonTest : public MenuTestBase {
protected:
    void SetUp() override {
        MenuTestBase::SetUp();
        // The desktop answers the host calls, not the recorder.
        host.reset();
        CTilvDesktopHost::registerMethods();
        CTilvSaveData& save = CTilvSaveData::GetInstance();
        save.setAchievementsEnable(0);
        save.setAchievementsEnable(1);
        save.setPlusOneLockEnable(true);  // set when the tutorial was started
    }
    // A tap as the window delivers it: through the dispatcher, where the button listens ahead
    // of the main layer.
    // By value: the button under the touch may be gone when the touch ends.
    void windowTap(eng::Vec2 position) {
        eng::EventDispatcher::getInstance().dispatchTouchBegan(0, position);
        frames(1);
        eng::EventDispatcher::getInstance().dispatchTouchEnded(0, position);
    }
    static CTilvCircle* button() {
        return dynamic_cast<CTilvCircle*>(sceneChild(CTilvDesktopPlusOneButton::kTag));
    }
};

TEST_F(DesktopPlusOneButtonTest, TheButtonAppearsAfterASecondAndItsTapOpensTryMode) {
    launch();
    ASSERT_TRUE(settle());
    CTilvMenuNode* top = currentMenu();
    ASSERT_TRUE(item(top, CTilvMenuTop::kIndexTry)->locked);
    tapItem(top, CTilvMenuTop::kIndexTry);
    ASSERT_NE(currentModal(), nullptr);
    EXPECT_STREQ(currentModal()->menuClassName(), "CTilvModalPlusOneLock");
    seconds(0.9f);
    EXPECT_EQ(button(), nullptr) << "the button waits a second";
    seconds(1.5f);
    ASSERT_NE(button(), nullptr);
    EXPECT_GT(button()->getLocalZOrder(), currentModal()->getLocalZOrder());

    windowTap(button()->getPosition());
    frames(2);
    EXPECT_FALSE(CTilvSaveData::GetInstance().getPlusOneLockEnable());
    EXPECT_EQ(currentModal(), nullptr) << "the dialog has gone";
    EXPECT_EQ(button(), nullptr) << "and the button with it";
    ASSERT_NE(currentMenu(), top);
    ASSERT_STREQ(currentMenu()->menuClassName(), "CTilvMenuTop");
    ASSERT_TRUE(settle());
    EXPECT_FALSE(item(currentMenu(), CTilvMenuTop::kIndexTry)->locked) << "Try Mode is open";
}

TEST_F(DesktopPlusOneButtonTest, ClosingTheDialogTakesTheButtonAndKeepsTheLock) {
    launch();
    ASSERT_TRUE(settle());
    tapItem(currentMenu(), CTilvMenuTop::kIndexTry);
    seconds(2.5f);
    ASSERT_NE(button(), nullptr);
    tapItem(currentModal(), 0);  // close
    frames(2);
    EXPECT_EQ(button(), nullptr);
    EXPECT_TRUE(CTilvSaveData::GetInstance().getPlusOneLockEnable());
    // A tap where the button stood now reaches the menu under it, not a "+1".
    windowTap(at(0.5f, 0.49f));
    EXPECT_EQ(CTilvDesktopPlusOneButton::getSuccess(), 0);
}

}  // namespace
