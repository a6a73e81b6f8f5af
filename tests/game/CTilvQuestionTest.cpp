#include "game/gameplay/CTilvQuestion.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>

#include "engine/core/Rand48.h"
#include "game/menus/CTilvTutorialManager.h"

namespace {

using GM = CTilvGameManager;

// Reads "  7\n+15" back into its two operands and checks the right alignment.
struct ParsedQuestion {
    int p = 0;
    int q = 0;
    std::string sign;
};

ParsedQuestion parseText(const std::string& text) {
    ParsedQuestion parsed;
    const auto newline = text.find('\n');
    EXPECT_NE(newline, std::string::npos) << text;
    const std::string line1 = text.substr(0, newline);
    std::string line2 = text.substr(newline + 1);
    // The first line is one space longer than the sign-less second line's width.
    const size_t signBytes = line2[0] == '+' || line2[0] == '-' ? 1 : 2;
    parsed.sign = line2.substr(0, signBytes);
    line2 = line2.substr(signBytes);
    EXPECT_EQ(line1.size(), line2.size() + 1) << "not right-aligned: '" << text << "'";
    parsed.p = std::stoi(line1);
    parsed.q = std::stoi(line2);
    return parsed;
}

class QuestionTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Rand48::shared().seed48(12345);
        CTilvTutorialManager::GetInstance().init();
        question().init();
        auto& session = GM::GetInstance();
        session.m_gameMode = GM::kGameModePractice;
        session.m_practiceMode = GM::kPracticeModeAdd;
        session.m_level = 0;
        session.m_stageIndex = 0;
    }
    static CTilvQuestion& question() { return CTilvQuestion::GetInstance(); }
};

struct LevelRule {
    GM::kPracticeMode mode;
    int level;
    int lo;
    int hi;
    std::function<bool(int, int)> valid;  // operands as printed (first line, second line)
};

TEST_F(QuestionTest, EveryLevelKeepsItsRangesDigitRulesAndNeverRepeatsAnAnswer) {
    const std::vector<LevelRule> rules = {
        {GM::kPracticeModeAdd, 0, 1, 9, [](int a, int b) { return a <= 9 && b <= 9; }},
        {GM::kPracticeModeAdd, 1, 9, 18, [](int a, int b) { return a <= 9 && b <= 9; }},
        {GM::kPracticeModeAdd, 2, 2, 99, [](int a, int b) { return a >= 10 && a % 10 + b <= 9; }},
        {GM::kPracticeModeAdd, 3, 2, 99, [](int a, int b) { return a >= 10 && a % 10 + b >= 10; }},
        {GM::kPracticeModeAdd, 4, 10, 99,
         [](int a, int b) { return b >= 10 && a % 10 + b % 10 <= 9; }},
        {GM::kPracticeModeAdd, 5, 10, 199,
         [](int a, int b) { return b >= 10 && a % 10 + b % 10 >= 10; }},
        {GM::kPracticeModeAdd, 6, 200, 1999, [](int a, int b) { return a >= 100 && b >= 100; }},
        {GM::kPracticeModeSub, 0, 1, 9, [](int a, int b) { return a <= 9 && b < a; }},
        {GM::kPracticeModeSub, 1, 1, 99,
         [](int a, int b) { return a >= 10 && b <= 9 && b % 10 <= a % 10; }},
        {GM::kPracticeModeSub, 2, 1, 99,
         [](int a, int b) { return a >= 10 && b <= 9 && a % 10 < b % 10; }},
        {GM::kPracticeModeSub, 3, 1, 99, [](int a, int b) { return b >= 10 && b % 10 <= a % 10; }},
        {GM::kPracticeModeSub, 4, 1, 99, [](int a, int b) { return b >= 10 && a % 10 < b % 10; }},
        {GM::kPracticeModeSub, 5, 1, 999, [](int a, int b) { return b >= 100 && b < a; }},
        {GM::kPracticeModeMul, 0, 2, 99, [](int x, int y) { return x <= 5 && y >= 2 && y <= 9; }},
        {GM::kPracticeModeMul, 1, 2, 99, [](int x, int y) { return x >= 6 && x <= 9 && y >= 2; }},
        {GM::kPracticeModeMul, 2, 2, 999,
         [](int x, int y) { return x >= 10 && (x % 10) * y <= 9; }},
        {GM::kPracticeModeMul, 3, 2, 999,
         [](int x, int y) { return x >= 10 && (x % 10) * y >= 10; }},
        {GM::kPracticeModeMul, 4, 2, 1999,
         [](int x, int y) { return y == 11 && x / 10 + x % 10 <= 9 && x % 10 >= 1; }},
        {GM::kPracticeModeMul, 5, 2, 99999, [](int x, int y) { return x == y && x % 10 == 5; }},
        {GM::kPracticeModeMul, 6, 2, 99999,
         [](int x, int y) { return x / 10 == y / 10 && x % 10 + y % 10 == 10; }},
        {GM::kPracticeModeMul, 7, 2, 99999, [](int x, int y) { return x >= 100 && y <= 9; }},
        {GM::kPracticeModeMul, 8, 2, 99999,
         [](int x, int y) { return x >= 100 && (x % 100) * y <= 9; }},
        {GM::kPracticeModeMul, 9, 2, 99999,
         [](int x, int y) { return x >= 10 && x <= 99 && y >= 10 && y <= 99; }},
        {GM::kPracticeModeDiv, 0, 1, 49,
         [](int a, int b) { return a >= 10 && b >= 2 && b <= 9 && a % b == 0; }},
    };
    const std::string signs[] = {"+", "-", "\u00d7", "\u00f7"};
    for (const auto& rule : rules) {
        int previous = -1;
        for (int i = 0; i < 300; ++i) {
            question().create(GM::kGameModePractice, rule.mode, rule.level);
            const int answer = question().getAnswer();
            const ParsedQuestion q = parseText(question().getQuestionText());
            const std::string where = "mode " + std::to_string(rule.mode) + " level " +
                                      std::to_string(rule.level) + ": " +
                                      question().getQuestionText();
            ASSERT_EQ(q.sign, signs[rule.mode]) << where;
            const bool fallback = (q.p == 6 && q.q == 3) || (q.p == 10 && q.q == 5);
            if (!fallback) {
                EXPECT_TRUE(rule.valid(q.p, q.q)) << where;
                EXPECT_GE(answer, rule.lo) << where;
                EXPECT_LE(answer, rule.hi) << where;
                EXPECT_NE(answer, previous) << where;
            }
            const int expected = rule.mode == GM::kPracticeModeAdd   ? q.p + q.q
                                 : rule.mode == GM::kPracticeModeSub ? q.p - q.q
                                 : rule.mode == GM::kPracticeModeMul ? q.p * q.q
                                                                     : q.p / q.q;
            EXPECT_EQ(answer, expected) << where;
            EXPECT_EQ(question().getPrevAnswer(), answer);
            previous = answer;
        }
    }
}

TEST_F(QuestionTest, AdditionLevelOneCanMakeNineAndLevelZeroNeverMore) {
    std::set<int> levelOne;
    for (int i = 0; i < 500; ++i) {
        question().createPracticeAdd(1);
        levelOne.insert(question().getAnswer());
        question().createPracticeAdd(0);
        EXPECT_LE(question().getAnswer(), 9);
    }
    EXPECT_TRUE(levelOne.count(9));
    EXPECT_TRUE(levelOne.count(18));
}

TEST_F(QuestionTest, TextIsRightAligned) {
    // The fixed tutorial question shows the layout without randomness.
    CTilvTutorialManager::GetInstance().tutorialRunning = true;
    const int before = question().getPrevAnswer();
    EXPECT_EQ(question().create(GM::kGameModeTry, GM::kPracticeModeMul, 9), GM::kPracticeModeAdd);
    EXPECT_EQ(question().getQuestionText(), " 1\n+1");
    EXPECT_EQ(question().getAnswer(), 2);
    EXPECT_EQ(question().getPrevAnswer(), before);
    CTilvTutorialManager::GetInstance().tutorialRunning = false;

    // Three-digit operands line up with one space before the first line.
    for (int i = 0; i < 50; ++i) {
        question().createPracticeAdd(6);
        const std::string& text = question().getQuestionText();
        ASSERT_EQ(text.size(), 9u) << text;  // " ddd\n+ddd"
        EXPECT_EQ(text[0], ' ');
        EXPECT_EQ(text[5], '+');
    }
    // "  7\n+15": the shorter first operand gets the extra space.
    for (int i = 0; i < 200; ++i) {
        question().createPracticeAdd(2);
        const ParsedQuestion q = parseText(question().getQuestionText());
        EXPECT_GE(q.p, 10);
    }
}

TEST_F(QuestionTest, LevelTableNamesAndEntries) {
    EXPECT_EQ(CTilvQuestion::getMode(14), GM::kPracticeModeDiv);
    EXPECT_EQ(CTilvQuestion::getLevel(23), 9);
    EXPECT_EQ(CTilvQuestion::getHintGroup(20), 8);
    EXPECT_EQ(CTilvQuestion::getMode(9), GM::kPracticeModeSub);
    EXPECT_EQ(CTilvQuestion::getLevel(9), 2);
    EXPECT_EQ(CTilvQuestion::getHintGroup(9), 3);
}

TEST_F(QuestionTest, TryModeClimbsByTimeAndCredits) {
    auto& session = GM::GetInstance();
    session.m_gameMode = GM::kGameModeTry;
    session.m_stageIndex = 5;
    question().initQuestionLevel();
    EXPECT_EQ(session.m_stageIndex, 0);

    constexpr float kFrame = 1.0f / 60.0f;
    // Three credits are not enough, however long the player stays.
    for (int i = 0; i < 3; ++i)
        question().addAnserNum();
    for (int f = 0; f < 600; ++f)
        question().updateQuestionLevelCheck(kFrame);
    EXPECT_EQ(session.m_stageIndex, 0);
    // The fourth credit advances at once, since over 4 s have passed.
    question().addAnserNum();
    question().updateQuestionLevelCheck(kFrame);
    EXPECT_EQ(session.m_stageIndex, 1);
    EXPECT_EQ(session.m_practiceMode, GM::kPracticeModeSub);
    EXPECT_EQ(session.m_level, 0);
    // Four credits at once still wait for the 4 s.
    for (int i = 0; i < 4; ++i)
        question().addAnserNum();
    int frames = 0;
    while (session.m_stageIndex == 1 && frames < 1000) {
        question().updateQuestionLevelCheck(kFrame);
        ++frames;
    }
    EXPECT_GE(frames, 239);
    EXPECT_LE(frames, 241);
    // The last entry stays the last.
    session.m_stageIndex = 23;
    for (int i = 0; i < 4; ++i)
        question().addAnserNum();
    for (int f = 0; f < 300; ++f)
        question().updateQuestionLevelCheck(kFrame);
    EXPECT_EQ(session.m_stageIndex, 23);
    EXPECT_LT(question().getStageAnswerNum(23), 4.0f);
}

TEST_F(QuestionTest, PracticeModeKeepsItsStage) {
    auto& session = GM::GetInstance();
    session.m_gameMode = GM::kGameModePractice;
    session.m_stageIndex = 11;
    session.m_practiceMode = GM::kPracticeModeMul;
    session.m_level = 2;
    question().initQuestionLevel();
    for (int i = 0; i < 10; ++i)
        question().addAnserNum();
    for (int f = 0; f < 600; ++f)
        question().updateQuestionLevelCheck(1.0f / 60.0f);
    EXPECT_EQ(session.m_stageIndex, 11);
    EXPECT_EQ(session.m_practiceMode, GM::kPracticeModeMul);
    EXPECT_EQ(session.m_level, 2);
}

TEST_F(QuestionTest, HelpersFollowTheirRules) {
    EXPECT_TRUE(CTilvQuestion::checkDigitAdd(15, 7, 10));
    EXPECT_FALSE(CTilvQuestion::checkDigitAdd(12, 7, 10));
    EXPECT_TRUE(CTilvQuestion::checkDigitSub(12, 7, 10));
    EXPECT_TRUE(CTilvQuestion::checkDigitMul(402, 3, 100) == false);
    EXPECT_TRUE(CTilvQuestion::checkDigitMul(405, 3, 100));
    int a = 3, b = 8;
    CTilvQuestion::swapNumber(a, b);
    EXPECT_EQ(a, 8);
    EXPECT_EQ(b, 3);
    for (int i = 0; i < 100; ++i) {
        const int c = CTilvQuestion::getColumn();
        EXPECT_GE(c, 1);
        EXPECT_LE(c, 9);
        const int r = CTilvQuestion::getRandomNum(3, 5);
        EXPECT_GE(r, 3);
        EXPECT_LE(r, 5);
    }
}

}  // namespace
