#pragma once

// The game session manager. So far it holds only the session's mode, practice
// mode and level, which the menus set before a game and the saved data reads to
// find the current high score; the rest of the session joins it later.
class CTilvGameManager {
public:
    enum kGameMode {
        kGameModeTry = 0,
        kGameModePractice = 1,
    };
    enum kPracticeMode {
        kPracticeModeAdd = 0,
        kPracticeModeSub = 1,
        kPracticeModeMul = 2,
        kPracticeModeDiv = 3,
    };

    static CTilvGameManager& GetInstance();
    virtual ~CTilvGameManager();

    kGameMode m_gameMode = kGameModeTry;
    kPracticeMode m_practiceMode = kPracticeModeAdd;
    int m_level = 0;       // level within the practice mode
    int m_stageIndex = 0;  // level-table entry 0..23

private:
    CTilvGameManager() = default;
};
