#pragma once

#include <string>

#include "game/app/CTilvGameTypes.h"

// Makes the arithmetic question each enemy carries, owns the 24-stage level
// table and steps the Try Mode climb through it. The session's mode and place in
// the table stay with the session; the climb is handed them and moves them.
class CTilvQuestion {
public:
    using kGameMode = CTilvGameTypes::kGameMode;
    using kPracticeMode = CTilvGameTypes::kPracticeMode;

    static constexpr int kStageNum = 24;

    static CTilvQuestion& GetInstance();
    // Back to the state of a fresh start (tests).
    void resetForTests();
    virtual ~CTilvQuestion() = default;

    void init();
    // Forgets the current question; the previous answer is kept.
    void clear();

    // Level table entry i (0..23).
    static int getLevel(int i);
    static kPracticeMode getMode(int i);
    static int getHintGroup(int i);

    // A running tutorial always gets 1 + 1, whatever the mode and level.
    kPracticeMode create(kGameMode gameMode, kPracticeMode practiceMode, int level,
                         bool tutorialRunning);
    void createPracticeAdd(int level);
    void createPracticeSub(int level);
    void createPracticeMul(int level);
    void createPracticeDiv(int level);

    // In Try Mode, clears the climb and puts the session back on entry 0.
    void initQuestionLevel(kGameMode gameMode, kPracticeMode& practiceMode, int& level,
                           int& stageIndex);
    void addAnserNum(int stageIndex);
    // In Try Mode, moves the session to the next entry once the current one is earned.
    void updateQuestionLevelCheck(float dt, kGameMode gameMode, kPracticeMode& practiceMode,
                                  int& level, int& stageIndex);

    static bool checkDigitAdd(int a, int b, int m);
    static bool checkDigitSub(int a, int b, int m);
    static bool checkDigitMul(int a, int b, int m);
    static int getRandomNum(int a, int b);
    static int getColumnZeroEnable();
    static int getColumn();
    static void swapNumber(int& a, int& b);

    const std::string& getQuestionText() const { return m_questionText; }
    int getAnswer() const { return m_answer; }
    int getPrevAnswer() const { return m_prevAnswer; }
    float getStageTime(int i) const { return m_stageTime[i]; }
    float getStageAnswerNum(int i) const { return m_stageAnswerNum[i]; }

private:
    CTilvQuestion() = default;
    // The one generator loop, run on the operation's row for this level.
    void createPractice(kPracticeMode mode, int level);
    // Stores the question p <op> q, builds its right-aligned text and remembers its answer.
    void setQuestion(int p, int q, const char* sign, int answer);

    std::string m_questionText;
    int m_answer = -1;
    int m_prevAnswer = 0;
    float m_stageTime[kStageNum] = {};
    float m_stageAnswerNum[kStageNum] = {};
};
