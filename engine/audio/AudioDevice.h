#pragma once

#include <AL/al.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/EffectPool.h"
#include "engine/audio/MusicStream.h"
#include "engine/audio/OpenAlOutput.h"

namespace eng {

// The game's audio output: one cue sheet, an effect player that can sound
// several effects at once and a music player, all addressed by cue number.
//
// Initialisation is counted: only the first initialise opens an output, and
// only the finalise that brings the count back to 0 closes it. A machine
// without sound output runs silent: one log line, and every call stays safe
// (as does every call before initialise or without a cue sheet).
//
// Looping cues are music: their files are kept encoded and decoded while they
// play. The other cues are effects, decoded once when the cue sheet loads.
class AudioDevice {
public:
    static AudioDevice& getInstance();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The machine's default output; silent when it has none.
    void initialize();
    // A loopback output mixed only by renderSamples(), for tests and tools.
    void initializeLoopback(int sampleRate);
    // No output at all (headless runs).
    void initializeSilent();
    void finalize();
    bool isInitialized() const { return m_initCount > 0; }
    // True when sound can be heard (or rendered).
    bool hasOutput() const { return m_output.isOpen(); }

    // Reads the cue sheet `name` (found through the file search paths) and the
    // sound files beside it. False when a cue sheet is already loaded (the
    // first one stays) or when this one cannot be read. Bad entries and sound
    // files are logged one line each and leave their cue silent.
    bool loadCueSheet(const std::string& name);
    bool hasCueSheet() const { return m_cueSheetLoaded; }
    // Whether `cue` can be heard: listed, and its file decoded.
    bool hasCue(int cue) const;

    // Per frame: refills the music stream, frees sources of ended effects, and starts music that
    // was asked for before its file could be read, once it can.
    void update();

    void playEffect(int cue);
    void stopEffects();
    void playMusic(int cue);
    void stopMusic();

    // 0.0..1.0, times each cue's own gain. They apply to sounds started
    // afterwards: set the music volume before starting the music.
    void setEffectVolume(float volume);
    float getEffectVolume() const { return m_effectVolume; }
    void setMusicVolume(float volume);
    float getMusicVolume() const { return m_musicVolume; }
    // Music pitch in cents (1200 an octave), at once for the playing track and
    // for every later one. Kept within +-kMaxPitchCents.
    void setMusicPitch(float cents);
    float getMusicPitch() const { return m_musicPitchCents; }

    // Pauses or resumes both players.
    void pauseAll(bool pause);
    bool isPaused() const { return m_paused; }
    // The application leaves / returns to the foreground: the whole output
    // stops and restarts, apart from pauseAll's state.
    void suspendOutput();
    void resumeOutput();
    bool isOutputSuspended() const { return m_suspended; }

    // Loopback output only: mixes `frames` stereo 16-bit frames into `out`
    // (2 x frames samples). False, and `out` untouched, on any other output.
    bool renderSamples(int16_t* out, int frames);

    // Diagnostics. The cue the music player is sounding (-1 for none), the
    // seconds it has played, the effects sounding now and the last effect cue
    // started (-1 for none).
    int getPlayingMusicCue() const;
    double getMusicTime() const;
    int getActiveEffectCount() const;
    int getLastEffectCue() const { return m_lastEffectCue; }

    static constexpr float kMaxPitchCents = 2400.0f;

private:
    enum class Output { Default, Loopback, Silent };

    struct SoundFile {
        std::string name;
        std::string bytes;  // encoded; kept for music, which is decoded while it plays
        ALuint buffer = 0;  // decoded effect; 0 when not an effect or not decodable
        bool decodable = false;
        // Music not there when the cue sheet loaded is read again when played (a web page fetches
        // its music after the first screen); missingTold: said so once.
        std::string missingPath;
        bool missingTold = false;
    };
    struct Cue {
        int number = 0;
        bool loop = false;
        float gain = 1.0f;
        int file = -1;  // index into m_files
    };

    AudioDevice() = default;
    void open(Output output, int sampleRate);
    void close();
    void resetPlayerState();
    int loadSoundFile(const std::string& directory, const std::string& name, bool effect);
    const Cue* findCue(int cue) const;
    // Reads a music file that was missing when the cue sheet loaded; false while it still is.
    bool readMissing(SoundFile& file);
    void startMusic(const Cue& cue);
    void applyPause();

    // Frames between looks for an awaited music file: twice a second.
    static constexpr int kAwaitRetryFrames = 30;

    OpenAlOutput m_output;
    EffectPool m_effects;
    MusicStream m_music;
    std::vector<SoundFile> m_files;
    std::vector<Cue> m_cues;  // sorted by number
    std::vector<int16_t> m_decodeScratch;
    int m_initCount = 0;
    bool m_cueSheetLoaded = false;
    float m_effectVolume = 1.0f;
    float m_musicVolume = 1.0f;
    float m_musicPitchCents = 0.0f;
    bool m_paused = false;
    bool m_suspended = false;
    bool m_sourcesSuspended = false;  // the device could not pause itself
    int m_musicCue = -1;
    // The track asked for whose file could not be read yet; -1 for none.
    int m_awaitedMusicCue = -1;
    int m_awaitCountdown = 0;
    int m_lastEffectCue = -1;
};

}  // namespace eng
