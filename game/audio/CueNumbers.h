#pragma once

// The numbers of the game's one cue sheet. The game plays sounds by them and the sound
// generator writes the sheet and its files from them, so a number means the same sound to
// both. The families follow one another in this order.
class CueNumbers {
public:
    static constexpr int kBgmCount = 12;
    // Laser starts, menu tones and keypad tones: one cue per step, item or digit.
    static constexpr int kStepCount = 10;
    static constexpr int kStepMax = kStepCount - 1;

    static constexpr int kBgmFirst = 0;  // music index n is cue kBgmFirst + n
    static constexpr int kLaserStartFirst = kBgmFirst + kBgmCount;
    static constexpr int kMenuFirst = kLaserStartFirst + kStepCount;
    static constexpr int kCancel = kMenuFirst + kStepCount;
    static constexpr int kOk = kCancel + 1;
    static constexpr int kMistake = kOk + 1;
    static constexpr int kKeypadFirst = kMistake + 1;
    static constexpr int kGlassShatter = kKeypadFirst + kStepCount;
};
