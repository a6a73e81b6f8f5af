#pragma once

#include <cstdint>

#include "game/audio/CueNumbers.h"

// The game's voice for music and sound effects: it chooses the music, applies
// the saved volumes, raises the music's pitch in a game's final seconds and
// lowers it when the game ends, and maps game events to cue numbers of the one
// cue sheet. Everything audible goes through it, to the engine's audio device.
class CTilvSound {
public:
    // Cue numbers of the cue sheet.
    enum {
        kCueBgmFirst = CueNumbers::kBgmFirst,                // music index n is cue n
        kCueLaserStartFirst = CueNumbers::kLaserStartFirst,  // by step 0..kCueStepMax
        kCueMenuFirst = CueNumbers::kMenuFirst,  // menu tone by item number 0..kCueStepMax
        kCueCancel = CueNumbers::kCancel,
        kCueOk = CueNumbers::kOk,
        kCueMistake = CueNumbers::kMistake,
        kCueKeypadFirst = CueNumbers::kKeypadFirst,  // keypad tone by digit 0..kCueStepMax
        kCueGlassShatter = CueNumbers::kGlassShatter,
        kCueStepMax = CueNumbers::kStepMax,  // highest step, item or digit with a cue of its own
    };

    static CTilvSound& GetInstance();
    // Back to the state of a fresh start (tests).
    void resetForTests();
    virtual ~CTilvSound();

    // At launch: no music chosen, pitch 0, no ramp; opens the audio device and
    // loads the cue sheet; sets the saved effect volume. No music starts.
    void init();
    // Every frame: the device's per-frame work, then the pitch ramp.
    void update(float dt);

    int getBgmNum() const;
    // Chooses the music and saves the choice; starts and stops nothing.
    void setBgmIndex(int index);
    // The saved music index, 0 when the saved value names no track; the current music is not
    // changed.
    int loadBgmIndex() const;
    // Restarts the chosen music at the saved music volume; level 0 leaves it off.
    void playBgm();
    void stopBgm();
    // Pause or resume music and effects together (a paused game).
    void pauseBgm();
    void resumeBgm();
    // The application leaves / returns to the foreground; nothing before a
    // music has been chosen.
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();

    // The effect player's volume, 0.0..1.0.
    void setVolumeSe(float volume);
    float getVolumeSe() const { return m_volumeSe; }

    void setPitchBgm(float cents);
    // Start the rise to the top pitch / the fall back to 0, when the saved
    // "BgmPitchUp" setting is on; otherwise nothing.
    void setActionPitchUpBgm();
    void setActionPitchDownBgm();

    void playSeLaserStart(int step);
    void playSeCancel();
    void playSeOk();
    void playSeMistake();
    // Keypad digit tone when `keypad`, else the menu tone of item `number`.
    void playSeNumberPush(int number, bool keypad);
    void playSeLaserHit();
    void playSeLaserParticle();
    void playSeGlassShatter();

    // State for diagnostics: the music in use (-1 before one is chosen) and
    // the music pitch in cents.
    int getCurrentBgm() const { return m_currentBgm; }
    float getCurrentPitch() const { return m_currentPitch; }
    bool isPitchRising() const { return m_pitchRising; }
    bool isPitchFalling() const { return m_pitchFalling; }

private:
    CTilvSound() = default;
    bool isBgmChosen() const { return m_currentBgm >= 0; }
    void playSe(int cue);

    int32_t m_currentBgm = -1;
    float m_currentPitch = 0.0f;
    bool m_pitchRising = false;
    bool m_pitchFalling = false;
    float m_volumeSe = 1.0f;
};
