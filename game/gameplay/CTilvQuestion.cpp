#include "game/gameplay/CTilvQuestion.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Rand48.h"
#include "game/app/CTilvDefine.h"
#include "game/menus/CTilvTutorialManager.h"

namespace {

using PM = CTilvGameManager::kPracticeMode;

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

// Every generator tries this many draws before its fixed fallback question.
int maxAttempts() { return CTilvDefine::getInstance()->m_questionTryNum; }

struct Range {
    int lo;
    int hi;
    bool contains(int v) const { return v >= lo && v <= hi; }
};

long draw() {
    return eng::Rand48::shared().next();
}

int digitCount(int n) {
    int digits = 1;
    for (n /= 10; n > 0; n /= 10) {
        ++digits;
    }
    return digits;
}

bool isTutorialRunning() {
    return CTilvTutorialManager::GetInstance().tutorialRunning;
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
CTilvGameManager::kPracticeMode CTilvQuestion::getMode(int i) {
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

CTilvGameManager::kPracticeMode CTilvQuestion::create(CTilvGameManager::kGameMode /*gameMode*/,
                                                      CTilvGameManager::kPracticeMode practiceMode,
                                                      int level) {
    if (isTutorialRunning()) {
        // The tutorial always asks 1 + 1 and leaves the answer history alone.
        char text[16];
        std::snprintf(text, sizeof text, " %d\n+%d", 1, 1);
        m_questionText = text;
        m_answer = 2;
        return PM::kPracticeModeAdd;
    }
    switch (practiceMode) {
        case PM::kPracticeModeAdd:
            createPracticeAdd(level);
            break;
        case PM::kPracticeModeSub:
            createPracticeSub(level);
            break;
        case PM::kPracticeModeMul:
            createPracticeMul(level);
            break;
        case PM::kPracticeModeDiv:
            createPracticeDiv(level);
            break;
    }
    return practiceMode;
}

void CTilvQuestion::createPracticeAdd(int level) {
    static constexpr Range kAnswer[] = {{1, 9},   {9, 18},   {2, 99},    {2, 99},
                                        {10, 99}, {10, 199}, {200, 1999}};
    int a = 0;
    int b = 0;
    for (int attempt = 1; attempt <= maxAttempts(); ++attempt) {
        bool ruleHolds = true;
        switch (level) {
            case 0:
            case 1:
                a = getRandomNum(1, 9);
                b = getRandomNum(1, 9);
                break;
            case 2:
            case 3:
                a = getRandomNum(10, 99);
                b = getRandomNum(1, 9);
                ruleHolds = checkDigitAdd(a, b, 10) == (level == 3);
                break;
            case 4:
            case 5:
                a = getRandomNum(10, 99);
                b = getRandomNum(10, 99);
                ruleHolds = checkDigitAdd(a, b, 10) == (level == 5);
                break;
            default:
                a = getRandomNum(100, 999);
                b = getRandomNum(100, 999);
                break;
        }
        if (attempt == maxAttempts()) {
            a = 6;
            b = 3;
            break;
        }
        if (!ruleHolds) {
            continue;
        }
        m_answer = a + b;
        if (kAnswer[std::clamp(level, 0, 6)].contains(m_answer) && m_answer != m_prevAnswer) {
            break;
        }
    }
    setQuestion(a, b, "+", a + b);
}

void CTilvQuestion::createPracticeSub(int level) {
    static constexpr Range kAnswer[] = {{1, 9}, {1, 99}, {1, 99}, {1, 99}, {1, 99}, {1, 999}};
    int a = 0;
    int b = 0;
    for (int attempt = 1; attempt <= maxAttempts(); ++attempt) {
        int u = 0;
        int v = 0;
        switch (level) {
            case 0:
                u = getRandomNum(1, 9);
                v = getRandomNum(1, 9);
                break;
            case 1:
            case 2:
                u = getRandomNum(10, 99);
                v = getRandomNum(1, 9);
                break;
            case 3:
            case 4:
                u = getRandomNum(10, 99);
                v = getRandomNum(10, 99);
                break;
            default:
                u = getRandomNum(100, 999);
                v = getRandomNum(100, 999);
                break;
        }
        if (v <= u - 1) {
            a = u;
            b = v;
        } else {
            a = v;
            b = u;
        }
        if (attempt == maxAttempts()) {
            a = 6;
            b = 3;
            break;
        }
        bool ruleHolds = true;
        if (level >= 1 && level <= 4) {
            const bool borrow = checkDigitSub(a, b, 10);
            ruleHolds = borrow == (level == 2 || level == 4);
        }
        if (!ruleHolds) {
            continue;
        }
        m_answer = a - b;
        if (kAnswer[std::clamp(level, 0, 5)].contains(m_answer) && m_answer != m_prevAnswer) {
            break;
        }
    }
    setQuestion(a, b, "-", a - b);
}

void CTilvQuestion::createPracticeMul(int level) {
    static constexpr Range kAnswer[] = {{2, 99},    {2, 99},    {2, 999},   {2, 999},   {2, 1999},
                                        {2, 99999}, {2, 99999}, {2, 99999}, {2, 99999}, {2, 99999}};
    int x = 0;
    int y = 0;
    for (int attempt = 1; attempt <= maxAttempts(); ++attempt) {
        bool ruleHolds = true;
        switch (level) {
            case 0:
                x = getRandomNum(1, 5);
                y = getRandomNum(2, 9);
                break;
            case 1:
                x = getRandomNum(6, 9);
                y = getRandomNum(2, 9);
                break;
            case 2:
            case 3:
                x = getRandomNum(10, 99);
                y = getRandomNum(2, 9);
                ruleHolds = checkDigitMul(x, y, 10) == (level == 3);
                break;
            case 4: {
                const int t = getRandomNum(1, 8);
                const int o = getRandomNum(1, 8);
                x = 10 * t + o;
                y = 11;
                ruleHolds = t + o <= 9;
                break;
            }
            case 5:
                x = 10 * getRandomNum(1, 9) + 5;
                y = x;
                break;
            case 6: {
                const int k = getRandomNum(1, 9);
                const int s = getRandomNum(0, 7);
                x = 10 * k + 1 + s;
                y = 10 * k + 9 - s;
                break;
            }
            case 7:
            case 8:
                x = getRandomNum(100, 999);
                y = getRandomNum(2, 9);
                ruleHolds = level == 7 || (!checkDigitMul(x, y, 10) && !checkDigitMul(x, y, 100));
                break;
            default:
                x = getRandomNum(10, 99);
                y = getRandomNum(10, 99);
                break;
        }
        if (attempt == maxAttempts()) {
            x = 6;
            y = 3;
            break;
        }
        if (!ruleHolds) {
            continue;
        }
        m_answer = x * y;
        if (kAnswer[std::clamp(level, 0, 9)].contains(m_answer) && m_answer != m_prevAnswer) {
            break;
        }
    }
    setQuestion(x, y, "\u00d7", x * y);
}

void CTilvQuestion::createPracticeDiv(int /*level*/) {
    int dividend = 10;
    int divisor = 5;
    int uneven = 0;
    for (;;) {
        const int a = getRandomNum(10, 99);
        const int b = getRandomNum(2, 9);
        if (a % b != 0) {
            if (++uneven >= maxAttempts()) {
                dividend = 10;
                divisor = 5;
                break;
            }
            continue;
        }
        if (a / b == m_prevAnswer) {
            continue;
        }
        dividend = a;
        divisor = b;
        break;
    }
    setQuestion(dividend, divisor, "\u00f7", dividend / divisor);
}

void CTilvQuestion::initQuestionLevel() {
    auto& session = CTilvGameManager::GetInstance();
    if (session.m_gameMode != CTilvGameManager::kGameModeTry) {
        return;
    }
    std::fill(std::begin(m_stageTime), std::end(m_stageTime), 0.0f);
    std::fill(std::begin(m_stageAnswerNum), std::end(m_stageAnswerNum), 0.0f);
    session.m_practiceMode = PM::kPracticeModeAdd;
    session.m_level = 0;
    session.m_stageIndex = 0;
}

void CTilvQuestion::addAnserNum() {
    m_stageAnswerNum[CTilvGameManager::GetInstance().m_stageIndex] += 1.0f;
}

void CTilvQuestion::updateQuestionLevelCheck(float dt) {
    auto& session = CTilvGameManager::GetInstance();
    if (session.m_gameMode != CTilvGameManager::kGameModeTry) {
        return;
    }
    const CTilvDefine* define = CTilvDefine::getInstance();
    const int i = session.m_stageIndex;
    m_stageTime[i] += dt;
    if (m_stageAnswerNum[i] < static_cast<float>(static_cast<int>(define->m_stageMinAnswers)) ||
        m_stageTime[i] < define->m_stageMinTime) {
        return;
    }
    const int j = std::min(i + 1, kStageNum - 1);
    m_stageTime[j] = 0.0f;
    m_stageAnswerNum[j] = 0.0f;
    session.m_stageIndex = j;
    session.m_practiceMode = kStages[j].mode;
    session.m_level = kStages[j].level;
}
