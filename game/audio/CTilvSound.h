#pragma once

// The game's voice for music and sound effects.
//
// Silent stand-in until the audio device lands: every operation that would
// make a sound does nothing. The effect volume is kept, so the settings can
// already be seen applied, and the music index goes to the saved data.
class CTilvSound {
public:
    static CTilvSound& GetInstance();
    virtual ~CTilvSound();

    void init() {}
    void update(float /*dt*/) {}

    int getBgmNum() const { return kBgmNum; }
    void setBgmIndex(int index);
    int loadBgmIndex() const;
    void playBgm() {}
    void stopBgm() {}
    void pauseBgm() {}
    void resumeBgm() {}
    void pauseBackgroundMusic() {}
    void resumeBackgroundMusic() {}

    // The effect player's volume, 0.0..1.0.
    void setVolumeSe(float volume) { m_volumeSe = volume; }
    float getVolumeSe() const { return m_volumeSe; }

    void setPitchBgm(float /*cents*/) {}
    void setActionPitchUpBgm() {}
    void setActionPitchDownBgm() {}

    void playSeLaserStart(int /*step*/) {}
    void playSeCancel() {}
    void playSeOk() {}
    void playSeMistake() {}
    void playSeNumberPush(int /*number*/, bool /*keypad*/) {}
    void playSeLaserHit() {}
    void playSeLaserParticle() {}
    void playSeGlassShatter() {}

private:
    static constexpr int kBgmNum = 12;

    CTilvSound() = default;

    float m_volumeSe = 1.0f;
};
