/*
 * Checks the question generator from the outside: it reads the printed text back into operands and
 * sign, works out the result independently and compares it with the stored answer. A table of
 * cases gives each level's operand ranges, digit rule and answer range, and one long test draws
 * thousands of questions against it. Other tests cover the attempt limit and its fallback
 * question, the tutorial question, the level table and the climb through its stages by time and
 * credits. The generator is a singleton, so the fixture reseeds the random source and calls init()
 * before each test.
 */
#include "game/gameplay/CTilvQuestion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Rand48.h"
#include "game/app/CTilvDefine.h"

namespace {

using T = CTilvGameTypes;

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
    // Plus and minus take one byte, while the multiplication and division signs take two in UTF-8,
    // so the sign is cut by bytes and not by characters.
    parsed.sign = line2.substr(0, signBytes);
    line2 = line2.substr(signBytes);
    // In "  7\n+15" the first line has 3 characters and the second has 2 once its sign is gone, so
    // 3 == 2 + 1 holds. The extra space stands above the sign.
    EXPECT_EQ(line1.size(), line2.size() + 1) << "not right-aligned: '" << text << "'";
    // std::stoi skips the leading spaces used for alignment, so the padding needs no trimming.
    parsed.p = std::stoi(line1);
    parsed.q = std::stoi(line2);
    return parsed;
}

// What the climb reads and moves; the session manager owns these in a game.
struct Session {
    T::kGameMode gameMode = T::kGameModeTry;
    T::kPracticeMode practiceMode = T::kPracticeModeAdd;
    int level = 0;
    int stageIndex = 0;
};

class QuestionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes every run draw the same questions, so the counts of fallbacks and
        // answers below cannot vary between runs.
        eng::Rand48::shared().seed48(12345);
        question().init();
    }
    // The attempt limit belongs to a shared singleton and one test lowers it to 1. Restoring it
    // here works even when that test stops at a failed assertion.
    void TearDown() override { CTilvDefine::getInstance()->m_questionTryNum = m_tryNum; }

    static CTilvQuestion& question() { return CTilvQuestion::GetInstance(); }
    static void initLevel(Session& s) {
        question().initQuestionLevel(s.gameMode, s.practiceMode, s.level, s.stageIndex);
    }
    static void step(Session& s, float dt) {
        question().updateQuestionLevelCheck(dt, s.gameMode, s.practiceMode, s.level, s.stageIndex);
    }
    // Credits go to the stage that the session is on at the time of the call, so credit before
    // stepping if the stage may advance.
    static void credit(const Session& s, int times) {
        for (int i = 0; i < times; ++i) {
            question().addAnserNum(s.stageIndex);
        }
    }

private:
    // Read when the fixture is constructed, which is before SetUp and the test body, so it holds
    // the value from before any change.
    int m_tryNum = CTilvDefine::getInstance()->m_questionTryNum;
};

// Both ends are included: {1, 9} accepts 1 and 9.
struct Span {
    int lo;
    int hi;
    bool contains(int v) const { return v >= lo && v <= hi; }
};

// One level as the player should meet it: the printed operands' ranges, the digit rule on
// them and the answer range.
struct Case {
    T::kPracticeMode mode;
    int level;
    Span p;
    Span q;
    std::function<bool(int, int)> rule;
    Span answer;
};

// The mode is used as an index, so the signs must stay in the order of the enum values: add,
// subtract, multiply, divide.
const char* signOf(T::kPracticeMode mode) {
    static const char* const kSigns[] = {"+", "-", "\u00d7", "\u00f7"};
    return kSigns[mode];
}

int resultOf(T::kPracticeMode mode, int p, int q) {
    switch (mode) {
        case T::kPracticeModeAdd:
            return p + q;
        case T::kPracticeModeSub:
            return p - q;
        case T::kPracticeModeMul:
            return p * q;
        case T::kPracticeModeDiv:
            break;
    }
    // Integer division drops any remainder. The division case's rule checks divisibility
    // separately, so an uneven question is not accepted on its rounded quotient.
    return p / q;
}

// Recognises the question asked when the attempts run out: 10 and 5 for division, 6 and 3
// otherwise. It cannot tell a genuine draw of the same numbers apart, so in single-digit addition
// a real 6+3 is counted as a fallback as well.
bool isFallback(T::kPracticeMode mode, const ParsedQuestion& q) {
    return mode == T::kPracticeModeDiv ? q.p == 10 && q.q == 5 : q.p == 6 && q.q == 3;
}

bool anyOperands(int, int) {
    return true;
}
int ones(int n) {
    return n % 10;
}

const std::vector<Case>& cases() {
    using M = T::kPracticeMode;
    // The answer range is part of a level's definition, not just a sanity check. Addition 0 and 1
    // both draw operands from 1 to 9: 4+3 = 7 fits only level 0, 8+5 = 13 only level 1, and 4+5 =
    // 9 fits both. In subtraction 0 the lower bound of 1 rules out 3-3 and 3-5.
    static const std::vector<Case> kCases = {
        {M::kPracticeModeAdd, 0, {1, 9}, {1, 9}, anyOperands, {1, 9}},
        {M::kPracticeModeAdd, 1, {1, 9}, {1, 9}, anyOperands, {9, 18}},
        {M::kPracticeModeAdd,
         2,
         {10, 99},
         {1, 9},
         [](int a, int b) { return ones(a) + b <= 9; },
         {2, 99}},
        {M::kPracticeModeAdd,
         3,
         {10, 99},
         {1, 9},
         [](int a, int b) { return ones(a) + b >= 10; },
         {2, 99}},
        {M::kPracticeModeAdd,
         4,
         {10, 99},
         {10, 99},
         [](int a, int b) { return ones(a) + ones(b) <= 9; },
         {10, 99}},
        {M::kPracticeModeAdd,
         5,
         {10, 99},
         {10, 99},
         [](int a, int b) { return ones(a) + ones(b) >= 10; },
         {10, 199}},
        {M::kPracticeModeAdd, 6, {100, 999}, {100, 999}, anyOperands, {200, 1999}},
        {M::kPracticeModeSub, 0, {1, 9}, {1, 9}, anyOperands, {1, 9}},
        {M::kPracticeModeSub,
         1,
         {10, 99},
         {1, 9},
         [](int a, int b) { return b <= ones(a); },
         {1, 99}},
        {M::kPracticeModeSub,
         2,
         {10, 99},
         {1, 9},
         [](int a, int b) { return ones(a) < b; },
         {1, 99}},
        {M::kPracticeModeSub,
         3,
         {10, 99},
         {10, 99},
         [](int a, int b) { return ones(b) <= ones(a); },
         {1, 99}},
        {M::kPracticeModeSub,
         4,
         {10, 99},
         {10, 99},
         [](int a, int b) { return ones(a) < ones(b); },
         {1, 99}},
        {M::kPracticeModeSub, 5, {100, 999}, {100, 999}, anyOperands, {1, 999}},
        {M::kPracticeModeMul, 0, {1, 5}, {2, 9}, anyOperands, {2, 99}},
        {M::kPracticeModeMul, 1, {6, 9}, {2, 9}, anyOperands, {2, 99}},
        {M::kPracticeModeMul,
         2,
         {10, 99},
         {2, 9},
         [](int x, int y) { return ones(x) * y <= 9; },
         {2, 999}},
        {M::kPracticeModeMul,
         3,
         {10, 99},
         {2, 9},
         [](int x, int y) { return ones(x) * y >= 10; },
         {2, 999}},
        // Two digits 1-8 adding up to at most 9, times 11: 12 x 11 and 81 x 11, never 19 x 11.
        {M::kPracticeModeMul,
         4,
         {11, 88},
         {11, 11},
         [](int x, int) { return ones(x) >= 1 && x / 10 + ones(x) <= 9; },
         {2, 1999}},
        {M::kPracticeModeMul,
         5,
         {15, 95},
         {15, 95},
         [](int x, int y) { return x == y && ones(x) == 5; },
         {2, 99999}},
        {M::kPracticeModeMul,
         6,
         {11, 98},
         {12, 99},
         [](int x, int y) { return x / 10 == y / 10 && ones(x) <= 8 && ones(x) + ones(y) == 10; },
         {2, 99999}},
        {M::kPracticeModeMul, 7, {100, 999}, {2, 9}, anyOperands, {2, 99999}},
        // The last two digits of x together: 402 x 2 and 701 x 9, never 412 x 2.
        {M::kPracticeModeMul,
         8,
         {100, 999},
         {2, 9},
         [](int x, int y) { return (x % 100) * y <= 9; },
         {2, 99999}},
        {M::kPracticeModeMul, 9, {10, 99}, {10, 99}, anyOperands, {2, 99999}},
        {M::kPracticeModeDiv,
         0,
         {10, 99},
         {2, 9},
         [](int a, int b) { return a % b == 0; },
         {1, 99}},
    };
    return kCases;
}

std::string nameOf(const Case& c) {
    return std::string(signOf(c.mode)) + " level " + std::to_string(c.level);
}

// Every answer the level can give, from its operand space.
std::set<int> possibleAnswers(const Case& c) {
    std::set<int> answers;
    for (int p = c.p.lo; p <= c.p.hi; ++p) {
        for (int q = c.q.lo; q <= c.q.hi; ++q) {
            // Worked out before the rule is asked, so a division row must keep zero out of its q
            // range; the present one starts at 2.
            const int answer = resultOf(c.mode, p, q);
            if (c.rule(p, q) && c.answer.contains(answer)) {
                answers.insert(answer);
            }
        }
    }
    return answers;
}

// With a share of 0.10 this allows 200 fallbacks per level. The strictest level is expected to
// need about 2000 / 16 = 125, which leaves room for chance.
constexpr int kQuestionsPerLevel = 2000;
// The strictest level, multiplication 8, keeps its rule on about one draw in 36 and so falls
// back about once in 16 questions; every other level far less often.
constexpr double kMaxFallbackShare = 0.10;
// A level must show all of its answers, or at least this many of them.
constexpr size_t kMinSpread = 30;

TEST_F(QuestionTest, EveryLevelKeepsItsRulesSpreadsItsAnswersAndRarelyFallsBack) {
    for (const Case& c : cases()) {
        // No answer range in the table reaches below 1, so -1 can never count as a repeat of the
        // first answer.
        int previous = -1;
        int fallbacks = 0;
        std::set<int> seen;
        for (int i = 0; i < kQuestionsPerLevel; ++i) {
            ASSERT_EQ(question().create(T::kGameModePractice, c.mode, c.level, false), c.mode);
            const std::string& text = question().getQuestionText();
            const std::string where = nameOf(c) + ": '" + text + "'";
            const ParsedQuestion q = parseText(text);
            const int answer = question().getAnswer();
            ASSERT_EQ(q.sign, signOf(c.mode)) << where;
            EXPECT_EQ(answer, resultOf(c.mode, q.p, q.q)) << where;
            EXPECT_EQ(question().getPrevAnswer(), answer) << where;
            if (isFallback(c.mode, q)) {
                // Fallbacks are only counted. Their small operands would break the ranges of the
                // larger levels, and two in a row have the same answer, so the checks below apply
                // to ordinary draws.
                ++fallbacks;
            } else {
                EXPECT_TRUE(c.p.contains(q.p) && c.q.contains(q.q)) << where;
                EXPECT_TRUE(c.rule(q.p, q.q)) << where;
                EXPECT_TRUE(c.answer.contains(answer)) << where;
                EXPECT_NE(answer, previous) << where << " repeats the answer before it";
                seen.insert(answer);
            }
            // Updated after a fallback too, so the next ordinary question must also differ from
            // the fallback's answer.
            previous = answer;
        }
        EXPECT_LE(fallbacks, kMaxFallbackShare * kQuestionsPerLevel) << nameOf(c);
        // Small levels must show everything: addition 0 has the 8 answers 2 to 9, and
        // multiplication 5 has 9, from 15 x 15 to 95 x 95. Larger levels need just 30 different
        // ones.
        const size_t wanted = std::min(possibleAnswers(c).size(), kMinSpread);
        EXPECT_GE(seen.size(), wanted) << nameOf(c) << " gives too few different answers";
    }
}

TEST_F(QuestionTest, DivisionCountsOnlyUnevenDrawsTowardsItsFallback) {
    // With a single attempt allowed, addition asks its fallback every time, since the last
    // attempt is always replaced; division still asks every even draw it meets first.
    CTilvDefine::getInstance()->m_questionTryNum = 1;
    // Level 6 draws three-digit operands, so 6+3 cannot be an ordinary draw here and each one
    // proves that the fallback was used.
    for (int i = 0; i < 50; ++i) {
        question().createPracticeAdd(6);
        ASSERT_EQ(question().getQuestionText(), " 6\n+3");
        ASSERT_EQ(question().getAnswer(), 9);
    }
    int fallbacks = 0;
    const int questions = 400;
    for (int i = 0; i < questions; ++i) {
        question().createPracticeDiv(0);
        const ParsedQuestion q = parseText(question().getQuestionText());
        if (isFallback(T::kPracticeModeDiv, q)) {
            ++fallbacks;
        } else {
            EXPECT_EQ(q.p % q.q, 0) << question().getQuestionText();
        }
    }
    // About three draws in four are uneven.
    EXPECT_GT(fallbacks, questions / 2);
    // Around 300 of the 400 should fall back. Reaching all 400 would mean that even draws are
    // replaced on the last attempt, as they are in addition.
    EXPECT_LT(fallbacks, questions);
}

TEST_F(QuestionTest, ATutorialAsksOnePlusOneAndLeavesTheHistory) {
    question().createPracticeSub(3);
    // An ordinary question first, so that there is a remembered answer which the tutorial could
    // wrongly overwrite.
    const int before = question().getPrevAnswer();
    // The arguments ask for multiplication level 9; the tutorial flag overrides them, and the
    // returned mode reports the addition that was really asked.
    EXPECT_EQ(question().create(T::kGameModeTry, T::kPracticeModeMul, 9, true),
              T::kPracticeModeAdd);
    EXPECT_EQ(question().getQuestionText(), " 1\n+1");
    EXPECT_EQ(question().getAnswer(), 2);
    EXPECT_EQ(question().getPrevAnswer(), before);
}

TEST_F(QuestionTest, LevelTableNamesAndEntries) {
    // One flat index leads to a mode, a level within that mode and a hint group. The last two are
    // numbered separately: index 9 is subtraction level 2 but hint group 3.
    EXPECT_EQ(CTilvQuestion::getMode(14), T::kPracticeModeDiv);
    EXPECT_EQ(CTilvQuestion::getLevel(23), 9);
    EXPECT_EQ(CTilvQuestion::getHintGroup(20), 8);
    EXPECT_EQ(CTilvQuestion::getMode(9), T::kPracticeModeSub);
    EXPECT_EQ(CTilvQuestion::getLevel(9), 2);
    EXPECT_EQ(CTilvQuestion::getHintGroup(9), 3);
}

TEST_F(QuestionTest, TryModeClimbsByTimeAndCredits) {
    Session s;
    s.stageIndex = 5;
    initLevel(s);
    EXPECT_EQ(s.stageIndex, 0);

    constexpr float kFrame = 1.0f / 60.0f;
    // Three credits are not enough, however long the player stays.
    credit(s, 3);
    // 600 frames of 1/60 s make 10 s, well past the 4 s needed, so the missing fourth credit is
    // all that holds the stage back.
    for (int f = 0; f < 600; ++f)
        step(s, kFrame);
    EXPECT_EQ(s.stageIndex, 0);
    // The fourth credit advances at once, since over 4 s have passed.
    credit(s, 1);
    step(s, kFrame);
    EXPECT_EQ(s.stageIndex, 1);
    EXPECT_EQ(s.practiceMode, T::kPracticeModeSub);
    EXPECT_EQ(s.level, 0);
    // Four credits at once still wait for the 4 s.
    credit(s, 4);
    int frames = 0;
    // The frame limit ends the loop if the stage never advances; the range check below then fails
    // instead of the test hanging.
    while (s.stageIndex == 1 && frames < 1000) {
        step(s, kFrame);
        ++frames;
    }
    // 4 s at 60 frames a second is 240 steps. One step either way is allowed because adding 1/60
    // repeatedly in floating point may reach 4 slightly early or late.
    EXPECT_GE(frames, 239);
    EXPECT_LE(frames, 241);
    EXPECT_EQ(s.practiceMode, T::kPracticeModeAdd);
    EXPECT_EQ(s.level, 1);
    // The last entry stays the last.
    s.stageIndex = 23;
    credit(s, 4);
    // 5 s with four credits meets both conditions for a climb, so the index stays at 23 because
    // the table ends there.
    for (int f = 0; f < 300; ++f)
        step(s, kFrame);
    EXPECT_EQ(s.stageIndex, 23);
    // The credits of the last entry drop below four again although the index does not move, so
    // they do not pile up there.
    EXPECT_LT(question().getStageAnswerNum(23), 4.0f);
}

TEST_F(QuestionTest, PracticeModeKeepsItsStage) {
    Session s;
    s.gameMode = T::kGameModePractice;
    s.stageIndex = 11;
    s.practiceMode = T::kPracticeModeMul;
    s.level = 2;
    initLevel(s);
    // Ten credits and the 10 s that follow would be enough to climb in try mode, so an unchanged
    // stage is down to the practice mode.
    credit(s, 10);
    for (int f = 0; f < 600; ++f)
        step(s, 1.0f / 60.0f);
    EXPECT_EQ(s.stageIndex, 11);
    EXPECT_EQ(s.practiceMode, T::kPracticeModeMul);
    EXPECT_EQ(s.level, 2);
}

TEST_F(QuestionTest, HelpersFollowTheirRules) {
    // The last argument sets how many low digits count: with 10, 15 and 7 give 5+7 = 12, a carry,
    // while 12 and 7 give 2+7 = 9, none. Subtraction 12-7 borrows because 2 < 7. With 100, 402 x 3
    // looks at 2x3 = 6 and 405 x 3 at 5x3 = 15, so only the second carries.
    EXPECT_TRUE(CTilvQuestion::checkDigitAdd(15, 7, 10));
    EXPECT_FALSE(CTilvQuestion::checkDigitAdd(12, 7, 10));
    EXPECT_TRUE(CTilvQuestion::checkDigitSub(12, 7, 10));
    EXPECT_TRUE(CTilvQuestion::checkDigitMul(402, 3, 100) == false);
    EXPECT_TRUE(CTilvQuestion::checkDigitMul(405, 3, 100));
    int a = 3, b = 8;
    CTilvQuestion::swapNumber(a, b);
    EXPECT_EQ(a, 8);
    EXPECT_EQ(b, 3);
    // Repeated because one draw would seldom meet a wrong bound. Both ends of the range are
    // allowed, and a column digit is never 0.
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
