/*
 * Checks the score: the points for an answer, the number on screen that counts up to the total,
 * the high score, and the award that flies from an enemy to the display. m_score takes an award at
 * once, while the label follows in ten ticks driven by update(), which the fixture runs each
 * frame. Tests therefore step an exact number of frames before they read the label. The score
 * object is a singleton that outlives its display, which init() rebuilds and leaveDisplay() takes
 * away.
 */
#include "game/gameplay/CTilvScore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/gameplay/CTilvEnemy.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/settings/CTilvSaveData.h"
#include "tests/game/fakes/DisplayLayerTestBase.h"

namespace {

using GM = CTilvGameManager;

class ScoreTest : public DisplayLayerTestBase {
protected:
    void SetUp() override {
        // The base class has to go first, since init() puts the display into the display layer.
        DisplayLayerTestBase::SetUp();
        score().init();
        stepEveryFrame([](float dt) { CTilvScore::GetInstance().update(dt); });
    }
    static CTilvScore& score() { return CTilvScore::GetInstance(); }
    // Looked up by tag on each call, since init() replaces the node. The result is null once the
    // display has left.
    eng::Node* display() const { return displayChild(GM::kTagScore); }
    // The number the display shows: its one label tagged as current.
    std::string shown() const {
        // Replaced labels remain children while they fade, but under another tag, so the tag tells
        // the current one apart. Call this only while the display exists.
        int current = 0;
        std::string text;
        for (eng::Node* child : display()->getChildren()) {
            if (child->getTag() == CTilvScore::kTagLabel) {
                ++current;
                text = static_cast<eng::Label*>(child)->getString();
            }
        }
        EXPECT_EQ(current, 1) << "exactly one current label";
        return text;
    }
    // The shown number after each of the next n frames.
    std::vector<std::string> shownOverFrames(int n) {
        // Element i is the text after frame i + 1, so index 27 means the 28th frame.
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            frames(1);
            out.push_back(shown());
        }
        return out;
    }
};

TEST_F(ScoreTest, AnAnswerIsWorthAHundredTimesComboPlusOne) {
    struct Case {
        int combo;
        int points;
    };
    for (const Case c : {Case{0, 100}, Case{1, 200}, Case{5, 600}, Case{9, 1000}}) {
        EXPECT_EQ(score().getAddScore(false, 0, c.combo), c.points) << "combo " << c.combo;
    }
}

TEST_F(ScoreTest, InitBuildsTheDisplayAtZeroAndReplacesAnOldOne) {
    // Stands for a previous game's total. init() has to clear it and take out the old display too,
    // or two nodes would carry kTagScore.
    score().m_score = 700;
    score().init();
    EXPECT_EQ(score().m_score, 0);
    EXPECT_EQ(score().m_displayScore, 0);
    int displays = 0;
    for (eng::Node* child : GM::GetInstance().m_displayLayer->getChildren()) {
        displays += child->getTag() == GM::kTagScore ? 1 : 0;
    }
    EXPECT_EQ(displays, 1);
    // 15% of the width 320 is 48, and 95% of the height 568 is 539.6.
    EXPECT_FLOAT_EQ(display()->getPositionX(), 320.0f * 0.15f);
    EXPECT_FLOAT_EQ(display()->getPositionY(), 568.0f * 0.95f);
    auto* icon = dynamic_cast<eng::Sprite*>(display()->getChildByTag(CTilvScore::kTagIcon));
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->getTexture(), nullptr) << "the star image is found";
    EXPECT_EQ(icon->getPosition(), eng::Vec2(-15.0f, 0.0f));
    auto* label = static_cast<eng::Label*>(display()->getChildByTag(CTilvScore::kTagLabel));
    EXPECT_EQ(label->getString(), "0");
    // Anchored at its left edge, so a longer number grows to the right, away from the star.
    EXPECT_EQ(label->getAnchorPoint(), eng::Vec2(0.0f, 0.5f));
    EXPECT_FLOAT_EQ(label->getScaleY(), 1.5f);
    EXPECT_FLOAT_EQ(label->getScaleX(), 1.5f * 0.7f) << "narrow digits";
}

TEST_F(ScoreTest, AnAwardCountsUpInTenTicksOfAFiftiethOfASecondEach) {
    // A game's first award starts ticking at once; from then on a tick is three frames apart.
    score().m_countTime = 0.0f;
    score().addScore(100);
    EXPECT_EQ(score().m_score, 100);
    // Each tick adds a tenth of the award, 100 / 10.
    EXPECT_EQ(score().m_addStep, 10);
    // Ticks fall on frames 1, 4, 7 and so on. The ninth comes at frame 25, so index 26 still shows
    // 90; the tenth comes at frame 28, which is index 27.
    const std::vector<std::string> first = shownOverFrames(30);
    EXPECT_EQ(first[0], "10");
    EXPECT_EQ(first[26], "90");
    EXPECT_EQ(first[27], "100") << "the tenth tick, 0.45 s after the first";

    score().addScore(200);
    // Here the first tick comes three frames after the award, so 120 appears at index 2. The step
    // is 200 / 10 = 20, and the tenth tick falls on frame 30, index 29.
    const std::vector<std::string> second = shownOverFrames(31);
    const std::vector<std::string> expected = {
        "100", "100", "120", "120", "120", "140", "140", "140", "160", "160", "160",
        "180", "180", "180", "200", "200", "200", "220", "220", "220", "240", "240",
        "240", "260", "260", "260", "280", "280", "280", "300", "300"};
    EXPECT_EQ(second, expected) << "ten ticks, the last half a second after the award";
    EXPECT_EQ(score().m_displayScore, 300);
}

TEST_F(ScoreTest, TwoQuickCorrectAnswersScoreWithTheComboAndCountUpToTheirSum) {
    scene->addChild(GM::GetInstance().m_enemyLayer.get());
    score().m_countTime = 0.0f;
    for (const float x : {100.0f, 200.0f}) {
        CTilvEnemy* enemy = CTilvEnemy::create(eng::Vec2(x, 400.0f), 0, 26.0f);
        GM::GetInstance().m_enemyLayer->addChild(enemy);
        // The entered number has to equal the enemy's answer for hit() to succeed.
        enemy->m_inputNumber = enemy->m_answer;
        ASSERT_TRUE(enemy->hit(0.45f, 0));
        frames(60);
    }
    // The first hit counts at combo 0 and the second at combo 1, which makes them worth 100 and
    // 200.
    EXPECT_EQ(GM::GetInstance().m_conbo, 1);
    EXPECT_EQ(score().m_score, 100 + 200);
    frames(30);
    EXPECT_EQ(shown(), "300");
}

TEST_F(ScoreTest, ReplacedLabelsFadeOutAndGo) {
    score().m_countTime = 0.0f;
    score().addScore(100);
    // With m_countTime at 0 this one frame already ticks: the label 0 gives way to 10 and gets the
    // leaving tag.
    frames(1);
    int leaving = 0;
    for (eng::Node* child : display()->getChildren()) {
        const bool isLabel = dynamic_cast<eng::Label*>(child) != nullptr;
        leaving += isLabel && child->getTag() == CTilvScore::kTagLabelLeaving ? 1 : 0;
    }
    EXPECT_EQ(leaving, 1) << "the label of 0 is on its way out";
    // The last swap is at frame 28, so by frame 41 the label it replaced has had 13 frames to fade
    // and be removed.
    frames(40);
    EXPECT_EQ(display()->getChildrenCount(), 2u) << "only the icon and the current label stay";
    EXPECT_EQ(shown(), "100");
}

TEST_F(ScoreTest, ANewAwardDuringACountUpRestartsFromTheTotalBeforeIt) {
    score().m_countTime = 0.0f;
    score().addScore(100);
    frames(4);
    EXPECT_EQ(shown(), "20");
    // The total is 100 and the label shows 20 at this point. Counting resumes from 100 in steps of
    // 20, so the label jumps from 20 to 120 at its next tick.
    score().addScore(200);
    EXPECT_EQ(score().m_displayScore, 100) << "the rest of the first count-up is skipped";
    frames(2);
    EXPECT_EQ(shown(), "20") << "the display moves at its next tick";
    frames(1);
    EXPECT_EQ(shown(), "120");
    // This is frame 29 after the award. Nine ticks, at frames 3 to 27, make 100 + 9 x 20 = 280,
    // and the tenth comes one frame later.
    frames(26);
    EXPECT_EQ(shown(), "280");
    frames(1);
    EXPECT_EQ(shown(), "300");
    // Ticking ends at the total and does not run past it.
    frames(30);
    EXPECT_EQ(shown(), "300");
}

TEST_F(ScoreTest, AnAwardThatIsNoMultipleOfTenStillLandsOnTheTotal) {
    score().m_countTime = 0.0f;
    // A tenth of 105 is 10.5 and a tenth of 7 is 0.7, so ten equal whole steps would miss the
    // total. The label must still end at 105 and then at 112.
    for (const int points : {105, 7}) {
        score().addScore(points);
        frames(60);
        EXPECT_EQ(shown(), std::to_string(score().m_score));
    }
}

// An expired timer alone must not tick: without an award the label is neither changed nor swapped,
// so only it and the icon remain.
TEST_F(ScoreTest, NothingMovesWithoutAnAward) {
    score().m_countTime = 0.0f;
    frames(10);
    EXPECT_EQ(shown(), "0");
    EXPECT_EQ(display()->getChildrenCount(), 2u);
}

TEST_F(ScoreTest, HighScoreIsKeptPerModeAndOnlyABetterScoreIsSaved) {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    constexpr int kMul = GM::kPracticeModeMul;
    constexpr int kLevel = 3;
    struct Case {
        GM::kGameMode mode;
        int saved;
        int score;
        bool better;
    };
    // Only a strictly higher score is better: 1000 against 1000 and 0 against 0 save nothing.
    const Case cases[] = {
        {GM::kGameModeTry, 1000, 999, false},      {GM::kGameModeTry, 1000, 1000, false},
        {GM::kGameModeTry, 1000, 1001, true},      {GM::kGameModePractice, 2500, 2500, false},
        {GM::kGameModePractice, 2500, 2600, true}, {GM::kGameModePractice, 0, 0, false},
    };
    for (const Case& c : cases) {
        // Written before the case's own value, which in Try Mode goes to the same key and has to
        // win. In practice mode the 50 stays and is checked below.
        save.setHighScore(50);
        save.setModeHighScore(60, GM::kPracticeModeAdd, 0);
        save.setCurrentGameModeHighScore(c.saved, c.mode, kMul, kLevel);
        score().m_score = c.score;
        EXPECT_EQ(score().updateHighScore(c.mode, kMul, kLevel), c.better)
            << c.mode << " " << c.score;
        EXPECT_EQ(save.getCurrentGameModeHighScore(c.mode, kMul, kLevel),
                  c.better ? c.score : c.saved);
        // The other mode's best and another stage's best stay as they were.
        if (c.mode == GM::kGameModePractice) {
            EXPECT_EQ(save.getHighScore(), 50);
        } else {
            EXPECT_EQ(save.getModeHighScore(GM::kPracticeModeMul, 3), 0);
        }
        EXPECT_EQ(save.getModeHighScore(GM::kPracticeModeAdd, 0), 60);
        // The cases share one store, so this stage goes back to the 0 that the Try Mode check
        // above expects.
        save.setModeHighScore(0, GM::kPracticeModeMul, 3);
    }
}

TEST_F(ScoreTest, TheAwardFliesFromAboveTheEnemyToTheDisplayAndGoes) {
    // The new award is found as the one child of the scene that is not in this snapshot.
    const std::vector<eng::Node*> before = scene->getChildren();
    score().displayScoreNumber(eng::Vec2(100.0f, 200.0f), 300);
    ASSERT_EQ(scene->getChildrenCount(), before.size() + 1);
    eng::Node* award = nullptr;
    for (eng::Node* child : scene->getChildren()) {
        if (std::find(before.begin(), before.end(), child) == before.end()) {
            award = child;
        }
    }
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(award->getPosition(), eng::Vec2(100.0f, 230.0f));
    eng::Label* label = nullptr;
    eng::Sprite* icon = nullptr;
    for (eng::Node* child : award->getChildren()) {
        if (auto* l = dynamic_cast<eng::Label*>(child)) {
            label = l;
        } else {
            icon = dynamic_cast<eng::Sprite*>(child);
        }
    }
    ASSERT_TRUE(label && icon);
    EXPECT_EQ(label->getString(), "300");
    EXPECT_FALSE(label->isOutlineEnabled() || label->isShadowEnabled());
    EXPECT_FLOAT_EQ(label->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(icon->getScale(), 0.7f);
    EXPECT_GT(label->getContentSize().width, 0.0f);
    // The icon touches the label's left edge, so its distance is half of both scaled widths. A
    // label 60 wide and an icon 20 wide would give -(21 + 7) = -28.
    EXPECT_FLOAT_EQ(icon->getPositionX(), -(label->getContentSize().width * 0.7f / 2.0f +
                                            icon->getContentSize().width * 0.7f / 2.0f));

    startClock();
    runUntil(0.3f);
    EXPECT_EQ(award->getPosition(), eng::Vec2(100.0f, 230.0f)) << "waits 0.3 s";
    // Arrival takes the award out of the scene, which could free it. This reference keeps the
    // pointer usable for the checks until release().
    award->retain();
    runUntil(0.8f);
    eng::Node* star = display()->getChildByTag(CTilvScore::kTagIcon);
    // The star's position is relative to the display, so the two add up: 48 - 15 = 33.
    EXPECT_NEAR(award->getPositionX(), display()->getPositionX() + star->getPositionX(), 1e-3f)
        << "into the display's star";
    EXPECT_NEAR(award->getPositionY(), display()->getPositionY(), 1e-3f);
    EXPECT_FLOAT_EQ(award->getScale(), 0.3f);
    // The award's scale 0.3 multiplies the label's own 0.7, and half of that width lies to the
    // right of the centre.
    const float awardRight =
        award->getPositionX() + label->getContentSize().width * 0.7f * 0.3f / 2.0f;
    EXPECT_LT(awardRight, display()->getPositionX()) << "left of the score's first digit";
    EXPECT_EQ(award->getParent(), nullptr) << "removed on arrival";
    award->release();
}

TEST_F(ScoreTest, AtTheEndTheDisplayShowsTheWholeScoreOnceTheLastAwardHasLanded) {
    struct Case {
        const char* name;
        bool awardInFlight;
        float stays;  // s from the leave request to the last frame the display is there
    };
    // The award in flight adds 0.8 s, which matches the flight in the test above: 0.3 s of waiting
    // and 0.5 s of moving.
    const Case cases[] = {{"count-up cut short", false, 0.5f}, {"award in flight", true, 1.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before ended with its display removed, so a new one has to be built.
        score().init();
        // The total and the counted value start equal, so nothing is pending. The award of 1100
        // then makes 88500, and three frames are too few for its ten ticks.
        score().m_score = 87400;
        score().m_displayScore = 87400;
        score().addScore(1100);
        if (c.awardInFlight) {
            score().displayScoreNumber(eng::Vec2(160.0f, 300.0f), 1100);
        }
        frames(3);
        ASSERT_NE(shown(), "88500") << "still counting";
        score().leaveDisplay();
        // While an award is on its way the full number is not demanded yet; it has to be there in
        // the last moments before the display leaves.
        if (!c.awardInFlight) {
            EXPECT_EQ(shown(), "88500") << "at once";
        }
        startClock();
        // Looks 0.05 s before and after the expected time, so leaving too early fails as well as
        // leaving too late.
        runUntil(c.stays - 0.05f);
        ASSERT_NE(display(), nullptr);
        EXPECT_EQ(shown(), "88500");
        runUntil(c.stays + 0.05f);
        EXPECT_EQ(display(), nullptr) << "then it leaves";
    }
}

}  // namespace
