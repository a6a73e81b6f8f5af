/*
 * Launches the game against a recording host and checks what the top menu offers, where its items
 * lead and which dialogs cover it. Save data and language decide the contents: finished tutorial
 * and games, the lock on Try Mode and the bottom row. These values must be set before the menu is
 * built, so tests write them ahead of launch() or create(). A typical test then lets the menu
 * settle, taps an item and reads the current menu or dialog, the last sound and the recorded host
 * calls. PlusOneTest does the launch and the first tap in its SetUp, so its tests begin with the
 * lock dialog open.
 */
#include "game/menus/CTilvMenuTop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/CTilvMainScene.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/menus/CTilvMenuFlow.h"
#include "game/menus/CTilvMenuLinks.h"
#include "game/menus/CTilvModalCommon.h"
#include "game/menus/CTilvModalPlusOneLock.h"
#include "game/platform/CTilvHostBridge.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"
#include "tests/game/fakes/MenuTestBase.h"

namespace {

using Bridge = CTilvHostBridge;

// The indices of the menu's tappable items, in child order.
std::vector<int> itemIndices(const eng::Node* menu) {
    // Child order is kept, so comparing the result with a list checks the order of the items as
    // well as which ones exist. Titles and other children fall outside the tag range and are
    // skipped.
    std::vector<int> indices;
    for (const eng::Node* child : menu->getChildren()) {
        if (child->getTag() >= CTilvMenuNode::kTagItemFirst &&
            child->getTag() <= CTilvMenuNode::kTagItemLast) {
            indices.push_back(child->getTag() - CTilvMenuNode::kTagItemFirst);
        }
    }
    return indices;
}

// Letters and text blocks: the title and, once it is built, the rank display.
int letterCount(const eng::Node* menu) {
    int count = 0;
    for (const eng::Node* child : menu->getChildren()) {
        // The comparison adds 1 for each child tagged from kTagTextFirst up to 599.
        count += child->getTag() >= CTilvMenuNode::kTagTextFirst && child->getTag() < 600;
    }
    return count;
}

class CTilvMenuTopTest : public MenuTestBase {
protected:
    CTilvSaveData& save = CTilvSaveData::GetInstance();

    // A player who has finished the tutorial and a game, with Try Mode open.
    void playedBefore() {
        // Entry 0 records the finished tutorial and entry 1 a finished game. With entry 0 alone
        // the greeting appears; with both it does not.
        save.setAchievementsEnable(0);
        save.setAchievementsEnable(1);
        // The Japanese notice of this version has been seen.
        save.setInfomationVersionNumber(124);
    }
    // Counts all the calls since the record was last cleared, so a test interested in a single
    // action has to clear it first.
    size_t callCount(const std::string& method) const { return host->callsTo(method).size(); }
    // The top menu as a screen returning home builds it.
    CTilvMenuNode* goHome() {
        CTilvMenuNode* next = CTilvMenuLinks::topMenu();
        // Control passes at once, and the new menu is returned without waiting for it to open. A
        // caller that wants to tap it must settle first.
        CTilvMenuFlow::passControl(currentMenu(), next);
        return next;
    }
};

TEST_F(CTilvMenuTopTest, AFreshInstallOffersOnlyTheTutorialWhichLeavesNoMenuCurrent) {
    launch();
    // Held by reference because the test still asks for its state and parent after the menu has
    // left the scene.
    eng::RefPtr<CTilvMenuNode> menu(currentMenu());
    ASSERT_NE(menu.get(), nullptr) << "the first menu opens in the frame after launch";
    EXPECT_STREQ(menu->menuClassName(), "CTilvMenuTop");
    EXPECT_EQ(menu->getParent(), mainLayer()) << "the first top menu lives in the main layer";
    EXPECT_EQ(menu->getLocalZOrder(), 80);
    // With nothing saved, item 0 stands alone and starts the tutorial.
    EXPECT_EQ(itemIndices(menu.get()), std::vector<int>{0});
    EXPECT_EQ(letterCount(menu.get()), 6) << "KOBETA";
    EXPECT_EQ(currentModal(), nullptr);

    ASSERT_TRUE(settle());
    // A lone item stands in the middle; once Try Mode is beside it the pair moves to 0.3 and 0.7.
    // The position is read after settling, when the items are at rest.
    EXPECT_EQ(item(menu.get(), 0)->getPosition(), at(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(menu->getChildByTag(CTilvMenuNode::kTagTextFirst)->getPositionY(),
                    at(0.0f, 0.7f).y);
    tapItem(menu.get(), 0);
    EXPECT_EQ(currentMenu(), nullptr) << "no menu is current while the tutorial runs";
    // Starting the tutorial also stores the lock on Try Mode, which the next test sets by hand to
    // continue from this point.
    EXPECT_TRUE(save.getPlusOneLockEnable());
    EXPECT_EQ(menu->menuState, CTilvMenuNode::kMenuStateClosing);
    EXPECT_EQ(lastSe(), CTilvSound::kCueOk);
    seconds(2.0f);
    EXPECT_EQ(menu->getParent(), nullptr) << "slid out and gone";
}

TEST_F(CTilvMenuTopTest, TheFirstTopMenuAfterTheTutorialGreetsAndTheNextOneShowsTheAds) {
    setLanguage(eng::LanguageType::JAPANESE);  // the icon advertisement is Japanese only
    // Entry 0 without entry 1 is the state between the tutorial and the first game, which brings
    // up the greeting and the arrow.
    save.setAchievementsEnable(0);
    save.setPlusOneLockEnable(true);  // set when the tutorial was started
    launch();
    CTilvMenuNode* first = currentMenu();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->menuClassName(), "CTilvMenuTop");
    // The extra parentheses are needed because the preprocessor would otherwise split the braced
    // list at its commas into several macro arguments.
    EXPECT_EQ(itemIndices(first), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_NE(item(first, 0)->getChildByTag(CTilvCircle::kTagMenuArrow), nullptr);
    EXPECT_TRUE(item(first, 1)->locked);
    EXPECT_EQ(callCount("checkRank"), 0u) << "a locked Try Mode asks for no rank";
    ASSERT_NE(dynamic_cast<CTilvModalCommon*>(currentModal()), nullptr);
    // The dialog is a child of the scene itself, while the first top menu is a child of the main
    // layer. The cast gives both sides the same pointer type for the comparison.
    EXPECT_EQ(currentModal()->getParent(), static_cast<eng::Node*>(runningScene()));
    EXPECT_EQ(sceneChild(CTilvModalCommon::kTag), currentModal());
    EXPECT_EQ(textOf(currentModal()),
              CTilvLocalize::getString("common_modal_message00", "common_modal_message00"));
    // While the greeting is up neither advertisement may be requested; both requests are expected
    // from the next top menu.
    EXPECT_EQ(callCount("showAdView"), 0u);
    EXPECT_EQ(callCount("registerSpotInline"), 0u);

    ASSERT_TRUE(settle());
    tapItem(currentModal(), CTilvModalCommon::kIndexOk);
    seconds(2.0f);

    // Nothing in the save data is changed by the test between the two menus, so the missing arrow
    // and dialog come from this being the second top menu of the run.
    CTilvMenuNode* next = goHome();
    EXPECT_STREQ(next->menuClassName(), "CTilvMenuTop");
    EXPECT_EQ(item(next, 0)->getChildByTag(CTilvCircle::kTagMenuArrow), nullptr);
    EXPECT_EQ(currentModal(), nullptr);
    EXPECT_EQ(sceneChild(CTilvModalCommon::kTag), nullptr);
    // Exactly one call in the whole run, as the record has not been cleared since launch.
    EXPECT_EQ(callCount("showAdView"), 1u);
    EXPECT_EQ(callCount("registerSpotInline"), 1u);
}

TEST_F(CTilvMenuTopTest, APlayerWhoHasPlayedGetsNoGreetingEvenOnTheFirstMenu) {
    playedBefore();
    launch();
    ASSERT_NE(currentMenu(), nullptr);
    EXPECT_EQ(item(currentMenu(), 0)->getChildByTag(CTilvCircle::kTagMenuArrow), nullptr);
    EXPECT_FALSE(item(currentMenu(), 1)->locked);
    // An open Try Mode needs the player's rank, so building the menu asks the host for it once;
    // the locked one in the previous test did not ask.
    EXPECT_EQ(callCount("checkRank"), 1u);
    EXPECT_EQ(currentModal(), nullptr);
}

TEST_F(CTilvMenuTopTest, TheBottomRowDependsOnTheLanguage) {
    playedBefore();
    launch();
    struct Case {
        eng::LanguageType language;
        std::vector<int> items;
        // Preferences shares the row with More Games on Japanese devices, at 0.5 and 0.75. In the
        // other languages it takes the 0.75 place itself.
        float settingX;
    };
    const Case cases[] = {
        {eng::LanguageType::JAPANESE, {0, 1, 3, 4}, 0.5f},
        {eng::LanguageType::ENGLISH, {0, 1, 3}, 0.75f},
        {eng::LanguageType::FRENCH, {0, 1, 3}, 0.75f},
    };
    for (const Case& c : cases) {
        setLanguage(c.language);
        // The menu is created directly and not made current, so each language gets a fresh one
        // without a new launch, and its positions can be read at once.
        eng::RefPtr<CTilvMenuNode> menu(CTilvMenuTop::create(CTilvMenuNode::kTagMenu));
        EXPECT_EQ(itemIndices(menu.get()), c.items) << static_cast<int>(c.language);
        EXPECT_EQ(item(menu.get(), 0)->getPosition(), at(0.3f, 0.5f));
        EXPECT_EQ(item(menu.get(), 1)->getPosition(), at(0.7f, 0.5f));
        EXPECT_EQ(item(menu.get(), 3)->getPosition(), at(c.settingX, 0.2f));
        // Item 4 is missing outside Japanese, and then there is no position to check; whether it
        // should exist was settled by the index list above.
        if (CTilvCircle* more = item(menu.get(), 4)) {
            EXPECT_EQ(more->getPosition(), at(0.75f, 0.2f));
        }
        for (const eng::Node* child : menu->getChildren()) {
            EXPECT_NE(child->getPositionX(), at(0.25f, 0.0f).x) << "nothing at a quarter width";
        }
    }
}

TEST_F(CTilvMenuTopTest, MoreGamesLeavesTheMenuInPlaceAndPreferencesHandsOver) {
    setLanguage(eng::LanguageType::JAPANESE);
    playedBefore();
    launch();
    CTilvMenuNode* menu = currentMenu();
    ASSERT_TRUE(settle());

    tapItem(menu, CTilvMenuTop::kIndexMoreGames);
    EXPECT_EQ(lastSe(), CTilvSound::kCueMenuFirst + 4);
    const auto wall = host->callsTo("show");
    ASSERT_FALSE(wall.empty());
    // The last call named show is the one examined, and its class tells the advertisement wall
    // apart from other host classes.
    EXPECT_EQ(wall.back().className, Bridge::kAdSdkClass);
    // The wall is opened by the host, so the menu must remain the same object and stay open, ready
    // for the next tap.
    EXPECT_EQ(currentMenu(), menu);
    EXPECT_EQ(menu->menuState, CTilvMenuNode::kMenuStateOpen);

    seconds(1.0f);  // the tapped item settles back
    tapItem(menu, CTilvMenuTop::kIndexSetting);
    EXPECT_EQ(lastSe(), CTilvSound::kCueOk);
    ASSERT_NE(currentMenu(), nullptr);
    EXPECT_STREQ(currentMenu()->menuClassName(), "CTilvMenuSetting");
    EXPECT_EQ(menu->menuState, CTilvMenuNode::kMenuStateClosing);
    const auto events = host->callsTo("sendEvent");
    // Both taps are counted together because the record is not cleared in between, and the events
    // must come in the order of the taps. The third argument carries the label.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(std::get<std::string>(events[0].args[2]), "wallAd");
    EXPECT_EQ(std::get<std::string>(events[1].args[2]), "setting");
}

TEST_F(CTilvMenuTopTest, PracticeAndTryModeHandOverToTheirMenus) {
    playedBefore();
    launch();
    struct Case {
        int index;
        const char* next;
        const char* label;
    };
    const Case cases[] = {
        {CTilvMenuTop::kIndexPractice, "CTilvMenuMode", "mode"},
        {CTilvMenuTop::kIndexTry, "CTilvMenuRank", "rank"},
    };
    for (const Case& c : cases) {
        eng::RefPtr<CTilvMenuNode> top(currentMenu());
        ASSERT_STREQ(top->menuClassName(), "CTilvMenuTop");
        ASSERT_TRUE(settle());
        // Launching and returning home make host calls of their own; clearing here leaves just
        // those of the tap, so one event can be demanded.
        host->clearCalls();
        tapItem(top.get(), c.index);
        EXPECT_EQ(top->menuState, CTilvMenuNode::kMenuStateClosing) << c.next;
        ASSERT_NE(currentMenu(), nullptr);
        EXPECT_STREQ(currentMenu()->menuClassName(), c.next);
        EXPECT_EQ(lastSe(), CTilvSound::kCueOk) << c.next;
        const auto events = host->callsTo("sendEvent");
        ASSERT_EQ(events.size(), 1u) << c.next;
        EXPECT_EQ(std::get<std::string>(events[0].args[1]), "MenuTop");
        EXPECT_EQ(std::get<std::string>(events[0].args[2]), c.label);
        // The next pass begins by asserting that a top menu is current, so the destination menu
        // has to be replaced before the loop goes round.
        goHome();
    }
}

TEST_F(CTilvMenuTopTest, BackOnTheTopMenuEndsTheApplication) {
    launch();
    // The first menu opens a frame after launch, so some frames must run before the key has a menu
    // to act on.
    frames(10);
    EXPECT_FALSE(eng::Director::getInstance()->isEndRequested());
    // The back key acts on release, so no press is sent.
    eng::EventDispatcher::getInstance().dispatchKeyReleased(eng::KeyCode::Back);
    frames(1);
    EXPECT_TRUE(eng::Director::getInstance()->isEndRequested());
}

TEST_F(CTilvMenuTopTest, BackOverTheGreetingDoesNotEndTheApplication) {
    save.setAchievementsEnable(0);  // the tutorial is done, no game yet: the greeting shows
    launch();
    // If no dialog were up, the key would reach the top menu and the test would check something
    // else, so this is asserted first.
    ASSERT_NE(dynamic_cast<CTilvModalCommon*>(currentModal()), nullptr);
    eng::EventDispatcher::getInstance().dispatchKeyReleased(eng::KeyCode::Back);
    frames(1);
    EXPECT_FALSE(eng::Director::getInstance()->isEndRequested());
    ASSERT_TRUE(settle());
    // Closing the greeting by its item hands the back key to the menu beneath, and the same key
    // release now ends the application.
    tapItem(currentModal(), CTilvModalCommon::kIndexOk);
    eng::EventDispatcher::getInstance().dispatchKeyReleased(eng::KeyCode::Back);
    frames(1);
    EXPECT_TRUE(eng::Director::getInstance()->isEndRequested()) << "with the greeting gone it does";
}

TEST_F(CTilvMenuTopTest, TheRankShowsAboutASecondInOnlyForARankAndOnlyOnce) {
    playedBefore();
    save.setRank(15);
    // Rank 0 stands for no rank and must add no text; rank 12 is three places better than the
    // saved 15.
    for (const int rank : {0, 12}) {
        // Sets the host's answer before the menu is created, so the menu built in this pass gets
        // the rank under test.
        host->add(Bridge::kActivityClass, "getRank", "()I", rank);
        eng::RefPtr<CTilvMenuNode> menu(CTilvMenuTop::create(CTilvMenuNode::kTagMenu));
        // The menu is advanced by calling update directly, so the time it sees is exactly the
        // number of steps taken here.
        auto* top = static_cast<CTilvMenuTop*>(menu.get());
        const int title = letterCount(top);
        // 57 steps of a sixtieth make 0.95 seconds. The 12 that follow bring it to 1.15, so the
        // display must be built between those two moments.
        for (int i = 0; i < 57; ++i) {
            top->update(1.0f / 60.0f);
        }
        EXPECT_EQ(letterCount(top), title) << "not before a second; rank " << rank;
        for (int i = 0; i < 12; ++i) {
            top->update(1.0f / 60.0f);
        }
        // "RANK:12" and " 3 UP!" against the saved 15.
        const int expected = rank >= 1 ? title + 7 + 6 : title;
        // Spaces count as letters here: 7 for the rank and 6 for the gain. With a title of six
        // letters, rank 12 gives 19 in all and rank 0 stays at six.
        EXPECT_EQ(letterCount(top), expected) << rank;
        EXPECT_EQ(top->rankShown, rank >= 1);
        // Two more seconds would be enough for a repeated timer to build the display again, which
        // would raise the count.
        for (int i = 0; i < 120; ++i) {
            top->update(1.0f / 60.0f);
        }
        EXPECT_EQ(letterCount(top), expected) << "built once; rank " << rank;
    }
}

TEST_F(CTilvMenuTopTest, ALaunchStraightIntoAGameShowsNoTopMenu) {
    playedBefore();
    CTilvMainScene::setSeedOverride(1);
    eng::Director::getInstance()->runWithScene(CTilvMainScene::scene());
    // This must come before any frame runs, because the first top menu is opened in the frame
    // after launch. The scene is therefore run directly here instead of through launch().
    CTilvGameManager::GetInstance().toStart();  // what --start does before the first frame
    frames(5);
    ASSERT_NE(currentMenu(), nullptr);
    EXPECT_STREQ(currentMenu()->menuClassName(), "CTilvMenuStart");
    // Looking through the layer's children also catches a top menu that was opened and then
    // replaced, which the current menu alone would not reveal.
    for (const eng::Node* child : mainLayer()->getChildren()) {
        EXPECT_EQ(dynamic_cast<const CTilvMenuTop*>(child), nullptr);
    }
}

// Both tests start from the same moment: Try Mode is locked, it has just been tapped and the
// dialog has opened in the same call.
class PlusOneTest : public CTilvMenuTopTest {
protected:
    void SetUp() override {
        CTilvMenuTopTest::SetUp();
        playedBefore();
        // Set after playedBefore and ahead of launch, so the menu is built with Try Mode present
        // but locked.
        save.setPlusOneLockEnable(true);
        launch();
        top = currentMenu();
        // A failed ASSERT in SetUp makes the framework skip the test body, so the tests do not run
        // against a menu that is still moving.
        ASSERT_TRUE(settle());
        // Cleared just before the tap, so the counts in the tests start with the opening of the
        // dialog.
        host->clearCalls();
        tapItem(top.get(), CTilvMenuTop::kIndexTry);
    }
    // The menu that opened the dialog. Holding it keeps its state readable after it is replaced
    // and guarantees that a new top menu has a different address.
    eng::RefPtr<CTilvMenuNode> top;
};

TEST_F(PlusOneTest, ALockedTryModeRefusesAndASuccessfulPlusOneOpensIt) {
    EXPECT_EQ(lastSe(), CTilvSound::kCueMistake);
    ASSERT_NE(dynamic_cast<CTilvModalPlusOneLock*>(currentModal()), nullptr);
    EXPECT_EQ(sceneChild(CTilvModalPlusOneLock::kTag), currentModal());
    EXPECT_EQ(currentMenu(), top.get()) << "the top menu stays under the dialog";
    const auto reset = host->callsTo("setPlusOneSuccess");
    // Opening the dialog sets the host's result to 0 once, so a success left from an earlier visit
    // is not taken as the answer to this one.
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_EQ(std::get<int>(reset[0].args[0]), 0);

    // 0.9 seconds is still too early, and 0.2 more makes 1.1, so the request must fall between the
    // two.
    seconds(0.9f);
    EXPECT_EQ(callCount("setPlusOneButton"), 0u);
    seconds(0.2f);
    EXPECT_EQ(callCount("setPlusOneButton"), 1u) << "the host's button a second after opening";

    // From now on the host reports success. The dialog notices within a single frame, so it must
    // be asking for the result as it runs.
    host->add(Bridge::kActivityClass, "getPlusOneSuccess", "()I", 1);
    frames(1);
    EXPECT_FALSE(save.getPlusOneLockEnable());
    EXPECT_EQ(callCount("deletePlusOneButton"), 1u);
    EXPECT_EQ(currentModal(), nullptr);
    ASSERT_NE(currentMenu(), nullptr);
    // Success does not unlock the item in place: a new top menu is built from the changed save
    // data and the old one closes.
    EXPECT_NE(currentMenu(), top.get());
    EXPECT_STREQ(currentMenu()->menuClassName(), "CTilvMenuTop");
    EXPECT_FALSE(item(currentMenu(), CTilvMenuTop::kIndexTry)->locked);
    EXPECT_EQ(top->menuState, CTilvMenuNode::kMenuStateClosing);
    seconds(2.0f);
    EXPECT_EQ(sceneChild(CTilvModalPlusOneLock::kTag), nullptr);
    EXPECT_EQ(top->getParent(), nullptr);
    // Still the single call from before, so the closed dialog did not ask for the button again
    // during those two seconds.
    EXPECT_EQ(callCount("setPlusOneButton"), 1u);
}

TEST_F(PlusOneTest, ClosedWithinItsFirstSecondTheDialogNeverShowsTheButton) {
    CTilvModalNode* dialog = currentModal();
    ASSERT_NE(dialog, nullptr);
    CTilvCircle* closeItem = item(dialog, CTilvModalPlusOneLock::kIndexClose);
    int waited = 0;
    // The close item is ready once its slide action has ended. Waiting frame by frame, not with
    // settle(), keeps the tap as early as possible, and the limit of 60 frames stops the loop if
    // the slide does not finish.
    while (closeItem->getActionByTag(CTilvCircle::kActionTagSlide) != nullptr && waited < 60) {
        frames(1);
        ++waited;
    }
    ASSERT_LT(waited, 60) << "the close item is tappable within the first second";
    tapItem(dialog, CTilvModalPlusOneLock::kIndexClose);
    EXPECT_EQ(currentModal(), nullptr);
    EXPECT_EQ(lastSe(), CTilvSound::kCueOk);
    // The removal is sent on closing even though the button was not yet requested.
    EXPECT_EQ(callCount("deletePlusOneButton"), 1u);
    // Two seconds carry the run past the moment when the button was due, so a request still
    // pending after the close would be recorded.
    seconds(2.0f);
    EXPECT_EQ(callCount("setPlusOneButton"), 0u);
    // Closing without a success leaves everything as it was: the lock stays saved, the item stays
    // locked and the same top menu remains current.
    EXPECT_TRUE(save.getPlusOneLockEnable());
    EXPECT_TRUE(item(top.get(), CTilvMenuTop::kIndexTry)->locked);
    EXPECT_EQ(currentMenu(), top.get());
    EXPECT_EQ(sceneChild(CTilvModalPlusOneLock::kTag), nullptr);
}

}  // namespace
