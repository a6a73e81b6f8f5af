// The menu base: when items take touches, when the opening ends, the skip, the removal, the
// hand-over and the rank display.
#include "game/menus/CTilvMenuNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Label.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/menus/CTilvMenuFlow.h"
#include "game/menus/CTilvModalNode.h"
#include "game/widgets/CTilvCircle.h"
#include "tests/game/fakes/CircleSceneTestBase.h"

namespace {

using GM = CTilvGameManager;

// A small concrete menu for the tests. hitCheck() finds the item under a touch and calls hit()
// with its index, which is recorded here; a touch that the base class refuses leaves no entry.
class RecordingMenu : public CTilvMenuNode {
public:
    static RecordingMenu* create() {
        auto* menu = new RecordingMenu();
        menu->initParam(kTagMenu);
        // The menu is autoreleased, so it needs a parent or a RefPtr to live on. Tests that look
        // at it after its removal hold a RefPtr first.
        menu->autorelease();
        return menu;
    }
    void hit(const eng::Vec2& /*position*/, int index, CTilvCircle* /*circle*/) override {
        hits.push_back(index);
        // By default a hit sends the menu away, so a second touch then meets a closing menu. Tests
        // that need several hits in a row turn this off.
        if (leaveOnHit) {
            slideOut();
        }
    }
    std::vector<int> hits;
    bool leaveOnHit = true;
};

class MenuNodeTest : public CircleSceneTestBase {
protected:
    static constexpr int kItems = 4;

    void SetUp() override {
        CircleSceneTestBase::SetUp();
        menu = RecordingMenu::create();
        // Four items in one row at x 0.2, 0.4, 0.6 and 0.8 of the screen. The equal height lets
        // one y value serve as the reference for all of them.
        for (int i = 0; i < kItems; ++i) {
            items.push_back(menu->addMenuItem(CTilvMenuNode::at(0.2f + 0.2f * i, 0.5f), i,
                                              "icon_play.png", "Back"));
        }
        menu->entryMenuTitle("AB", 0.9f);  // two more sliding children, never hittable
        scene->addChild(menu, CTilvMenuNode::kZOrderMenu);
    }
    static float timeScale() {
        return eng::Director::getInstance()->getScheduler()->getTimeScale();
    }
    // The slide action exists while a circle waits for or makes its move, and is gone once the
    // circle has landed.
    static bool sliding(const CTilvCircle* circle) {
        return circle->getActionByTag(CTilvCircle::kActionTagSlide) != nullptr;
    }

    RecordingMenu* menu = nullptr;
    std::vector<CTilvCircle*> items;
};

TEST_F(MenuNodeTest, AnItemTakesTouchesOnlyOnceItsDropHasEnded) {
    menu->slideIn();
    startClock();
    for (int k = 0; k < kItems; ++k) {
        // Each item starts 0.05 s after the one before and drops for 0.7 s.
        const float landed = 0.05f * k + 0.7f;
        // The check times only grow, so the clock never has to go back: item 0 is looked at around
        // 0.70 s, item 1 around 0.75 s, item 3 around 0.85 s. The margin of 0.02 s on each side
        // allows for whole frames.
        runUntil(landed - 0.02f);
        ASSERT_TRUE(sliding(items[k])) << k;
        EXPECT_EQ(menu->hitCheck(items[k]->getPosition()), nullptr) << "item " << k << " drops";
        runUntil(landed + 0.02f);
        ASSERT_FALSE(sliding(items[k])) << k;
    }
    // Without this the first hit would start the closing, and the two null results below would
    // come from the closing menu instead of from the places touched.
    menu->leaveOnHit = false;
    EXPECT_EQ(menu->hitCheck(items[2]->getPosition()), items[2]);
    EXPECT_EQ(menu->hits, std::vector<int>{2});
    EXPECT_EQ(menu->hitIndex, 2);
    EXPECT_EQ(menu->hitCheck(CTilvMenuNode::at(0.5f, 0.1f)), nullptr) << "empty space";
    EXPECT_EQ(menu->hitCheck(menu->getChildByTag(CTilvMenuNode::kTagTextFirst)->getPosition()),
              nullptr)
        << "title letters are not items";
}

TEST_F(MenuNodeTest, TheOpeningEndsAfterTheLastStartPlusOneSecondAndASkipRunsItFiveTimesFaster) {
    // Six sliding children: the opening ends 0.05 * 6 + 1.0 s after the call.
    menu->slideIn();
    startClock();
    // Checked 0.05 s before and after the computed end of 1.3 s, which pins the change from
    // opening to open to a narrow span.
    runUntil(1.3f - 0.05f);
    EXPECT_EQ(menu->menuState, CTilvMenuNode::kMenuStateOpening);
    runUntil(1.3f + 0.05f);
    EXPECT_EQ(menu->menuState, CTilvMenuNode::kMenuStateOpen);

    menu->skipStart();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f) << "an open menu has nothing to skip";

    // The first menu is open by now, so the skip is tried on a new one. With a single item its
    // opening lasts 0.05 * 1 + 1.0 = 1.05 s.
    RecordingMenu* second = RecordingMenu::create();
    second->addMenuItem(CTilvMenuNode::at(0.5f, 0.3f), 0, "icon_play.png", "Back");
    scene->addChild(second);
    second->slideIn();
    second->skipStart();
    EXPECT_FLOAT_EQ(timeScale(), 5.0f);
    // 1.05 s of opening at five times the speed: about 13 frames.
    frames(12);
    EXPECT_EQ(second->menuState, CTilvMenuNode::kMenuStateOpening);
    frames(3);
    EXPECT_EQ(second->menuState, CTilvMenuNode::kMenuStateOpen);
    // The time scale belongs to the whole game, so the end of the opening must put it back or
    // everything after would run too fast.
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(MenuNodeTest, ALeavingMenuRefusesTouchesAndGoesInTheFrameAfterItsLastChild) {
    menu->slideIn();
    // Two seconds, well past the 1.3 s opening, so the slide out starts from an open menu.
    frames(120);
    // Held here, so that it can be asked after the scene let go of it.
    const eng::RefPtr<RecordingMenu> keep(menu);
    menu->slideOut();
    EXPECT_EQ(menu->menuState, CTilvMenuNode::kMenuStateClosing);
    EXPECT_EQ(menu->hitCheck(items[0]->getPosition()), nullptr);
    EXPECT_TRUE(menu->hits.empty());
    int framesRun = 0;
    // The bound of 600 frames keeps a child that never leaves from hanging the run; the assertion
    // after the loop then reports it.
    while (menu->getChildrenCount() != 0 && framesRun < 600) {
        frames(1);
        ++framesRun;
    }
    ASSERT_EQ(menu->getChildrenCount(), 0u);
    EXPECT_EQ(menu->getParent(), scene.get()) << "still there in the frame its last child left";
    // The removal takes one more frame: the menu first has to be found empty, and goes after that.
    frames(1);
    EXPECT_EQ(menu->getParent(), nullptr);
}

TEST_F(MenuNodeTest, TheTappedItemLeavesThreeTenthsOfASecondAfterItsTurn) {
    menu->slideIn();
    frames(120);
    const float home = items[1]->getPositionY();
    // The rest of the test needs this hit, because hit() is what starts the slide out and gives
    // the tapped item its extra delay.
    ASSERT_EQ(menu->hitCheck(items[1]->getPosition()), items[1]);  // the menu slides out
    EXPECT_FLOAT_EQ(items[1]->slideDelay, 0.3f);
    EXPECT_EQ(menu->hitCheck(items[1]->getPosition()), nullptr) << "a second tap acts no more";
    EXPECT_EQ(menu->hits.size(), 1u);
    startClock();
    // Its turn alone would start it at 0.05 s; the tap adds 0.3 s. Item 2 starts at 0.1 s.
    runUntil(0.3f);
    EXPECT_LT(items[2]->getPositionY(), home - 20.0f) << "item 2 is on its way";
    // Only the tap's little shake moves it.
    EXPECT_NEAR(items[1]->getPositionY(), home, 4.0f) << "the tapped item still waits";
    runUntil(0.45f);
    EXPECT_LT(items[1]->getPositionY(), home - 20.0f);
}

TEST_F(MenuNodeTest, ABlockingModalKeepsTouchesFromTheMenuAndTheHandOverChangesTheCurrentMenu) {
    GM& session = GM::GetInstance();
    session.init();
    const eng::RefPtr<RecordingMenu> keep(menu);
    // SetUp already put the menu into the scene, so it is detached before show() takes over. The
    // reference above must come first, since the scene may hold the last one.
    menu->removeFromParent();
    CTilvMenuFlow::show(menu);
    EXPECT_EQ(session.m_currentMenu.get(), menu);
    frames(120);
    CTilvModalNode* dialog = CTilvModalNode::create(805);
    CTilvMenuFlow::showModal(dialog);
    EXPECT_TRUE(session.touchBegan(items[0]->getPosition())) << "the dialog takes the touch";
    EXPECT_TRUE(menu->hits.empty()) << "the dialog blocks the menu";
    // The dialog is first released as the blocking modal and then taken out of the scene. The same
    // touch now reaches item 0, and the single entry in hits shows that the earlier one was not
    // kept for later.
    CTilvMenuFlow::releaseModal(dialog);
    dialog->removeFromParent();
    session.touchBegan(items[0]->getPosition());
    EXPECT_EQ(menu->hits, std::vector<int>{0});

    RecordingMenu* next = RecordingMenu::create();
    // One call makes the new menu the session's current one and attaches it to the scene at the
    // menu layer's order.
    CTilvMenuFlow::passControl(menu, next);
    EXPECT_EQ(session.m_currentMenu.get(), next);
    EXPECT_EQ(next->getParent(), scene.get());
    EXPECT_EQ(next->getLocalZOrder(), CTilvMenuNode::kZOrderMenu);
}

TEST_F(MenuNodeTest, RankChangeLines) {
    struct Case {
        int previous;
        const char* text;
        eng::Color3B colour;
    };
    // The current rank is 12, and a smaller rank is better: 15 before gives 15 - 12 = 3 up, 9
    // gives 3 down. A previous 0 means no rank is known, and 12 means no change; both give empty
    // text.
    const Case cases[] = {
        {15, " 3 UP!", eng::Color3B(96, 96, 255)},
        {9, " 3 DOWN", eng::Color3B(255, 96, 96)},
        {0, "", eng::Color3B()},
        {12, "", eng::Color3B()},
    };
    for (const Case& c : cases) {
        eng::Color3B colour;
        EXPECT_EQ(CTilvMenuNode::rankChangeText(12, c.previous, &colour), c.text) << c.previous;
        // The colour is compared just for rows with text; with an empty result nothing is drawn in
        // it.
        if (*c.text != '\0') {
            EXPECT_EQ(colour, c.colour) << c.previous;
        }
    }
}

TEST_F(MenuNodeTest, TheRankDisplayDropsLetterByLetterAfterWhatIsLeftOfItsDelay) {
    // The display waits 1.5 s less the time already elapsed. With 2.0 s gone no wait is left, with
    // 0.0 s the whole 1.5 s is.
    for (const float elapsed : {2.0f, 0.0f}) {
        RecordingMenu* board = RecordingMenu::create();
        scene->addChild(board);
        board->entryDisplayRanking(12, 15, CTilvMenuNode::at(0.5f, 0.44f), elapsed);
        std::string text;
        std::vector<CTilvCircle*> letters;
        for (eng::Node* child : board->getChildren()) {
            auto* letter = dynamic_cast<CTilvCircle*>(child);
            ASSERT_NE(letter, nullptr);
            letters.push_back(letter);
            text += letter->getButtonLabel()->getString();
        }
        EXPECT_EQ(text, "RANK:12 3 UP!");
        const eng::Label* first = letters.front()->getButtonLabel();
        const eng::Label* change = letters.back()->getButtonLabel();
        // The first letter belongs to the rank and the last to the change, which is drawn at 0.8
        // of the rank's size.
        EXPECT_FLOAT_EQ(change->getScaleX(), first->getScaleX() * 0.8f);
        const float above = letters.front()->getPositionY();
        EXPECT_GT(above, 568.0f) << "the letters wait above the window";
        startClock();
        runUntil(0.1f);
        // With 2 s already gone the first letter drops at once; with none, 1.5 s later.
        if (elapsed > 1.5f) {
            EXPECT_LT(letters.front()->getPositionY(), above);
        } else {
            EXPECT_FLOAT_EQ(letters.front()->getPositionY(), above);
            // The first letter starts at 1.5 s, so it is still at 1.45 s and has moved by 1.6 s.
            // The second starts at 1.6 s and has not moved yet.
            runUntil(1.45f);
            EXPECT_FLOAT_EQ(letters.front()->getPositionY(), above);
            runUntil(1.6f);
            EXPECT_LT(letters.front()->getPositionY(), above);
            EXPECT_FLOAT_EQ(letters[1]->getPositionY(), above) << "0.1 s behind the first";
        }
        board->removeFromParent();
    }
}

}  // namespace
