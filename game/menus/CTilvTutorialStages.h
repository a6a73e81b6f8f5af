#pragma once

#include <string>

class CTilvModalTutorial;

// The six scripted stages of the tutorial, step by step, on the real playfield: one digit, two
// digits, the first enemy, a combo, clearing a wrong entry, and the clock. Each step does its
// part and moves the script on; what it then waits for comes from the player (the button, the
// accepted key, an enemy broken, a clearing tap) or from the step timer.
class CTilvTutorialStages {
public:
    CTilvTutorialStages() = delete;

    // Hands the scripts to the tutorial manager.
    static void install();
    static void run(int stage, int step);

    // The tutorial modal on screen, or null between stages.
    static CTilvModalTutorial* getModal();
    static void setModal(const std::string& text);
    // Back to idle and home to a new top menu.
    static void topMenu();

private:
    static void stage00(int step);
    static void stage01(int step);
    static void stage02(int step);
    static void stage03(int step);
    static void stage04(int step);
    static void stage05(int step);
};
