/*
 * Checks the dialog that asks for a review: which text it shows, what Yes and No write to the save
 * data, and which menu is current afterwards. Each test puts a menu in place, opens the dialog
 * over it through openOver() and mostly answers through answer(), which waits for the scene to
 * settle before it taps. Opened addresses are read back from the fake host's call log, so no
 * browser is involved. The fixture holds menu and dialog by counted reference because both are
 * examined after they have left the screen.
 */
#include "game/menus/CTilvModalShareReviewLock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "game/app/BuildConfig.h"
#include "game/app/CTilvGameTypes.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/menus/CTilvMenuFlow.h"
#include "game/menus/CTilvMenuGameOver.h"
#include "game/menus/CTilvMenuSound.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"
#include "tests/game/fakes/MenuTestBase.h"

namespace {

class CTilvModalShareReviewLockTest : public MenuTestBase {
protected:
    CTilvSaveData& save = CTilvSaveData::GetInstance();

    void SetUp() override {
        MenuTestBase::SetUp();
        save.setAchievementsEnable(0);
        save.setAchievementsEnable(1);
        save.setReviewEnable(false);  // as the end of the tutorial leaves it
        launch();
    }
    // The dialog over `under`, made the current menu as its own screen would be.
    CTilvModalShareReviewLock* openOver(CTilvMenuNode* under) {
        // The menu has to be current before the dialog is created, so that the dialog finds it as
        // the menu underneath when an answer is given.
        CTilvMenuFlow::passControl(currentMenu(), under);
        menu = under;
        dialog = CTilvModalShareReviewLock::create(true);
        return dialog.get();
    }
    bool answer(int index) {
        // A non-fatal check, because the ASSERT macros return without a value and so cannot be
        // used in a function that returns bool.
        EXPECT_TRUE(settle());
        return tapItem(dialog.get(), index);
    }
    std::vector<std::string> openedUrls() const {
        std::vector<std::string> urls;
        for (const auto& call : host->callsTo("openUrl")) {
            // std::get throws if the first logged argument is not a string, so a changed call
            // signature fails the test instead of giving an empty address.
            urls.push_back(std::get<std::string>(call.args[0]));
        }
        return urls;
    }
    // Looks the stars up afresh at each call, so an empty result after closing means that they
    // were really taken off the dialog. A tagged child of another class would appear as a null
    // entry.
    std::vector<CTilvCircle*> stars() const {
        std::vector<CTilvCircle*> found;
        for (eng::Node* child : dialog->getChildren()) {
            if (child->getTag() == CTilvGameTypes::kTagStar) {
                found.push_back(dynamic_cast<CTilvCircle*>(child));
            }
        }
        return found;
    }

    eng::RefPtr<CTilvMenuNode> menu;
    eng::RefPtr<CTilvModalShareReviewLock> dialog;
};

TEST_F(CTilvModalShareReviewLockTest, TheTextAsksForMusicOnlyWhileMusicIsLocked) {
    openOver(CTilvMenuGameOver::create(CTilvMenuNode::kTagMenu));
    EXPECT_EQ(textOf(dialog.get()),
              CTilvLocalize::getString("common_modal_message10", "common_modal_message10"));
    // Set after the first dialog was built, whose text stays as it was; that is why a second
    // dialog is created to see the other message.
    save.setReviewTypeBgmLock(true);
    eng::RefPtr<CTilvModalShareReviewLock> locked(CTilvModalShareReviewLock::create(true));
    EXPECT_EQ(textOf(locked.get()),
              CTilvLocalize::getString("common_modal_message07", "common_modal_message07"));
    // Guards against both keys giving the same string, in which case the two checks above could
    // not tell the messages apart.
    EXPECT_NE(textOf(locked.get()), textOf(dialog.get()));
}

TEST_F(CTilvModalShareReviewLockTest, YesOpensTheStoreAndLeavesTheResultsInPlace) {
    openOver(CTilvMenuGameOver::create(CTilvMenuNode::kTagMenu));
    EXPECT_EQ(currentModal(), dialog.get());
    EXPECT_EQ(sceneChild(CTilvModalShareReviewLock::kTag), dialog.get());
    answer(CTilvModalShareReviewLock::kIndexYes);
    EXPECT_TRUE(save.getReviewEnable());
    EXPECT_EQ(openedUrls(), std::vector<std::string>{BuildConfig::kStoreUrlAndroid});
    EXPECT_EQ(lastSe(), CTilvSound::kCueOk);
    EXPECT_EQ(currentModal(), nullptr);
    EXPECT_EQ(currentMenu(), menu.get());
    EXPECT_NE(menu->menuState, CTilvMenuNode::kMenuStateClosing);
    seconds(2.0f);
    EXPECT_EQ(dialog->getParent(), nullptr) << "stars and all have left";
}

TEST_F(CTilvModalShareReviewLockTest, YesOverLockedMusicBuildsTheMusicMenuAgain) {
    // The lock is set before the music menu is created, so the menu is built in its locked form
    // and Yes has a reason to replace it.
    save.setReviewTypeBgmLock(true);
    openOver(CTilvMenuSound::create(CTilvMenuNode::kTagMenu));
    answer(CTilvModalShareReviewLock::kIndexYes);
    EXPECT_TRUE(save.getReviewEnable());
    EXPECT_EQ(openedUrls(), std::vector<std::string>{BuildConfig::kStoreUrlAndroid});
    EXPECT_EQ(menu->menuState, CTilvMenuNode::kMenuStateClosing);
    ASSERT_NE(currentMenu(), nullptr);
    // The fixture still holds the old menu, so its address cannot be reused and different pointers
    // prove a new object, even though the class name is the same.
    EXPECT_NE(currentMenu(), menu.get());
    EXPECT_STREQ(currentMenu()->menuClassName(), "CTilvMenuSound");
    EXPECT_EQ(currentModal(), nullptr);
}

TEST_F(CTilvModalShareReviewLockTest, NoRestartsTheCountDownAndOpensNothing) {
    setLanguage(eng::LanguageType::JAPANESE);  // the count-down runs in Japanese only
    save.setReviewCheckCount(0);
    // The stored count starts at 0 and this border is 7, so reading 7 after No shows that the
    // count was set from the border and not left alone.
    CTilvGameManager::GetInstance().m_reviewCheckCountBoderSecond = 7;
    openOver(CTilvMenuGameOver::create(CTilvMenuNode::kTagMenu));
    answer(CTilvModalShareReviewLock::kIndexNo);
    EXPECT_EQ(save.getReviewCheckCount(), 7);
    EXPECT_FALSE(save.getReviewEnable());
    EXPECT_TRUE(openedUrls().empty());
    EXPECT_EQ(lastSe(), CTilvSound::kCueOk);
    EXPECT_EQ(currentModal(), nullptr);
    EXPECT_EQ(currentMenu(), menu.get());
}

TEST_F(CTilvModalShareReviewLockTest, FiveStarsArriveASecondInAndLeaveWithTheDialog) {
    openOver(CTilvMenuGameOver::create(CTilvMenuNode::kTagMenu));
    ASSERT_EQ(stars().size(), 5u);
    seconds(0.9f);
    for (const CTilvCircle* star : stars()) {
        EXPECT_GT(star->getPositionY(), 568.0f) << "still above the window";
    }
    // Together with the 0.9 s above this makes 2.2 s, by which time all five stars must rest at
    // the same height.
    seconds(1.3f);
    for (const CTilvCircle* star : stars()) {
        EXPECT_FLOAT_EQ(star->getPositionY(), at(0.0f, 0.42f).y);
    }
    // Tapped directly, without answer(), since the 2.2 s already passed have brought the items to
    // rest.
    tapItem(dialog.get(), CTilvModalShareReviewLock::kIndexNo);
    seconds(2.0f);
    EXPECT_TRUE(stars().empty());
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(sceneChild(CTilvModalShareReviewLock::kTag), nullptr) << "touches reach the menu";
}

}  // namespace
