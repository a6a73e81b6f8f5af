#pragma once

#include <vector>

#include "game/audio/CueNumbers.h"

namespace sg {

// The game's sound effects, rendered mono. Each starts from silence and is brought to one
// loudness over its loudest stretch (the laser starts climb with the combo); the cue sheet's
// gains set their levels against each other.
class Sfx {
public:
    // Steps, items and digits with a sound of their own.
    static constexpr int kSteps = CueNumbers::kStepCount;

    // Laser start for combo step 0..9: higher, brighter, fuller and louder with every step.
    static std::vector<float> laserStart(int step);
    // Menu item tones 0..9, a soft bell on a major pentatonic scale.
    static std::vector<float> menuTone(int index);
    // Keypad digit tones 0..9, a mallet on a major scale.
    static std::vector<float> keypadTone(int digit);
    static std::vector<float> ok();
    static std::vector<float> cancel();
    static std::vector<float> mistake();
    static std::vector<float> glassShatter();

    // The MIDI notes behind the tones above, lowest first.
    static int laserNote(int step);
    static int menuNote(int index);
    static int keypadNote(int digit);
};

}  // namespace sg
