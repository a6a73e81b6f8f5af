#include "game/gameplay/CTilvQuestion.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Rand48.h"
#include "game/app/CTilvDefine.h"

namespace {

using PM = CTilvGameTypes::kPracticeMode;

struct StageEntry {
    int level;
    PM mode;
    int hintGroup;
};

constexpr StageEntry kStages[CTilvQuestion::kStageNum] = {
    {0, PM::kPracticeModeAdd, 0}, {0, PM::kPracticeModeSub, 0}, {1, PM::kPracticeModeAdd, 0},
    {0, PM::kPracticeModeMul, 0}, {1, PM::kPracticeModeMul, 0}, {2, PM::kPracticeModeAdd, 1},
    {1, PM::kPracticeModeSub, 1}, {3, PM::kPracticeModeAdd, 1}, {4, PM::kPracticeModeAdd, 2},
    {2, PM::kPracticeModeSub, 3}, {3, PM::kPracticeModeSub, 4}, {2, PM::kPracticeModeMul, 5},
    {5, PM::kPracticeModeAdd, 1}, {4, PM::kPracticeModeSub, 1}, {0, PM::kPracticeModeDiv, 1},
    {3, PM::kPracticeModeMul, 1}, {6, PM::kPracticeModeAdd, 1}, {5, PM::kPracticeModeSub, 1},
    {4, PM::kPracticeModeMul, 6}, {5, PM::kPracticeModeMul, 7}, {6, PM::kPracticeModeMul, 8},
    {7, PM::kPracticeModeMul, 1}, {8, PM::kPracticeModeMul, 1}, {9, PM::kPracticeModeMul, 1},
};

// Every generator counts this many draws before it asks its fixed fallback question.
int maxAttempts() {
    return CTilvDefine::getInstance()->m_questionTryNum;
}

// Digits are decimal: the remainder by kBase is the ones digit.
constexpr int kBase = 10;

struct Range {
    int lo;
    int hi;
    bool contains(int v) const { return v >= lo && v <= hi; }
};

// The two numbers printed: p on the first line, q on the second.
struct Operands {
    int p;
    int q;
};

// How a level turns its drawn numbers into the printed operands. Numbers are drawn in the
// order named: the first from the row's first range, the second from its second range.
enum class Shape {
    kPair,         // p, then q
    kLargerFirst,  // two numbers, the larger printed first
    kTimesEleven,  // a tens digit, then a ones digit: their number times 11
    kFiveSquared,  // a tens digit: that number ending in 5, times itself
    kTwins,        // a tens digit, then a step: same tens, ones digits adding up to ten
};

// The digit rule a question must keep, tested on the printed operands.
enum class Rule {
    kNone,
    kNoCarry,             // ones digits add up to 9 or less
    kCarry,               // ones digits add up to 10 or more
    kNoBorrow,            // q's ones digit is not above p's
    kBorrow,              // q's ones digit is above p's
    kNoCarryFromOnes,     // p's ones digit times q is 9 or less
    kCarryFromOnes,       // p's ones digit times q is 10 or more
    kDigitSumUpToNine,    // p's two digits add up to 9 or less
    kNoCarryFromLastTwo,  // p's ones digit, and its last two digits together, times q are 9 or less
    kDividesEvenly,
};

struct Level {
    Range first;
    Range second;  // unused by kFiveSquared
    Shape shape;
    Rule rule;
    Range answer;  // both ends included
};

struct Operation {
    const char* sign;
    int (*result)(int p, int q);
    Operands fallback;  // asked when no draw is accepted in time
    // Addition, subtraction and multiplication count every draw towards the fallback;
    // division counts only the draws that do not divide evenly.
    bool everyDrawCounts;
    const Level* levels;
    int levelNum;
};

constexpr Level kAddLevels[] = {
    {{1, 9}, {1, 9}, Shape::kPair, Rule::kNone, {1, 9}},
    {{1, 9}, {1, 9}, Shape::kPair, Rule::kNone, {9, 18}},
    {{10, 99}, {1, 9}, Shape::kPair, Rule::kNoCarry, {2, 99}},
    {{10, 99}, {1, 9}, Shape::kPair, Rule::kCarry, {2, 99}},
    {{10, 99}, {10, 99}, Shape::kPair, Rule::kNoCarry, {10, 99}},
    {{10, 99}, {10, 99}, Shape::kPair, Rule::kCarry, {10, 199}},
    {{100, 999}, {100, 999}, Shape::kPair, Rule::kNone, {200, 1999}},
};

// The lower answer bound 1 turns away two equal numbers.
constexpr Level kSubLevels[] = {
    {{1, 9}, {1, 9}, Shape::kLargerFirst, Rule::kNone, {1, 9}},
    {{10, 99}, {1, 9}, Shape::kLargerFirst, Rule::kNoBorrow, {1, 99}},
    {{10, 99}, {1, 9}, Shape::kLargerFirst, Rule::kBorrow, {1, 99}},
    {{10, 99}, {10, 99}, Shape::kLargerFirst, Rule::kNoBorrow, {1, 99}},
    {{10, 99}, {10, 99}, Shape::kLargerFirst, Rule::kBorrow, {1, 99}},
    {{100, 999}, {100, 999}, Shape::kLargerFirst, Rule::kNone, {1, 999}},
};

constexpr Level kMulLevels[] = {
    {{1, 5}, {2, 9}, Shape::kPair, Rule::kNone, {2, 99}},
    {{6, 9}, {2, 9}, Shape::kPair, Rule::kNone, {2, 99}},
    {{10, 99}, {2, 9}, Shape::kPair, Rule::kNoCarryFromOnes, {2, 999}},
    {{10, 99}, {2, 9}, Shape::kPair, Rule::kCarryFromOnes, {2, 999}},
    {{1, 8}, {1, 8}, Shape::kTimesEleven, Rule::kDigitSumUpToNine, {2, 1999}},
    {{1, 9}, {}, Shape::kFiveSquared, Rule::kNone, {2, 99999}},
    {{1, 9}, {0, 7}, Shape::kTwins, Rule::kNone, {2, 99999}},
    {{100, 999}, {2, 9}, Shape::kPair, Rule::kNone, {2, 99999}},
    {{100, 999}, {2, 9}, Shape::kPair, Rule::kNoCarryFromLastTwo, {2, 99999}},
    {{10, 99}, {10, 99}, Shape::kPair, Rule::kNone, {2, 99999}},
};

// Every even quotient of these operands lies in the answer range: only evenness decides.
constexpr Level kDivLevels[] = {
    {{10, 99}, {2, 9}, Shape::kPair, Rule::kDividesEvenly, {2, 49}},
};

template <size_t N>
constexpr Operation makeOperation(const char* sign, int (*result)(int, int), Operands fallback,
                                  bool everyDrawCounts, const Level (&levels)[N]) {
    return {sign, result, fallback, everyDrawCounts, levels, static_cast<int>(N)};
}

constexpr Operation kAddition = makeOperation(
    "+", [](int p, int q) { return p + q; }, {6, 3}, true, kAddLevels);
constexpr Operation kSubtraction = makeOperation(
    "-", [](int p, int q) { return p - q; }, {6, 3}, true, kSubLevels);
constexpr Operation kMultiplication = makeOperation(
    "\u00d7", [](int p, int q) { return p * q; }, {6, 3}, true, kMulLevels);
constexpr Operation kDivision = makeOperation(
    "\u00f7", [](int p, int q) { return p / q; }, {10, 5}, false, kDivLevels);

const Operation& operationOf(PM mode) {
    switch (mode) {
        case PM::kPracticeModeAdd:
            return kAddition;
        case PM::kPracticeModeSub:
            return kSubtraction;
        case PM::kPracticeModeMul:
            return kMultiplication;
        case PM::kPracticeModeDiv:
            break;
    }
    return kDivision;
}

int drawIn(const Range& range) {
    return CTilvQuestion::getRandomNum(range.lo, range.hi);
}

// One draw per number, in the order the shape names them.
Operands drawOperands(const Level& level) {
    switch (level.shape) {
        case Shape::kPair:
            break;
        case Shape::kLargerFirst: {
            int p = drawIn(level.first);
            int q = drawIn(level.second);
            CTilvQuestion::swapNumber(p, q);
            return {p, q};
        }
        case Shape::kTimesEleven: {
            const int tens = drawIn(level.first);
            const int ones = drawIn(level.second);
            return {kBase * tens + ones, kBase + 1};
        }
        case Shape::kFiveSquared: {
            const int x = kBase * drawIn(level.first) + kBase / 2;
            return {x, x};
        }
        case Shape::kTwins: {
            const int tens = drawIn(level.first);
            const int step = drawIn(level.second);
            return {kBase * tens + 1 + step, kBase * tens + kBase - 1 - step};
        }
    }
    const int p = drawIn(level.first);
    const int q = drawIn(level.second);
    return {p, q};
}

bool ruleHolds(Rule rule, const Operands& o) {
    switch (rule) {
        case Rule::kNone:
            return true;
        case Rule::kNoCarry:
            return !CTilvQuestion::checkDigitAdd(o.p, o.q, kBase);
        case Rule::kCarry:
            return CTilvQuestion::checkDigitAdd(o.p, o.q, kBase);
        case Rule::kNoBorrow:
            return !CTilvQuestion::checkDigitSub(o.p, o.q, kBase);
        case Rule::kBorrow:
            return CTilvQuestion::checkDigitSub(o.p, o.q, kBase);
        case Rule::kNoCarryFromOnes:
            return !CTilvQuestion::checkDigitMul(o.p, o.q, kBase);
        case Rule::kCarryFromOnes:
            return CTilvQuestion::checkDigitMul(o.p, o.q, kBase);
        case Rule::kDigitSumUpToNine:
            return !CTilvQuestion::checkDigitAdd(o.p / kBase, o.p % kBase, kBase);
        case Rule::kNoCarryFromLastTwo:
            return !CTilvQuestion::checkDigitMul(o.p, o.q, kBase) &&
                   !CTilvQuestion::checkDigitMul(o.p, o.q, kBase * kBase);
        case Rule::kDividesEvenly:
            return o.p % o.q == 0;
    }
    return false;
}

long draw() {
    return eng::Rand48::shared().next();
}

int digitCount(int n) {
    int digits = 1;
    for (n /= kBase; n > 0; n /= kBase) {
        ++digits;
    }
    return digits;
}

}  // namespace

CTilvQuestion& CTilvQuestion::GetInstance() {
    static CTilvQuestion instance;
    return instance;
}

void CTilvQuestion::resetForTests() {
    *this = CTilvQuestion();
}

void CTilvQuestion::init() {
    m_questionText.clear();
    m_answer = -1;
    m_prevAnswer = -1;
}

void CTilvQuestion::clear() {
    m_questionText.clear();
    m_answer = -1;
}

int CTilvQuestion::getLevel(int i) {
    return kStages[i].level;
}
CTilvQuestion::kPracticeMode CTilvQuestion::getMode(int i) {
    return kStages[i].mode;
}
int CTilvQuestion::getHintGroup(int i) {
    return kStages[i].hintGroup;
}

bool CTilvQuestion::checkDigitAdd(int a, int b, int m) {
    return (a % m) + (b % m) > 9;
}
bool CTilvQuestion::checkDigitSub(int a, int b, int m) {
    return (a % m) < (b % m);
}
bool CTilvQuestion::checkDigitMul(int a, int b, int m) {
    return (b % 10) * (a % m) > 9;
}

int CTilvQuestion::getRandomNum(int a, int b) {
    return static_cast<int>(a + draw() % (static_cast<long>(b) - a + 1));
}

int CTilvQuestion::getColumnZeroEnable() {
    return static_cast<int>(draw() % 10);
}

int CTilvQuestion::getColumn() {
    for (;;) {
        const int column = static_cast<int>(draw() % 10);
        if (column != 0) {
            return column;
        }
    }
}

void CTilvQuestion::swapNumber(int& a, int& b) {
    if (b >= a) {
        std::swap(a, b);
    }
}

void CTilvQuestion::setQuestion(int p, int q, const char* sign, int answer) {
    const int dp = digitCount(p);
    const int dq = digitCount(q);
    const std::string pad1 = " " + std::string(static_cast<size_t>(std::max(0, dq - dp)), ' ');
    const std::string pad2(static_cast<size_t>(std::max(0, dp - dq)), ' ');
    m_questionText = pad1 + std::to_string(p) + "\n" + sign + pad2 + std::to_string(q);
    m_answer = answer;
    m_prevAnswer = answer;
}

CTilvQuestion::kPracticeMode CTilvQuestion::create(kGameMode /*gameMode*/,
                                                   kPracticeMode practiceMode, int level,
                                                   bool tutorialRunning) {
    if (tutorialRunning) {
        // The tutorial always asks 1 + 1 and leaves the answer history alone.
        char text[16];
        std::snprintf(text, sizeof text, " %d\n+%d", 1, 1);
        m_questionText = text;
        m_answer = 2;
        return PM::kPracticeModeAdd;
    }
    createPractice(practiceMode, level);
    return practiceMode;
}

void CTilvQuestion::createPracticeAdd(int level) {
    createPractice(PM::kPracticeModeAdd, level);
}
void CTilvQuestion::createPracticeSub(int level) {
    createPractice(PM::kPracticeModeSub, level);
}
void CTilvQuestion::createPracticeMul(int level) {
    createPractice(PM::kPracticeModeMul, level);
}
void CTilvQuestion::createPracticeDiv(int level) {
    createPractice(PM::kPracticeModeDiv, level);
}

void CTilvQuestion::createPractice(kPracticeMode mode, int level) {
    // Levels beyond the table are never asked for; the last row stands in for them.
    const Operation& operation = operationOf(mode);
    const Level& row = operation.levels[std::clamp(level, 0, operation.levelNum - 1)];
    Operands chosen = operation.fallback;
    for (int counted = 0;;) {
        const Operands drawn = drawOperands(row);
        const bool kept = ruleHolds(row.rule, drawn);
        // The last counted draw is never asked, even a good one: the fallback stands.
        if ((operation.everyDrawCounts || !kept) && ++counted >= maxAttempts()) {
            break;
        }
        if (!kept) {
            continue;
        }
        const int answer = operation.result(drawn.p, drawn.q);
        if (row.answer.contains(answer) && answer != m_prevAnswer) {
            chosen = drawn;
            break;
        }
    }
    setQuestion(chosen.p, chosen.q, operation.sign, operation.result(chosen.p, chosen.q));
}

void CTilvQuestion::initQuestionLevel(kGameMode gameMode, kPracticeMode& practiceMode, int& level,
                                      int& stageIndex) {
    if (gameMode != CTilvGameTypes::kGameModeTry) {
        return;
    }
    std::fill(std::begin(m_stageTime), std::end(m_stageTime), 0.0f);
    std::fill(std::begin(m_stageAnswerNum), std::end(m_stageAnswerNum), 0.0f);
    practiceMode = PM::kPracticeModeAdd;
    level = 0;
    stageIndex = 0;
}

void CTilvQuestion::addAnserNum(int stageIndex) {
    m_stageAnswerNum[stageIndex] += 1.0f;
}

void CTilvQuestion::updateQuestionLevelCheck(float dt, kGameMode gameMode,
                                             kPracticeMode& practiceMode, int& level,
                                             int& stageIndex) {
    if (gameMode != CTilvGameTypes::kGameModeTry) {
        return;
    }
    const CTilvDefine* define = CTilvDefine::getInstance();
    const int i = stageIndex;
    m_stageTime[i] += dt;
    if (m_stageAnswerNum[i] < static_cast<float>(static_cast<int>(define->m_stageMinAnswers)) ||
        m_stageTime[i] < define->m_stageMinTime) {
        return;
    }
    const int j = std::min(i + 1, kStageNum - 1);
    m_stageTime[j] = 0.0f;
    m_stageAnswerNum[j] = 0.0f;
    stageIndex = j;
    practiceMode = kStages[j].mode;
    level = kStages[j].level;
}
