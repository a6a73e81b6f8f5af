/*
 * Ends games with a chosen mode, stage and score and checks what the results menu shows, saves and
 * asks of the host. finishGame returns the new menu; the tests then read its fields, its child
 * nodes, the save data and the calls the fake host recorded. The count that makes each third
 * result special and the tip cursor carry over from one menu to the next, so the number and order
 * of finishGame calls matter within a test. Letters, stars and the rank move in over time and need
 * frames or runUntil before they are read. Recorded calls add up until clearCalls.
 */
#include "game/menus/CTilvMenuGameOver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/core/Utf8.h"
#include "engine/resources/BMFont.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Language.h"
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

// An upright rectangle in world points with y growing upwards; overlaps and united rely on x0 <=
// x1 and y0 <= y1, which worldBox ensures.
struct Box {
    float x0, y0, x1, y1;
    // Glyph boxes that only touch (within half a point) do not count.
    bool overlaps(const Box& o) const {
        constexpr float kTouch = 0.5f;
        // On each axis the shared stretch must be longer than half a point: 0..10 and 9.6..20 only
        // touch, 0..10 and 9..20 overlap.
        return x0 + kTouch < o.x1 && o.x0 + kTouch < x1 && y0 + kTouch < o.y1 && o.y0 + kTouch < y1;
    }
    // The smallest box around both, gaps included, so a letter line built this way also covers the
    // space between its letters.
    Box united(const Box& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

Box worldBox(const eng::Node* node, float x0, float y0, float x1, float y1) {
    // Only two opposite corners are converted. That gives the exact box for moved, scaled or
    // mirrored nodes and for quarter turns, but not for a node at a slant.
    const eng::Vec2 a = node->convertToWorldSpace(eng::Vec2(x0, y0));
    const eng::Vec2 b = node->convertToWorldSpace(eng::Vec2(x1, y1));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Box contentBox(const eng::Node* node) {
    return worldBox(node, 0.0f, 0.0f, node->getContentSize().width, node->getContentSize().height);
}

// The inked box of a one-character bitmap-font label, from the font's glyph record.
Box glyphBox(const eng::Label* label) {
    const eng::BMFont* font = label->getFont();
    // Glyph records are in the font's pixels, and the content scale says how many of them make a
    // point.
    const float toPoints = 1.0f / font->getContentScale();
    const float top = label->getContentSize().height;
    // An empty box at the label's top left corner, returned as it is for a character without ink,
    // such as the space in "TRY MODE". United with a line, it still stretches that line's box up
    // to this corner.
    Box box = worldBox(label, 0.0f, top, 0.0f, top);
    // Each inked glyph replaces the box and no advance is added, so the result is right only for a
    // single character.
    for (const char32_t c : eng::Utf8::decode(label->getString())) {
        const eng::BMFont::Glyph* g = font->getGlyph(static_cast<uint32_t>(c));
        if (g == nullptr || g->width == 0) {
            continue;
        }
        const float x0 = static_cast<float>(g->xOffset) * toPoints;
        // yOffset counts down from the top of the line while y grows upwards. With a top of 40, a
        // scale of 2, an offset of 6 and a height of 20, the glyph spans 27 to 37.
        const float y1 = top - static_cast<float>(g->yOffset) * toPoints;
        box = worldBox(label, x0, y1 - static_cast<float>(g->height) * toPoints,
                       x0 + static_cast<float>(g->width) * toPoints, y1);
    }
    return box;
}

// The lines a top-aligned, centred text box fills: across its whole width, or for one line
// across the text's own advance.
Box textBox(const eng::Label* label) {
    const float width = label->getContentSize().width;
    const float top = label->getContentSize().height;
    // The label's box may be taller than its text: two lines of 18 points in a box 60 high fill
    // only 24 to 60.
    const float used = static_cast<float>(label->getLineCount()) * label->getLineHeight();
    float x0 = 0.0f;
    float x1 = width;
    // For several lines the whole width is taken without measuring each one, which can make the
    // box too wide but not too narrow for text wrapped to that width.
    if (label->getLineCount() == 1) {
        const eng::BMFont* font = label->getFont();
        // Taken from the label's line height, not the content scale, so the size the label is set
        // in counts: 15 points for a font line of 30 gives 0.5.
        const float toPoints = label->getLineHeight() / static_cast<float>(font->getLineHeight());
        float advance = 0.0f;
        for (const char32_t c : eng::Utf8::decode(label->getString())) {
            // A character the font lacks adds no advance.
            if (const eng::BMFont::Glyph* g = font->getGlyph(static_cast<uint32_t>(c))) {
                advance += static_cast<float>(g->xAdvance) * toPoints;
            }
        }
        // Centres the line: an advance of 80 in a width of 200 runs from 60 to 140.
        x0 = (width - advance) / 2.0f;
        x1 = x0 + advance;
    }
    return worldBox(label, x0, top - used, x1, top);
}

std::string describe(const Box& b) {
    // snprintf cuts a longer text to fit and still terminates it.
    char text[96];
    std::snprintf(text, sizeof text, "x %.1f..%.1f y %.1f..%.1f", b.x0, b.x1, b.y0, b.y1);
    return text;
}

class GameOverTest : public GameOverTestBase {
protected:
    static int stageOfGroup(int group) {
        // The first stage of the group is taken. ADD_FAILURE is used because the ASSERT macros
        // need a function returning void; the test is marked failed and goes on with stage 0.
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
            // Not each child is a circle, so the null check has to come before the label is asked
            // for.
            const auto* circle = dynamic_cast<const CTilvCircle*>(child);
            if (circle != nullptr && child->getTag() == CTilvMenuNode::kTagTextFirst &&
                circle->getSubLabel() != nullptr) {
                return circle->getSubLabel()->getString();
            }
        }
        return "";
    }
    // Copied into a std::string at once, because a found text lasts only until the autorelease
    // pool is cleared.
    static std::string localized(const char* key) { return CTilvLocalize::getString(key, key); }
    // Registering the spot counts as one show, and so does each setVisibility call whose second
    // argument is true; calls that hide it add nothing.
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
    // The fake host answers getRank with this number; "()I" is the JNI signature for no arguments
    // and an int result. It has to be set before the menu asks.
    void setLeaderboardRank(int rank) { host.add(Bridge::kActivityClass, "getRank", "()I", rank); }
};

TEST_F(GameOverTest, EveryThirdResultShowsAnInterstitialAndTheBannerAndInPracticeATip) {
    const int stage = stageOfGroup(0);
    for (int game = 1; game <= 7; ++game) {
        SCOPED_TRACE(testing::Message() << "game-over " << game);
        // Without this the counts below would add up over all the results so far.
        host.clearCalls();
        CTilvMenuGameOver* menu = finishGame(GM::kGameModePractice, stage, 1200);
        ASSERT_NE(menu, nullptr);
        const bool third = game % 3 == 0;
        EXPECT_EQ(menu->interstitialNow, third);
        EXPECT_EQ(calls("showAdView"), third ? 1 : 0) << "the banner";
        EXPECT_EQ(calls("showMiddleBanner"), third ? 0 : 1);
        EXPECT_EQ(iconAdsShown(), 1);
        EXPECT_EQ(menu->getChildByTag(CTilvMenuNode::kTagTips) != nullptr, third);
        // Picture and text go together: a tip's text is there exactly when its picture node is.
        EXPECT_EQ(tipText(menu).empty(), !third);
        // The banners are counted as soon as the menu exists, the interstitial only after one more
        // frame.
        frames(1);
        EXPECT_EQ(interstitialsShown(), third ? 1 : 0) << "in the next frame";
    }
    // Try Mode keeps the same count and never shows a tip.
    host.clearCalls();
    // The seven practice results left the count at 7, so this is the eighth and the next one the
    // ninth, a multiple of three.
    finishGame(GM::kGameModeTry, 0, 100);
    CTilvMenuGameOver* third = finishGame(GM::kGameModeTry, 0, 100);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->interstitialNow);
    // Counted over both Try Mode results, so the eighth must have shown no banner of this kind.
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
    // Group 5 is the counterexample: it has a tip as well, but its advertisements stay.
    for (const Case c : {Case{6, 10, 15}, Case{7, 11, 11}, Case{8, 12, 11}, Case{5, 9, 15}}) {
        SCOPED_TRACE(testing::Message() << "group " << c.group);
        const int stage = stageOfGroup(c.group);
        // Two results without a tip bring the count to the one under test. Each row uses three
        // games, so the next row starts in step.
        finishGame(GM::kGameModePractice, stage, 100);
        finishGame(GM::kGameModePractice, stage, 100);
        host.clearCalls();
        CTilvMenuGameOver* menu = finishGame(GM::kGameModePractice, stage, 100);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->tipShown, c.tip);
        EXPECT_EQ(menu->tipFontSize, c.fontSize);
        const bool suppressed = c.group != 5;
        EXPECT_EQ(menu->adsSuppressed, suppressed);
        // Either kind of banner will do here; what matters is one in all, or none.
        EXPECT_EQ(calls("showAdView") + calls("showMiddleBanner"), suppressed ? 0 : 1);
        EXPECT_EQ(iconAdsShown(), suppressed ? 0 : 1);
    }
}

TEST_F(GameOverTest, TipsWalkTheirGroupWithOneCursorForTheWholeProcess) {
    // Shown on every third game-over: on a group-3 stage the tips go 6, 7, 5, 6.
    const int stage = stageOfGroup(3);
    std::vector<int> shown;
    // Twelve results give four tips, enough to see the group of three wrap round.
    for (int game = 1; game <= 12; ++game) {
        CTilvMenuGameOver* menu = finishGame(GM::kGameModePractice, stage, 100);
        ASSERT_NE(menu, nullptr);
        // Zero stands for a result without a tip.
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
    // Fits a cursor that starts at 0 and steps before it is used: places 1, 2, 0 and 1 in the
    // group 5, 6, 7.
    EXPECT_EQ(shown, (std::vector<int>{6, 7, 5, 6}));

    // The cursor is shared: the single tip of group 1 from anywhere, group 0 from where it is.
    CTilvMenuGameOver* menu = finishGame(GM::kGameModePractice, stage, 100);
    ASSERT_NE(menu, nullptr);
    int cursor = 2;
    // The cursor steps first and returns to 0 when it passes the end of the group. From 2 it goes
    // to 3 and back to 0, giving tip 3; then to 1 and back to 0, tip 3 again; then to 1, the
    // second tip of group 0; then to 2, the third of group 3; and then to 3 and back to 0, the
    // first of group 0.
    EXPECT_EQ(menu->getHint(1, cursor), 3);
    EXPECT_EQ(menu->getHint(1, cursor), 3);
    EXPECT_EQ(menu->getHint(0, cursor), 2);
    EXPECT_EQ(menu->getHint(3, cursor), 7);
    EXPECT_EQ(menu->getHint(0, cursor), 1) << "past the end of group 0: its first tip";
}

TEST_F(GameOverTest, TheTitleAndTheSharedLineNameTheStageAndTheScore) {
    // Stage indexes start at 0 and the names at 1, with four stages in each of the first rows: 9
    // is two full rows and one more, so "3-2".
    CTilvMenuGameOver* menu = finishGame(GM::kGameModePractice, 9, 1234);
    ASSERT_NE(menu, nullptr);
    // Gives the letters time to come down before they are read as lines.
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
    // The line feeds on both sides make sure that the shared text has a line of its own in the
    // post.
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
    // Collects the numbers of the awards held, in rising order, so that one comparison shows both
    // what was added and what was not.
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
    // One point under the mark, then exactly on it: the mark itself is enough.
    finishGame(GM::kGameModePractice, 2, 49999);
    EXPECT_EQ(held(), (std::vector<int>{1, 2, 3})) << "below the third mark";
    finishGame(GM::kGameModePractice, 2, 50000);
    EXPECT_EQ(held(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(GameOverTest, TheLastStageOfEachRowHasAnAchievementThatComesBeforeTheScoreOnes) {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    // Given beforehand so that the award for the first finished game plays no part in what
    // follows.
    save.setAchievementsEnable(1);
    // A new stage award ends the chain even with a score worth the first score award.
    finishGame(GM::kGameModePractice, 3, 60000);
    EXPECT_TRUE(save.getAchievementsEnable(5));
    EXPECT_FALSE(save.getAchievementsEnable(2));
    const int stages[] = {7, 11, 15, 23};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "stage " << stages[i]);
        // Stage index 3 gave award 5 above; 7, 11, 15 and 23 give 6 to 9. A score of 0 shows that
        // finishing is enough.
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
    // The stage numbers are indexes from 0, while the notes beside the rows count from 1: after
    // index 4 comes index 5, the sixth stage.
    const Case cases[] = {
        {4, 5000, 0, true},      // stage 6 opens
        {4, 4999, 0, false},     // not yet
        {4, 7000, 6000, false},  // stage 6 was open already
        {15, 9000, 0, false},    // stage 17 and after are always open
        {23, 9000, 0, false},    // the last stage
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " score " << c.score);
        // Has to come before the game ends, because the unlock depends on the best score up to
        // then. It also wipes out what an earlier row saved for the same stage.
        save.setModeHighScore(c.earlierBest, CTilvQuestion::getMode(c.stage),
                              CTilvQuestion::getLevel(c.stage));
        CTilvMenuGameOver* menu = finishGame(GM::kGameModePractice, c.stage, c.score);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->nextUnlocked, c.grid);
        EXPECT_EQ(calls("sendEvent") > 0, c.grid) << "the unlock is reported";
        // Limits the hideMiddleBanner count to the tap, and keeps this result's events out of the
        // next row's sendEvent count.
        host.clearCalls();
        tapItem(CTilvMenuGameOver::kItemStart);
        // A newly opened stage leads to the stage grid with the session idle; otherwise START!
        // goes straight on to the next game.
        EXPECT_EQ(currentMenuClass(), c.grid ? "CTilvMenuMode" : "CTilvMenuStart");
        EXPECT_EQ(session.m_state, c.grid ? GM::kGameStateIdle : GM::kGameStateStart);
        EXPECT_GT(calls("hideMiddleBanner"), 0) << "closed with its advertisements";
        // The stars take a while to leave, so they are counted only after these frames.
        frames(120);
        EXPECT_EQ(starCount(false), 0) << "and its stars";
    }
}

TEST_F(GameOverTest, StartOpensTheReviewRequestWhenItsCountRunsOutButNotWithAnInterstitial) {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    save.setReviewEnable(false);
    // Each START! here takes one off: 2 becomes 1 and the game restarts, 1 becomes 0 and the
    // request opens.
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
    // The request lies over the same menu, which is neither replaced nor closing, and the session
    // stays idle.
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
    // The third result of this test. The review count is already at 0, so only the interstitial
    // keeps the request from opening; without it the checks below would mean nothing.
    ASSERT_TRUE(third->interstitialNow);
    tapItem(CTilvMenuGameOver::kItemStart);
    EXPECT_EQ(currentModalClass(), "");
    EXPECT_EQ(currentMenuClass(), "CTilvMenuStart");
}

TEST_F(GameOverTest, TryModeSendsTheScoreAndShowsAndSavesTheNewRank) {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    // A saved rank of 15 and a reported one of 12 make the " 3 UP!" looked for below.
    save.setRank(15);
    setLeaderboardRank(12);
    CTilvMenuGameOver* menu = finishGame(GM::kGameModeTry, 0, 3000);
    ASSERT_NE(menu, nullptr);
    const auto names = host.methodNames();
    const auto reset = std::find(names.begin(), names.end(), "resetRank");
    const auto send = std::find(names.begin(), names.end(), "sendRanking");
    ASSERT_NE(send, names.end());
    // This also proves that resetRank was called at all: if it were missing, its iterator would be
    // the end, which is not before send.
    EXPECT_LT(reset, send) << "the old rank is forgotten before the score goes";
    EXPECT_EQ(std::get<int>(host.callsTo("sendRanking")[0].args[0]), 3000);

    startClock();
    // 0.95 and 1.1 lie on either side of the second the menu waits before it takes the rank.
    runUntil(0.95f);
    EXPECT_FALSE(menu->rankShown) << "the rank waits a second";
    EXPECT_EQ(save.getRank(), 15);
    // Leaves out the reset made before the score was sent, so the count below is only the one that
    // goes with showing the rank.
    host.clearCalls();
    runUntil(1.1f);
    ASSERT_TRUE(menu->rankShown);
    EXPECT_EQ(save.getRank(), 12);
    EXPECT_EQ(calls("resetRank"), 1);
    // The letters drop in 1.5 s after the display is built.
    const CTilvCircle* first = nullptr;
    // There is no break, so the last match wins. "TRY MODE" and "SCORE" have an R as well, but the
    // letters of the rank were added after them.
    for (const eng::Node* child : menu->getChildren()) {
        const auto* circle = dynamic_cast<const CTilvCircle*>(child);
        if (circle != nullptr && circle->getButtonLabel() != nullptr &&
            circle->getButtonLabel()->getString() == "R") {
            first = circle;
        }
    }
    ASSERT_NE(first, nullptr);
    const float above = first->getPositionY();
    // 568 is the height of the window, so the letter is still out of sight.
    EXPECT_GE(above, 568.0f) << "above the window";
    runUntil(2.45f);
    // Built about one second in and waiting 1.5 more, the letter must hang still at 2.45 and be on
    // its way by 2.7.
    EXPECT_FLOAT_EQ(first->getPositionY(), above) << "not yet falling";
    runUntil(2.7f);
    EXPECT_LT(first->getPositionY(), above) << "falling at about 2.5 s";
    runUntil(5.0f);
    const std::vector<std::string> lines = letterLines(menu);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "RANK:12"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), " 3 UP!"), lines.end());
    runUntil(8.0f);
    EXPECT_EQ(save.getRank(), 12) << "shown once";
    // Still one after eight seconds: the rank is not taken a second time.
    EXPECT_EQ(calls("resetRank"), 1);

    tapItem(CTilvMenuGameOver::kItemLeaderboard);
    EXPECT_EQ(calls("presentRanking"), 1);
    EXPECT_EQ(currentMenuClass(), "CTilvMenuGameOver");
}

TEST_F(GameOverTest, WithoutARankFromTheLeaderboardNothingIsShownOrSaved) {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    save.setRank(15);
    // Zero and a negative number both mean that there is no rank to show.
    for (const int reported : {0, -1}) {
        SCOPED_TRACE(testing::Message() << "rank " << reported);
        setLeaderboardRank(reported);
        CTilvMenuGameOver* menu = finishGame(GM::kGameModeTry, 0, 3000);
        ASSERT_NE(menu, nullptr);
        // Runs well past the moment at which a real rank would have appeared.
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
    // The rows build on each other: 2000 leaves the Try Mode best at 3000, stages 6 and 7 keep
    // bests of their own, and 3001 is measured against the 3000 from before the practice games.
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
        // Try Mode has a single best score, practice one for each pair of mode and level.
        const int saved = c.mode == GM::kGameModeTry
                              ? save.getHighScore()
                              : save.getModeHighScore(CTilvQuestion::getMode(c.stage),
                                                      CTilvQuestion::getLevel(c.stage));
        EXPECT_EQ(saved, c.best);
        // starCount(false) is five whatever the score; starCount(true) follows it.
        EXPECT_EQ(starCount(false), 5);
        EXPECT_EQ(starCount(true), CTilvStar::GetInstance().getStarNum(c.score));
    }
}

TEST_F(GameOverTest, BackTheItemAndBackTheKeyLeaveForTheTopMenuWithTheStarsAndBanners) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "the Back key" : "the Back item");
        // Held, to see it gone from the scene.
        const eng::RefPtr<CTilvMenuGameOver> menu(finishGame(GM::kGameModePractice, 0, 2600));
        ASSERT_NE(menu, nullptr);
        frames(150);
        ASSERT_EQ(starCount(false), 5);
        host.clearCalls();
        if (key) {
            // The flag alone does nothing; the frame that follows acts on it.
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
        // Can be read only because the RefPtr above keeps the menu alive after the session and the
        // scene have let go of it.
        EXPECT_EQ(menu->getParent(), nullptr) << "the results have gone";
    }
}

TEST_F(GameOverTest, TheBackKeyWaitsWhileADialogIsUpOverTheResults) {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    CTilvMenuGameOver* menu = finishGame(GM::kGameModePractice, 0, 100);
    ASSERT_NE(menu, nullptr);
    save.setReviewEnable(false);
    // With the count already at 0 the very next START! opens the request.
    save.setReviewCheckCount(0);
    tapItem(CTilvMenuGameOver::kItemStart);
    ASSERT_EQ(currentModalClass(), "CTilvModalShareReviewLock");
    session.m_isBackKey = true;
    frames(1);
    EXPECT_EQ(session.m_currentMenu.get(), menu);
    // The key press must not reach the results while the dialog lies over them.
    EXPECT_NE(menu->menuState, CTilvMenuNode::kMenuStateClosing);
}

// What the results draw must not overlap: the letter lines, the stars, the items with their
// captions, the tip's text and picture, the rank display. Measured on inked glyphs and text lines.
TEST_F(GameOverTest, TheResultsLayoutKeepsEveryPartClearOfTheOthers) {
    struct Case {
        eng::LanguageType language;
        GM::kGameMode mode;
        int group;  // of the practice stage: its tip comes on the third result
    };
    const Case cases[] = {
        {eng::LanguageType::ENGLISH, GM::kGameModePractice, 8},
        {eng::LanguageType::JAPANESE, GM::kGameModePractice, 7},
        {eng::LanguageType::ENGLISH, GM::kGameModePractice, 0},
        {eng::LanguageType::JAPANESE, GM::kGameModeTry, 0},
    };
    CTilvSaveData::GetInstance().setRank(15);
    setLeaderboardRank(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.language == eng::LanguageType::JAPANESE ? "ja" : "en")
                                        << " mode " << c.mode << " group " << c.group);
        eng::setCurrentLanguageOverride(c.language);
        // The table still holds the texts of the row before, so it has to go when the language
        // changes.
        CTilvLocalize::resetForTests();
        // Starts the count of results again, so the third game of each row is the one that brings
        // the tip.
        CTilvMenuGameOver::resetForTests();
        // A Try Mode result saves the reported 12, and the improvement is shown only if the saved
        // rank is worse.
        CTilvSaveData::GetInstance().setRank(15);
        const int stage = stageOfGroup(c.group);
        finishGame(c.mode, stage, 88500);
        finishGame(c.mode, stage, 88500);
        CTilvMenuGameOver* menu = finishGame(c.mode, stage, 88500);
        ASSERT_NE(menu, nullptr);
        frames(330);
        // Each row shows one of the two, the tip in practice or the rank in Try Mode; without it
        // the layout check would leave a part out.
        ASSERT_EQ(menu->tipShown != 0, c.mode == GM::kGameModePractice);
        ASSERT_EQ(menu->rankShown, c.mode == GM::kGameModeTry);

        std::vector<std::pair<std::string, Box>> parts;
        // Keyed by the rounded height, so that the letters of one line share a box despite small
        // float differences. Inside this loop the name hides the letterLines function used by the
        // other tests.
        std::map<int, Box> letterLines;
        for (const eng::Node* child : menu->getChildren()) {
            const auto* circle = dynamic_cast<const CTilvCircle*>(child);
            if (circle == nullptr) {
                continue;
            }
            const int tag = child->getTag();
            if (tag >= CTilvMenuNode::kTagItemFirst && tag <= CTilvMenuNode::kTagItemLast) {
                // The item goes in before its caption, because the pair check below lets a caption
                // pass only when it comes after its item.
                parts.emplace_back("item " + std::to_string(tag), contentBox(circle->getSprite()));
                parts.emplace_back("caption " + std::to_string(tag),
                                   textBox(circle->getSubLabel()));
            } else if (tag == CTilvMenuNode::kTagTips) {
                parts.emplace_back("tip picture", contentBox(circle->getSprite()));
            } else if (circle->getButtonLabel() != nullptr) {
                const Box glyph = glyphBox(circle->getButtonLabel());
                const int line = static_cast<int>(std::lround(child->getPositionY()));
                const auto found = letterLines.find(line);
                letterLines[line] =
                    found == letterLines.end() ? glyph : found->second.united(glyph);
            } else if (circle->getSubLabel() != nullptr) {
                parts.emplace_back("tip text", textBox(circle->getSubLabel()));
            }
        }
        for (const auto& [y, box] : letterLines) {
            parts.emplace_back("letters at " + std::to_string(y), box);
        }
        int star = 0;
        // The stars are children of the display layer, not of the menu, so they need a loop of
        // their own.
        for (const eng::Node* child : session.m_displayLayer->getChildren()) {
            if (const auto* circle = dynamic_cast<const CTilvCircle*>(child);
                circle != nullptr && child->getTag() == GM::kTagStar) {
                parts.emplace_back("star " + std::to_string(star++),
                                   contentBox(circle->getSprite()));
            }
        }
        for (size_t i = 0; i < parts.size(); ++i) {
            const Box& a = parts[i].second;
            // The window is 320 by 568 points, and its edges themselves are still allowed.
            EXPECT_TRUE(a.x0 >= 0.0f && a.x1 <= 320.0f && a.y0 >= 0.0f && a.y1 <= 568.0f)
                << parts[i].first << " leaves the window: " << describe(a);
            // Starting at i + 1 takes each pair once and keeps a part from being compared with
            // itself.
            for (size_t j = i + 1; j < parts.size(); ++j) {
                // A caption hangs under its own item by design.
                const bool ownCaption = parts[j].first == "caption " + parts[i].first.substr(5);
                EXPECT_FALSE(!ownCaption && a.overlaps(parts[j].second))
                    << parts[i].first << " " << describe(a) << " overlaps " << parts[j].first << " "
                    << describe(parts[j].second);
            }
        }
    }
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
    // The limit of 4200 frames turns a game that does not end into a failed check instead of an
    // endless loop.
    for (; frame < 70 * 60 &&
           dynamic_cast<CTilvMenuGameOver*>(session.m_currentMenu.get()) == nullptr;
         ++frame) {
        // Taps are asked for only while play is active, and the bot may have none to offer in a
        // given frame.
        if (session.m_state == GM::kGameStateActive) {
            if (const auto tap = bot.nextTap()) {
                session.touchBegan(*tap);
            }
        }
        frames(1);
    }
    auto* menu = dynamic_cast<CTilvMenuGameOver*>(session.m_currentMenu.get());
    ASSERT_NE(menu, nullptr) << "no results after " << frame << " frames";
    // More than 3660 frames, which is 61 seconds at sixty a second.
    EXPECT_GT(frame, 61 * 60) << "the game ran its whole time";
    // Read after the results have opened: the score object still holds the final score, and the
    // saved best, the letters and the stars are all checked against it.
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
