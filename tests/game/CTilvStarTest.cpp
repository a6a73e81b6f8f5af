/*
 * Checks how scores become stars, which stages those scores unlock, and how the rows of stars are
 * laid out and moved on screen. Ratings and locks are read from best scores stored in the save
 * data. The rows are built into the display layer, the current modal or a menu item, and the tests
 * find them there by tag. Sliding is tested by running the clock and comparing positions.
 */
#include "game/gameplay/CTilvStar.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Sprite.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/gameplay/CTilvQuestion.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"
#include "tests/game/fakes/DisplayLayerTestBase.h"

namespace {

using GM = CTilvGameManager;

class StarTest : public DisplayLayerTestBase {
protected:
    static CTilvStar& star() { return CTilvStar::GetInstance(); }
    static void setBest(int stage, int score) {
        CTilvSaveData::GetInstance().setModeHighScore(score, CTilvQuestion::getMode(stage),
                                                      CTilvQuestion::getLevel(stage));
    }
    // Mode and level are derived from the stage, so the three arguments always agree. The result
    // is -1 for a locked stage.
    static int stars(int stage) {
        return star().getModeStar(CTilvQuestion::getMode(stage), CTilvQuestion::getLevel(stage),
                                  stage);
    }
    // Looks at direct children only. A lit star holds an inner sprite with the same tag, which
    // must not be counted as another star. A tagged child of another type shows up as null.
    static std::vector<CTilvCircle*> starsIn(eng::Node* parent) {
        std::vector<CTilvCircle*> out;
        for (eng::Node* child : parent->getChildren()) {
            if (child->getTag() == GM::kTagStar) {
                out.push_back(dynamic_cast<CTilvCircle*>(child));
            }
        }
        return out;
    }
    static bool lit(const CTilvCircle* circle) {
        return circle->getChildByTag(GM::kTagStar) != nullptr;
    }
};

TEST_F(StarTest, ScoresRateOneToFiveStarsAtBothEdgesOfEachMark) {
    struct Case {
        int score;
        int stars;
    };
    // The marks are 2500, 5000, 10000 and 15000, and reaching a mark is enough: 2499 gives one
    // star and 2500 gives two.
    const Case cases[] = {{0, 1},    {2499, 1},  {2500, 2},  {4999, 2},  {5000, 3},
                          {9999, 3}, {10000, 4}, {14999, 4}, {15000, 5}, {99999, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(star().getStarNum(c.score), c.stars) << c.score;
    }
}

TEST_F(StarTest, OnAFreshInstallOnlyTheFirstStageIsOpenWithOneStar) {
    EXPECT_EQ(stars(0), 1);
    for (int stage = 1; stage < CTilvQuestion::kStageNum; ++stage) {
        EXPECT_EQ(stars(stage), -1) << "stage " << stage;
    }
}

TEST_F(StarTest, EachStageOpensAtFiveThousandOnTheStageBeforeIt) {
    for (int stage = 0; stage + 1 < CTilvQuestion::kStageNum; ++stage) {
        setBest(stage, 4999);
        EXPECT_EQ(stars(stage + 1), -1) << "4999 on stage " << stage;
        setBest(stage, 5000);
        EXPECT_EQ(stars(stage + 1), 1) << "opened, never played: one star";
        EXPECT_EQ(stars(stage), 3) << "its own best rates it";
        if (stage + 2 < CTilvQuestion::kStageNum) {
            // The next stage has no score yet, so the one after it must still be locked.
            EXPECT_EQ(stars(stage + 2), -1) << "only the next stage opens";
        }
    }
    setBest(5, 15000);
    EXPECT_EQ(stars(5), 5);
    // Storing a best score overwrites the old one even when it is lower, so stage 4 drops from
    // 5000 to 0 and closes stage 5 again.
    setBest(4, 0);
    EXPECT_EQ(stars(5), -1) << "locked again whatever its own best";
}

TEST_F(StarTest, StagesOutsideTheTableAreLocked) {
    // A score that would open a next stage must not make an index past the table valid.
    setBest(CTilvQuestion::kStageNum - 1, 20000);
    EXPECT_EQ(star().getModeStar(0, 0, -1), -1);
    EXPECT_EQ(star().getModeStar(0, 0, CTilvQuestion::kStageNum), -1);
}

TEST_F(StarTest, ResultRowOfAZeroScoreShowsOneLitStarOfFiveAndSlidesInAfterTwoSeconds) {
    // The second argument moves the row up by a fraction of the window height, here from 0.75 to
    // 0.765 of 568.
    star().startView(0, 0.015f);
    EXPECT_EQ(star().m_starNum, 1);
    const std::vector<CTilvCircle*> row = starsIn(GM::GetInstance().m_displayLayer.get());
    ASSERT_EQ(row.size(), 5u);
    const float rowY = 568.0f * (0.75f + 0.015f);
    EXPECT_FLOAT_EQ(star().m_rowX, 160.0f);
    EXPECT_FLOAT_EQ(star().m_rowY, rowY);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(row[i], nullptr);
        EXPECT_EQ(lit(row[i]), i == 0) << i;
        EXPECT_EQ(row[i]->getSprite()->getOpacity(), i == 0 ? 100 : 64);
        EXPECT_FLOAT_EQ(row[i]->getSprite()->getScale(), 0.7f);
        // Five stars 30 apart, centred on 160, put the first at 160 - 60 = 100 and the last at
        // 220.
        EXPECT_FLOAT_EQ(row[i]->getPositionX(), 100.0f + 30.0f * static_cast<float>(i));
        EXPECT_GT(row[i]->getPositionY(), 568.0f) << "waits above the window";
    }
    auto* beat = static_cast<eng::Sprite*>(row[0]->getChildByTag(GM::kTagStar));
    EXPECT_EQ(beat->getColor(), eng::Color3B(255, 255, 64));
    EXPECT_FLOAT_EQ(beat->getScale(), 0.7f * 1.3f);

    const float startY = row[0]->getPositionY();
    startClock();
    runUntil(2.0f);
    EXPECT_FLOAT_EQ(row[0]->getPositionY(), startY);
    // The first star sets off at 2.0 s and each later one 0.05 s after its neighbour, so at 2.05 s
    // only the first has moved.
    runUntil(2.05f);
    EXPECT_LT(row[0]->getPositionY(), startY);
    EXPECT_FLOAT_EQ(row[1]->getPositionY(), startY) << "staggered by 0.05 s";
    runUntil(3.5f);
    for (const CTilvCircle* s : row) {
        EXPECT_FLOAT_EQ(s->getPositionY(), rowY);
    }
}

TEST_F(StarTest, ANewRowReplacesTheOldAndEndViewSlidesItOut) {
    star().startView(20000, 0.0f);
    // Starts a second row with no endView in between. If the old one stayed, ten stars would be
    // found below.
    star().startView(12000, 0.0f);
    std::vector<CTilvCircle*> row = starsIn(GM::GetInstance().m_displayLayer.get());
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(star().m_starNum, 4);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lit(row[i]), i < 4);
    }
    // Lets the new row settle before it is sent away; the frames after endView give it time to
    // leave and be removed.
    frames(200);
    star().endView();
    frames(120);
    EXPECT_TRUE(starsIn(GM::GetInstance().m_displayLayer.get()).empty());
}

TEST_F(StarTest, TutorialRowHighlightsTheNextStarInTheCurrentModal) {
    CTilvModalNode* modal = CTilvModalNode::create(804);
    scene->addChild(modal);
    // The tutorial row is added to the current modal, so this must be set before the call.
    GM::GetInstance().m_currentModal = modal;
    star().tutorialStartView(2, 6);
    const std::vector<CTilvCircle*> row = starsIn(modal);
    ASSERT_EQ(row.size(), 7u) << "six stars and the highlight";
    EXPECT_FLOAT_EQ(star().m_rowY, 568.0f * 0.52f);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(lit(row[i]), i < 2);
        // Six slots of 30 are 180 wide; half of that left of 160, plus half a slot, puts the first
        // star at 85.
        EXPECT_FLOAT_EQ(row[i]->getPositionX(), 160.0f - 90.0f + 15.0f + 30.0f * i);
    }
    EXPECT_TRUE(lit(row[6]));
    // The highlight is a separate lit star on top of index 2, the first one not earned, and it
    // arrives a second late.
    EXPECT_FLOAT_EQ(row[6]->getPositionX(), row[2]->getPositionX());
    EXPECT_FLOAT_EQ(row[6]->slideDelay, 1.0f);

    star().tutorialStartView(6, 6);
    EXPECT_EQ(starsIn(modal).size(), 6u) << "nothing left to highlight";
    frames(200);
    star().endTutorialView();
    frames(120);
    EXPECT_TRUE(starsIn(modal).empty());
    // The game manager outlives the test, so its reference to this modal is dropped here.
    GM::GetInstance().m_currentModal.reset();
}

TEST_F(StarTest, SmallRowSitsUnderTheStageCircle) {
    for (const int earned : {0, 3}) {
        eng::Node* item = eng::Node::create();
        star().setMultiStar(item, earned);
        const std::vector<CTilvCircle*> row = starsIn(item);
        ASSERT_EQ(row.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            // Positions are relative to the item: five stars 10 apart run from -20 to 20, 25 below
            // its origin.
            EXPECT_EQ(row[i]->getPosition(), eng::Vec2(-20.0f + 10.0f * i, -25.0f));
            EXPECT_FLOAT_EQ(row[i]->getSprite()->getScale(), 0.3f);
            EXPECT_EQ(lit(row[i]), i < earned);
        }
        // With nothing earned the first star has no inner sprite, and the lookup below would
        // return null.
        if (earned > 0) {
            EXPECT_FLOAT_EQ(row[0]->getChildByTag(GM::kTagStar)->getScale(), 0.3f * 1.1f);
        }
    }
}

}  // namespace
