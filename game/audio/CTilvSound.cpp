/*
 * Turns game events and saved settings into calls on the audio device. The chosen music index
 * gates music playback, pitch changes and the background hand-over, so these do nothing before
 * setBgmIndex() has named a track. The two pitch actions just set a flag, and update() then moves
 * the pitch a little each frame until the end of the ramp. Sound effects pass through one private
 * method that asks the saved switch first.
 */
#include "game/audio/CTilvSound.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "game/app/CTilvDefine.h"
#include "game/settings/CTilvSaveData.h"

namespace {

// Found through the "sound" and "adx" search paths; its sound files sit beside it.
constexpr const char* kCueSheetName = "cues.json";

eng::AudioDevice& device() {
    return eng::AudioDevice::getInstance();
}

}  // namespace

CTilvSound& CTilvSound::GetInstance() {
    // Allocated and left to the process, so no destructor runs at exit and late callers still find
    // it.
    static CTilvSound* sound = new CTilvSound();
    return *sound;
}

void CTilvSound::resetForTests() {
    *this = CTilvSound();
}

CTilvSound::~CTilvSound() = default;

void CTilvSound::init() {
    m_currentBgm = -1;
    m_currentPitch = 0.0f;
    m_pitchRising = false;
    m_pitchFalling = false;
    device().initialize();
    // A second load (the device was opened and loaded earlier) keeps the first sheet.
    device().loadCueSheet(kCueSheetName);
    setVolumeSe(CTilvSaveData::GetInstance().getSeVolume());
}

void CTilvSound::update(float dt) {
    device().update();

    const CTilvDefine* define = CTilvDefine::getInstance();
    const float target = define->m_bgmPitchTarget;
    if (m_pitchRising) {
        // Equals target * dt / rise time, so the ramp lasts equally long at different frame rates:
        // with target 100, 2 seconds and dt 0.5 it adds 25.
        m_currentPitch += target / (define->m_bgmPitchRiseTime / dt);
        if (m_currentPitch >= target) {
            m_currentPitch = target;
            m_pitchRising = false;
        }
        // The ramp goes on without chosen music; just the device is left alone.
        if (isBgmChosen()) {
            device().setMusicPitch(m_currentPitch);
        }
    }
    if (m_pitchFalling) {
        m_pitchRising = false;
        m_currentPitch -= target / (define->m_bgmPitchFallTime / dt);
        if (m_currentPitch < 0.0f) {
            m_currentPitch = 0.0f;
            m_pitchFalling = false;
        }
        if (isBgmChosen()) {
            device().setMusicPitch(m_currentPitch);
        }
    }
}

int CTilvSound::getBgmNum() const {
    return CTilvDefine::getInstance()->m_bgmNum;
}

void CTilvSound::setBgmIndex(int index) {
    m_currentBgm = index;
    CTilvSaveData::GetInstance().setBgmIndex(index);
}

int CTilvSound::loadBgmIndex() const {
    const int saved = CTilvSaveData::GetInstance().getBgmIndex();
    // A damaged or foreign save must not name a track that does not exist.
    return saved >= 0 && saved < getBgmNum() ? saved : 0;
}

void CTilvSound::playBgm() {
    if (!isBgmChosen()) {
        return;
    }
    // Comes before the level test, so that a restart at level 0 silences music already playing.
    device().stopMusic();
    const CTilvSaveData& saveData = CTilvSaveData::GetInstance();
    if (saveData.getBgmVolumeLevel() == 0) {
        return;
    }
    device().setMusicVolume(saveData.getBgmVolume());
    device().playMusic(kCueBgmFirst + m_currentBgm);
}

void CTilvSound::stopBgm() {
    device().stopMusic();
}

void CTilvSound::pauseBgm() {
    device().pauseAll(true);
}

void CTilvSound::resumeBgm() {
    device().pauseAll(false);
}

void CTilvSound::pauseBackgroundMusic() {
    if (isBgmChosen()) {
        device().suspendOutput();
    }
}

void CTilvSound::resumeBackgroundMusic() {
    if (isBgmChosen()) {
        device().resumeOutput();
    }
}

void CTilvSound::setVolumeSe(float volume) {
    m_volumeSe = volume;
    device().setEffectVolume(volume);
}

void CTilvSound::setPitchBgm(float cents) {
    if (!isBgmChosen()) {
        return;
    }
    // A running ramp is not stopped; the next update goes on from this value.
    m_currentPitch = cents;
    device().setMusicPitch(cents);
}

void CTilvSound::setActionPitchUpBgm() {
    // Asked when the ramp is started; a later change of the setting leaves a running ramp as it
    // is.
    if (CTilvSaveData::GetInstance().getBgmPitchUp()) {
        m_pitchRising = true;
        m_pitchFalling = false;
    }
}

void CTilvSound::setActionPitchDownBgm() {
    if (CTilvSaveData::GetInstance().getBgmPitchUp()) {
        m_pitchRising = false;
        m_pitchFalling = true;
    }
}

// The saved switch is asked at each play, so a change counts from the next sound on.
void CTilvSound::playSe(int cue) {
    if (CTilvSaveData::GetInstance().getSeVolumeEnable()) {
        device().playEffect(cue);
    }
}

// Steps past the last cue share it, or they would run into the menu tones: step 12 is held at 9
// and plays cue 21.
void CTilvSound::playSeLaserStart(int step) {
    playSe(kCueLaserStartFirst + std::clamp(step, 0, static_cast<int>(kCueStepMax)));
}

void CTilvSound::playSeCancel() {
    playSe(kCueCancel);
}

void CTilvSound::playSeOk() {
    playSe(kCueOk);
}

void CTilvSound::playSeMistake() {
    playSe(kCueMistake);
}

// Number 3 is cue 38 on the keypad and cue 25 in a menu.
void CTilvSound::playSeNumberPush(int number, bool keypad) {
    const int first = keypad ? kCueKeypadFirst : kCueMenuFirst;
    playSe(first + std::clamp(number, 0, static_cast<int>(kCueStepMax)));
}

void CTilvSound::playSeLaserHit() {
    // Announced, but silent: the volley's start sound carries the laser.
}

void CTilvSound::playSeLaserParticle() {
    // Announced, but silent: dozens of particles a second would drown the music.
}

void CTilvSound::playSeGlassShatter() {
    playSe(kCueGlassShatter);
}
