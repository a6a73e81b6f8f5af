#include "game/menus/CTilvMenuGameOver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/gameplay/CTilvQuestion.h"
#include "game/gameplay/CTilvScore.h"
#include "game/gameplay/CTilvStar.h"
#include "game/harness/GameBot.h"
#include "game/platform/CTilvHostBridge.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"
#include "tests/game/fakes/GameOverTestBase.h"

namespace {

using Bridge = CTilvHostBridge;

class GameOverTest : public GameOverTestBase {
protected:
    static int stageOfGroup(int group) {
        for (int stage = 0; stage < CTilvQuestion::kStageNum; ++stage) {
            if (CTilvQuestion::getHintGroup(stage) == group) {
                return stage;
            }
        }
        ADD_FAILURE() << "no stage of hint group " << group;
        return 0;
    }
    // The tip text the menu shows, "" for none.
    static std::string tipText(const CTilvMenuGameOver* menu) {
        for (const eng::Node* child : menu->getChildren()) {
            const auto* circle = dynamic_cast<const CTilvCircle*>(child);
            if (circle != nullptr && child->getTag() == CTilvMenuNode::kTagTextFirst &&
                circle->getSubLabel() != nullptr) {
                return circle->getSubLabel()->getString();
            }
        }
        return "";
    }
    static std::string localized(const char* key) { return CTilvLocalize::getString(key, key); }
    int iconAdsShown() const {
        int shown = calls("registerSpotInline");
        for (const auto& call : host.callsTo("setVisibility")) {
            shown += std::get<bool>(call.args[1]) ? 1 : 0;
        }
        return shown;
    }
    // The ad network's full-screen show (its icon show takes more arguments).
    int interstitialsShown() const {
        int shown = 0;
        for (const auto& call : host.callsTo("show")) {
            shown += call.args.size() == 1 ? 1 : 0;
        }
        return shown;
    }
    void setLeaderboardRank(int rank) { host.add(Bridge::kActivityClass, "getRank", "()I", rank); }
};

TEST_F(GameOverTest, EveryThirdResultShowsAnInterstitialAndTheBannerAndInPracticeATip) {
    const int stage = stageOfGroup(0);
    for (int game = 1; game <= 7; ++game) {
        SCOPED_TRACE(testing::Message() << "game-over " << game);
        host.clearCalls();
        CTilvMenuGameOver* menu = finishGame(GM::kGameModePractice, stage, 1200);
        ASSERT_NE(menu, nullptr);
        const bool third = game % 3 == 0;
        EXPECT_EQ(menu->interstitialNow, third);
        EXPECT_EQ(calls("showAdView"), third ? 1 : 0) << "the banner";
        EXPECT_EQ(calls("showMiddleBanner"), third ? 0 : 1);
        EXPECT_EQ(iconAdsShown(), 1);
        EXPECT_EQ(menu->getChildByTag(CTilvMenuNode::kTagTips) != nullptr, third);
        EXPECT_EQ(tipText(menu).empty(), !third);
        frames(1);
        EXPECT_EQ(interstitialsShown(), third ? 1 : 0) << "in the next frame";
    }
    // Try Mode keeps the same count and never shows a tip.
    host.clearCalls();
    finishGame(GM::kGameModeTry, 0, 100);
    CTilvMenuGameOver* third = finishGame(GM::kGameModeTry, 0, 100);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->interstitialNow);
    EXPECT_EQ(calls("showAdView"), 1);
    EXPECT_EQ(third->getChildByTag(CTilvMenuNode::kTagTips), nullptr);
    EXPECT_NE(
        third->getChildByTag(CTilvMenuNode::kTagItemFirst + CTilvMenuGameOver::kItemLeaderboard),
        nullptr);
    EXPECT_EQ(third->getChildByTag(CTilvMenuNode::kTagItemFirst + CTilvMenuGameOver::kItemShare),
              nullptr);
}

TEST_F(GameOverTest, TheLargeTipsKeepEveryAdvertisementOffTheScreen) {
    struct Case {
        int group;
        int tip;
        int fontSize;
    };
    for (const Case c : {Case{6, 10, 15}, Case{7, 11, 11}, Case{8, 12, 11}, Case{5, 9, 15}}) {
        SCOPED_TRACE(testing::Message() << "group " << c.group);
        const int stage = stageOfGroup(c.group);
        finishGame(GM::kGameModePractice, stage, 100);
        finishGame(GM::kGameModePractice, stage, 100);
        host.clearCalls();
        CTilvMenuGameOver* menu = finishGame(GM::kGameModePractice, stage, 100);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->tipShown, c.tip);
        EXPECT_EQ(menu->tipFontSize, c.fontSize);
        const bool suppressed = c.group != 5;
        EXPECT_EQ(menu->adsSuppressed, suppressed);
        EXPECT_EQ(calls("showAdView") + calls("showMiddleBanner"), suppressed ? 0 : 1);
        EXPECT_EQ(iconAdsShown(), suppressed ? 0 : 1);
    }
}

TEST_F(GameOverTest, TipsWalkTheirGroupWithOneCursorForTheWholeProcess) {
    // Shown on every third game-over: on a group-3 stage the tips go 6, 7, 5, 6.
    const int stage = stageOfGroup(3);
    std::vector<int> shown;
    for (int game = 1; game <= 12; ++game) {
        CTilvMenuGameOver* menu = finishGame(GM::kGameModePractice, stage, 100);
        ASSERT_NE(menu, nullptr);
        if (menu->tipShown != 0) {
            shown.push_back(menu->tipShown);
        }
        if (game == 3) {
            EXPECT_EQ(tipText(menu), localized("Tips_06"));
            const auto* picture =
                dynamic_cast<const CTilvCircle*>(menu->getChildByTag(CTilvMenuNode::kTagTips));
            ASSERT_NE(picture, nullptr);
            EXPECT_NE(picture->getSprite(), nullptr) << "the picture Tips_06.png";
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{6, 7, 5, 6}));

    // The cursor is shared: the single tip of group 1 from anywhere, group 0 from where it is.
    CTilvMenuGameOver* menu = finishGame(GM::kGameModePractice, stage, 100);
    ASSERT_NE(menu, nullptr);
    int cursor = 2;
    EXPECT_EQ(menu->getHint(1, cursor), 3);
    EXPECT_EQ(menu->getHint(1, cursor), 3);
    EXPECT_EQ(menu->getHint(0, cursor), 2);
    EXPECT_EQ(menu->getHint(3, cursor), 7);
    EXPECT_EQ(menu->getHint(0, cursor), 1) << "past the end of group 0: its first tip";
}

TEST_F(GameOverTest, TheTitleAndTheSharedLineNameTheStageAndTheScore) {
    CTilvMenuGameOver* menu = finishGame(GM::kGameModePractice, 9, 1234);
    ASSERT_NE(menu, nullptr);
    frames(180);
    const std::vector<std::string> lines = letterLines(menu);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "3-2");
    EXPECT_EQ(lines[1], "SCORE 1234");
    EXPECT_EQ(lines[2], "BEST 1234");
    EXPECT_EQ(menu->shareText, "3-2 SCORE:1234");

    tapItem(CTilvMenuGameOver::kItemShare);
    const auto posts = host.callsTo("postShare");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NE(std::get<std::string>(posts[0].args[0]).find("\n3-2 SCORE:1234\n"),
              std::string::npos);
    EXPECT_EQ(currentMenuClass(), "CTilvMenuGameOver") << "sharing leaves the results up";

    CTilvMenuGameOver* tryMenu = finishGame(GM::kGameModeTry, 0, 800);
    ASSERT_NE(tryMenu, nullptr);
    frames(180);
    EXPECT_EQ(letterLines(tryMenu)[0], "TRY MODE");
    EXPECT_EQ(tryMenu->shareText, "TRY MODE SCORE:800");
}

TEST_F(GameOverTest, EachResultAwardsAtMostOneNewAchievement) {
    const CTilvSaveData& save = CTilvSaveData::GetInstance();
    const auto held = [&save] {
        std::vector<int> flags;
        for (int i = 1; i <= 9; ++i) {
            if (save.getAchievementsEnable(i)) {
                flags.push_back(i);
            }
        }
        return flags;
    };
    // Stage 1-3 has none of its own.
    finishGame(GM::kGameModePractice, 2, 60000);
    EXPECT_EQ(held(), (std::vector<int>{1})) << "the first finished game, whatever its score";
    finishGame(GM::kGameModePractice, 2, 60000);
    EXPECT_EQ(held(), (std::vector<int>{1, 2}));
    finishGame(GM::kGameModeTry, 0, 60000);
    EXPECT_EQ(held(), (std::vector<int>{1, 2, 3}));
    finishGame(GM::kGameModePractice, 2, 49999);
    EXPECT_EQ(held(), (std::vector<int>{1, 2, 3})) << "below the third mark";
    finishGame(GM::kGameModePractice, 2, 50000);
    EXPECT_EQ(held(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(GameOverTest, TheLastStageOfEachRowHasAnAchievementThatComesBeforeTheScoreOnes) {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    save.setAchievementsEnable(1);
    // A new stage award ends the chain even with a score worth the first score award.
    finishGame(GM::kGameModePractice, 3, 60000);
    EXPECT_TRUE(save.getAchievementsEnable(5));
    EXPECT_FALSE(save.getAchievementsEnable(2));
    const int stages[] = {7, 11, 15, 23};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "stage " << stages[i]);
        finishGame(GM::kGameModePractice, stages[i], 0);
        EXPECT_TRUE(save.getAchievementsEnable(6 + i)) << "whatever the score";
    }
    EXPECT_FALSE(save.getAchievementsEnable(2));
    // Held already: the score awards follow.
    finishGame(GM::kGameModePractice, 23, 60000);
    EXPECT_TRUE(save.getAchievementsEnable(2));
    EXPECT_FALSE(save.getAchievementsEnable(3));
}

TEST_F(GameOverTest, ReachingTheUnlockMarkOnALockedNextStageLeadsToTheGrid) {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    struct Case {
        int stage;
        int score;
        int earlierBest;  // on the same stage
        bool grid;
    };
    const Case cases[] = {
        {4, 5000, 0, true},      // stage 6 opens
        {4, 4999, 0, false},     // not yet
        {4, 7000, 6000, false},  // stage 6 was open already
        {15, 9000, 0, false},    // stage 17 and after are always open
        {23, 9000, 0, false},    // the last stage
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " score " << c.score);
        save.setModeHighScore(c.earlierBest, CTilvQuestion::getMode(c.stage),
                              CTilvQuestion::getLevel(c.stage));
        CTilvMenuGameOver* menu = finishGame(GM::kGameModePractice, c.stage, c.score);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->nextUnlocked, c.grid);
        EXPECT_EQ(calls("sendEvent") > 0, c.grid) << "the unlock is reported";
        host.clearCalls();
        tapItem(CTilvMenuGameOver::kItemStart);
        EXPECT_EQ(currentMenuClass(), c.grid ? "CTilvMenuMode" : "CTilvMenuStart");
        EXPECT_EQ(session.m_state, c.grid ? GM::kGameStateIdle : GM::kGameStateStart);
        EXPECT_GT(calls("hideMiddleBanner"), 0) << "closed with its advertisements";
        frames(120);
        EXPECT_EQ(starCount(false), 0) << "and its stars";
    }
}

TEST_F(GameOverTest, StartOpensTheReviewRequestWhenItsCountRunsOutButNotWithAnInterstitial) {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    save.setReviewEnable(false);
    save.setReviewCheckCount(2);
    finishGame(GM::kGameModePractice, 0, 100);
    tapItem(CTilvMenuGameOver::kItemStart);
    EXPECT_EQ(save.getReviewCheckCount(), 1);
    EXPECT_EQ(currentMenuClass(), "CTilvMenuStart") << "not yet: the game restarts";

    CTilvMenuGameOver* second = finishGame(GM::kGameModePractice, 0, 100);
    ASSERT_NE(second, nullptr);
    host.clearCalls();
    tapItem(CTilvMenuGameOver::kItemStart);
    EXPECT_EQ(currentModalClass(), "CTilvModalShareReviewLock");
    EXPECT_EQ(session.m_currentMenu.get(), second) << "the results stay under the request";
    EXPECT_NE(second->menuState, CTilvMenuNode::kMenuStateClosing);
    EXPECT_EQ(session.m_state, GM::kGameStateIdle);
    EXPECT_EQ(calls("hideMiddleBanner"), 1);
    EXPECT_EQ(save.getReviewCheckCount(), 0);
    // The player answers the request; the next START! on an interstitial result plays on.
    session.m_currentModal->removeFromParent();
    session.m_currentModal.reset();
    session.m_currentMenu.reset();
    CTilvMenuGameOver* third = finishGame(GM::kGameModePractice, 0, 100);
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(third->interstitialNow);
    tapItem(CTilvMenuGameOver::kItemStart);
    EXPECT_EQ(currentModalClass(), "");
    EXPECT_EQ(currentMenuClass(), "CTilvMenuStart");
}

TEST_F(GameOverTest, TryModeSendsTheScoreAndShowsAndSavesTheNewRank) {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    save.setRank(15);
    setLeaderboardRank(12);
    CTilvMenuGameOver* menu = finishGame(GM::kGameModeTry, 0, 3000);
    ASSERT_NE(menu, nullptr);
    const auto names = host.methodNames();
    const auto reset = std::find(names.begin(), names.end(), "resetRank");
    const auto send = std::find(names.begin(), names.end(), "sendRanking");
    ASSERT_NE(send, names.end());
    EXPECT_LT(reset, send) << "the old rank is forgotten before the score goes";
    EXPECT_EQ(std::get<int>(host.callsTo("sendRanking")[0].args[0]), 3000);

    startClock();
    runUntil(0.95f);
    EXPECT_FALSE(menu->rankShown) << "the rank waits a second";
    EXPECT_EQ(save.getRank(), 15);
    host.clearCalls();
    runUntil(1.1f);
    ASSERT_TRUE(menu->rankShown);
    EXPECT_EQ(save.getRank(), 12);
    EXPECT_EQ(calls("resetRank"), 1);
    // The letters drop in 1.5 s after the display is built.
    const CTilvCircle* first = nullptr;
    for (const eng::Node* child : menu->getChildren()) {
        const auto* circle = dynamic_cast<const CTilvCircle*>(child);
        if (circle != nullptr && circle->getButtonLabel() != nullptr &&
            circle->getButtonLabel()->getString() == "R") {
            first = circle;
        }
    }
    ASSERT_NE(first, nullptr);
    const float above = first->getPositionY();
    EXPECT_GE(above, 568.0f) << "above the window";
    runUntil(2.45f);
    EXPECT_FLOAT_EQ(first->getPositionY(), above) << "not yet falling";
    runUntil(2.7f);
    EXPECT_LT(first->getPositionY(), above) << "falling at about 2.5 s";
    runUntil(5.0f);
    const std::vector<std::string> lines = letterLines(menu);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "RANK:12"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), " 3 UP!"), lines.end());
    runUntil(8.0f);
    EXPECT_EQ(save.getRank(), 12) << "shown once";
    EXPECT_EQ(calls("resetRank"), 1);

    tapItem(CTilvMenuGameOver::kItemLeaderboard);
    EXPECT_EQ(calls("presentRanking"), 1);
    EXPECT_EQ(currentMenuClass(), "CTilvMenuGameOver");
}

TEST_F(GameOverTest, WithoutARankFromTheLeaderboardNothingIsShownOrSaved) {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    save.setRank(15);
    for (const int reported : {0, -1}) {
        SCOPED_TRACE(testing::Message() << "rank " << reported);
        setLeaderboardRank(reported);
        CTilvMenuGameOver* menu = finishGame(GM::kGameModeTry, 0, 3000);
        ASSERT_NE(menu, nullptr);
        frames(300);
        EXPECT_FALSE(menu->rankShown);
        EXPECT_EQ(save.getRank(), 15);
    }
}

TEST_F(GameOverTest, TheBestScoreIsSavedAndShownPerModeAndStage) {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    struct Case {
        GM::kGameMode mode;
        int stage;
        int score;
        int best;
    };
    const Case cases[] = {
        {GM::kGameModeTry, 0, 3000, 3000},    {GM::kGameModeTry, 0, 2000, 3000},
        {GM::kGameModePractice, 6, 900, 900}, {GM::kGameModePractice, 6, 4200, 4200},
        {GM::kGameModePractice, 7, 100, 100}, {GM::kGameModeTry, 0, 3001, 3001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.mode << " stage " << c.stage << " score " << c.score);
        CTilvMenuGameOver* menu = finishGame(c.mode, c.stage, c.score);
        ASSERT_NE(menu, nullptr);
        frames(180);
        const std::vector<std::string> lines = letterLines(menu);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[1], "SCORE " + std::to_string(c.score));
        EXPECT_EQ(lines[2], "BEST " + std::to_string(c.best));
        const int saved = c.mode == GM::kGameModeTry
                              ? save.getHighScore()
                              : save.getModeHighScore(CTilvQuestion::getMode(c.stage),
                                                      CTilvQuestion::getLevel(c.stage));
        EXPECT_EQ(saved, c.best);
        EXPECT_EQ(starCount(false), 5);
        EXPECT_EQ(starCount(true), CTilvStar::GetInstance().getStarNum(c.score));
    }
}

TEST_F(GameOverTest, BackTheItemAndBackTheKeyLeaveForTheTopMenuWithTheStarsAndBanners) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "the Back key" : "the Back item");
        CTilvMenuGameOver* menu = finishGame(GM::kGameModePractice, 0, 2600);
        ASSERT_NE(menu, nullptr);
        frames(150);
        ASSERT_EQ(starCount(false), 5);
        host.clearCalls();
        if (key) {
            session.m_isBackKey = true;
            frames(1);
        } else {
            tapItem(CTilvMenuGameOver::kItemBack);
        }
        EXPECT_EQ(currentMenuClass(), "CTilvMenuTop");
        EXPECT_EQ(menu->menuState, CTilvMenuNode::kMenuStateClosing);
        EXPECT_EQ(calls("hideMiddleBanner"), 1);
        frames(120);
        EXPECT_EQ(starCount(false), 0) << "the result stars leave with the results";
        EXPECT_EQ(menu->getParent(), nullptr) << "the results have gone";
    }
}

TEST_F(GameOverTest, TheBackKeyWaitsWhileADialogIsUpOverTheResults) {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    CTilvMenuGameOver* menu = finishGame(GM::kGameModePractice, 0, 100);
    ASSERT_NE(menu, nullptr);
    save.setReviewEnable(false);
    save.setReviewCheckCount(0);
    tapItem(CTilvMenuGameOver::kItemStart);
    ASSERT_EQ(currentModalClass(), "CTilvModalShareReviewLock");
    session.m_isBackKey = true;
    frames(1);
    EXPECT_EQ(session.m_currentMenu.get(), menu);
    EXPECT_NE(menu->menuState, CTilvMenuNode::kMenuStateClosing);
}

// A whole practice game, played by the bot, up to the results and what they leave saved.
TEST_F(GameOverTest, AGamePlayedToTheEndLeavesItsResultsSaved) {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    session.m_gameMode = GM::kGameModePractice;
    session.m_stageIndex = 0;
    session.m_practiceMode = CTilvQuestion::getMode(0);
    session.m_level = CTilvQuestion::getLevel(0);
    session.toStart();
    GameBot bot;
    int frame = 0;
    for (; frame < 70 * 60 &&
           dynamic_cast<CTilvMenuGameOver*>(session.m_currentMenu.get()) == nullptr;
         ++frame) {
        if (session.m_state == GM::kGameStateActive) {
            if (const auto tap = bot.nextTap()) {
                session.touchBegan(*tap);
            }
        }
        frames(1);
    }
    auto* menu = dynamic_cast<CTilvMenuGameOver*>(session.m_currentMenu.get());
    ASSERT_NE(menu, nullptr) << "no results after " << frame << " frames";
    EXPECT_GT(frame, 61 * 60) << "the game ran its whole time";
    const int score = CTilvScore::GetInstance().m_score;
    EXPECT_GT(score, 0) << "the bot scored";
    EXPECT_EQ(save.getModeHighScore(CTilvQuestion::getMode(0), CTilvQuestion::getLevel(0)), score);
    EXPECT_TRUE(save.getAchievementsEnable(1));
    frames(180);
    const std::vector<std::string> lines = letterLines(menu);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "1-1");
    EXPECT_EQ(lines[1], "SCORE " + std::to_string(score));
    EXPECT_EQ(lines[2], "BEST " + std::to_string(score));
    EXPECT_EQ(starCount(true), CTilvStar::GetInstance().getStarNum(score));
    EXPECT_EQ(session.m_state, GM::kGameStateIdle);
}

}  // namespace
