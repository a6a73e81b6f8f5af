/*
 * Plays numbered sound cues through OpenAL, with one pool of sources for effects and one stream
 * for music. Loading the cue sheet fills m_files with sound data and m_cues with entries that
 * point into it by index; playing a cue looks up its entry, then its file. Effects play from
 * buffers decoded at load time, while music is decoded from its encoded bytes. An output must be
 * open before the sheet is loaded, or no sound file is read. After that, update() has to run each
 * frame to keep both players going and to retry music whose file was missing.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/CueSheet.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"

namespace eng {

namespace {

constexpr float kCentsPerOctave = 1200.0f;

// The pointer refers to the string's own storage, so it holds only while that string is neither
// changed nor destroyed.
const unsigned char* bytesOf(const std::string& data) {
    return reinterpret_cast<const unsigned char*>(data.data());
}

}  // namespace

// The device is built on the first call and destroyed at program exit, where the destructor closes
// whatever is still open.
AudioDevice& AudioDevice::getInstance() {
    static AudioDevice device;
    return device;
}

AudioDevice::~AudioDevice() {
    close();
}

void AudioDevice::initialize() {
    open(Output::Default, 0);
}

void AudioDevice::initializeLoopback(int sampleRate) {
    open(Output::Loopback, sampleRate);
}

void AudioDevice::initializeSilent() {
    open(Output::Silent, 0);
}

void AudioDevice::open(Output output, int sampleRate) {
    // A nested initialise only adds to the count and keeps the output already chosen: initialize()
    // after initializeSilent() stays silent.
    if (++m_initCount > 1) {
        return;
    }
    // Settings made before the first initialise belong to no output: start afresh.
    resetPlayerState();
    bool opened = false;
    if (output == Output::Default) {
        opened = m_output.openDefault();
        if (!opened) {
            log("audio: no sound output on this machine; running silent");
        }
    } else if (output == Output::Loopback) {
        opened = m_output.openLoopback(sampleRate);
        if (!opened) {
            log("audio: no loopback output at %d Hz; running silent", sampleRate);
        }
    }
    // The count stays at 1 here, so the device is initialised but has no output, and it still
    // needs its matching finalize().
    if (!opened) {
        return;
    }
    if (!m_effects.create() || !m_music.create()) {
        log("audio: cannot create sound sources; running silent");
        // Either create() may have been the one that failed, so both players are torn down before
        // the output they belong to.
        m_effects.destroy();
        m_music.destroy();
        m_output.close();
        return;
    }
    m_music.setPitch(std::pow(2.0f, m_musicPitchCents / kCentsPerOctave));
}

void AudioDevice::finalize() {
    // More finalises than initialises change nothing: the count never goes
    // below zero, so a later initialise still opens.
    if (m_initCount == 0) {
        return;
    }
    if (--m_initCount == 0) {
        close();
    }
}

// The order matters. OpenAL refuses to delete a buffer that a source still uses, so both players
// go first, and the buffers must be deleted while the output is still open. Cues are cleared along
// with the files because they hold indexes into them.
void AudioDevice::close() {
    m_music.destroy();
    m_effects.destroy();
    for (SoundFile& file : m_files) {
        if (file.buffer != 0) {
            alDeleteBuffers(1, &file.buffer);
        }
    }
    m_files.clear();
    m_cues.clear();
    m_cueSheetLoaded = false;
    m_output.close();
    m_initCount = 0;
    resetPlayerState();
}

// m_awaitCountdown needs no reset: it is read only while a cue is awaited, and playMusic() sets
// the two together.
void AudioDevice::resetPlayerState() {
    m_effectVolume = 1.0f;
    m_musicVolume = 1.0f;
    m_musicPitchCents = 0.0f;
    m_paused = false;
    m_suspended = false;
    m_sourcesSuspended = false;
    m_musicCue = -1;
    m_awaitedMusicCue = -1;
    m_lastEffectCue = -1;
}

bool AudioDevice::loadCueSheet(const std::string& name) {
    // The flag is set only at the very end of a successful load, so a sheet that was missing or
    // failed to parse can be followed by another attempt.
    if (m_cueSheetLoaded) {
        return false;
    }
    FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(name);
    std::string text;
    if (path.empty() || !files.getContents(path, text)) {
        log("audio: cue sheet %s not found; every cue is silent", name.c_str());
        return false;
    }
    CueSheet sheet;
    if (!sheet.parse(text, path)) {
        return false;
    }
    // Sound files are looked for beside the sheet: "a/b/cues" gives "a/b", and a path without a
    // slash gives an empty directory.
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash);
    m_cues.clear();
    for (const CueSheet::Cue& entry : sheet.getCues()) {
        Cue cue;
        cue.number = entry.number;
        cue.loop = entry.loop;
        cue.gain = entry.gain;
        // Without an output nothing is read: there is nothing to play it on.
        if (hasOutput()) {
            // A cue that does not loop counts as an effect and is decoded now. When this call is
            // skipped, cue.file stays -1 and findCue() treats the cue as absent.
            cue.file = loadSoundFile(directory, entry.file, !entry.loop);
        }
        m_cues.push_back(cue);
    }
    // The scratch buffer is shared by all effects of the sheet. clear() alone would keep its
    // capacity, hence the request to shrink.
    m_decodeScratch.clear();
    m_decodeScratch.shrink_to_fit();
    m_cueSheetLoaded = true;
    return true;
}

int AudioDevice::loadSoundFile(const std::string& directory, const std::string& name, bool effect) {
    // Cues that name the same file share one entry, so it is read and probed once. A failed file
    // gets an entry too, which keeps later cues from reading it again here.
    auto found = std::find_if(m_files.begin(), m_files.end(),
                              [&name](const SoundFile& file) { return file.name == name; });
    if (found == m_files.end()) {
        SoundFile file;
        file.name = name;
        const std::string path = directory.empty() ? name : directory + "/" + name;
        if (!FileUtils::getInstance().getContents(path, file.bytes)) {
            if (effect) {
                log("audio: sound file %s cannot be read; its cues are silent", path.c_str());
            } else {
                // Said when it is played and still missing.
                file.missingPath = path;
            }
        } else {
            VorbisDecoder probe;
            file.decodable = probe.open(bytesOf(file.bytes), file.bytes.size());
            const std::string damage = file.decodable ? VorbisDecoder::describeDamage(
                                                            bytesOf(file.bytes), file.bytes.size())
                                                      : std::string();
            if (!file.decodable) {
                log("audio: sound file %s is not mono or stereo Ogg Vorbis; its cues are silent",
                    path.c_str());
            } else if (!damage.empty()) {
                // It would play noise, or stop short and loop a part.
                log("audio: sound file %s is damaged (%s); its cues are silent", path.c_str(),
                    damage.c_str());
                file.decodable = false;
            }
            if (!file.decodable) {
                file.bytes.clear();
            }
        }
        m_files.push_back(std::move(file));
        found = m_files.end() - 1;
    }
    SoundFile& file = *found;
    // The buffer test lets a second effect cue reuse the first one's buffer, and lets a file first
    // listed for music gain a buffer when an effect also names it.
    if (effect && file.decodable && file.buffer == 0) {
        int channels = 0;
        int rate = 0;
        if (VorbisDecoder::decodeAll(bytesOf(file.bytes), file.bytes.size(), m_decodeScratch,
                                     channels, rate)) {
            // Clears any earlier error, so the check below reports only on the two calls that
            // follow.
            alGetError();
            alGenBuffers(1, &file.buffer);
            // OpenAL wants the size in bytes: 1000 samples of 16 bits make 2000.
            alBufferData(file.buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                         m_decodeScratch.data(),
                         static_cast<ALsizei>(m_decodeScratch.size() * sizeof(int16_t)), rate);
            if (alGetError() != AL_NO_ERROR) {
                alDeleteBuffers(1, &file.buffer);
                file.buffer = 0;
            }
        }
        if (file.buffer == 0) {
            log("audio: sound file %s cannot be decoded; its effect cues are silent",
                file.name.c_str());
        }
    }
    // An index stays valid when m_files grows and moves its elements; a pointer would not.
    return static_cast<int>(found - m_files.begin());
}

const AudioDevice::Cue* AudioDevice::findCue(int cue) const {
    // The binary search relies on m_cues being in ascending order of number. With cues 2, 5 and 9,
    // a search for 4 lands on 5, and the comparison below rejects it.
    const auto it = std::lower_bound(m_cues.begin(), m_cues.end(), cue,
                                     [](const Cue& c, int number) { return c.number < number; });
    if (it == m_cues.end() || it->number != cue || it->file < 0) {
        return nullptr;
    }
    return &*it;
}

bool AudioDevice::hasCue(int cue) const {
    const Cue* found = findCue(cue);
    if (found == nullptr) {
        return false;
    }
    const SoundFile& file = m_files[static_cast<std::size_t>(found->file)];
    // Music needs only a decodable file, an effect needs its finished buffer. Music still waiting
    // for its file therefore reports false.
    return found->loop ? file.decodable : file.buffer != 0;
}

void AudioDevice::update() {
    if (!hasOutput()) {
        return;
    }
    m_effects.update();
    m_music.update();
    // A track asked for before its file was there (a web page fetches its music after the first
    // screen) starts once the file is: a game begun early gets its music a few seconds late
    // rather than not at all.
    if (m_awaitedMusicCue >= 0 && --m_awaitCountdown <= 0) {
        m_awaitCountdown = kAwaitRetryFrames;
        const Cue* found = findCue(m_awaitedMusicCue);
        if (found == nullptr) {
            m_awaitedMusicCue = -1;
        } else if (readMissing(m_files[static_cast<std::size_t>(found->file)])) {
            m_awaitedMusicCue = -1;
            startMusic(*found);
        }
    }
}

void AudioDevice::playEffect(int cue) {
    const Cue* found = findCue(cue);
    if (found == nullptr) {
        return;
    }
    const ALuint buffer = m_files[static_cast<std::size_t>(found->file)].buffer;
    if (buffer == 0) {
        return;
    }
    // The gain is fixed at the start: volume 0.5 with a cue gain of 0.8 plays at 0.4.
    m_effects.play(buffer, m_effectVolume * found->gain, found->loop);
    m_lastEffectCue = cue;
}

void AudioDevice::stopEffects() {
    m_effects.stopAll();
}

// True means the file is no longer missing, not that it can be played: an undecodable file also
// ends the wait, and startMusic() then rejects it. An empty missingPath marks a file with nothing
// left to fetch.
bool AudioDevice::readMissing(SoundFile& file) {
    if (file.missingPath.empty()) {
        return true;
    }
    if (!FileUtils::getInstance().getContents(file.missingPath, file.bytes)) {
        if (!file.missingTold) {
            log("audio: sound file %s cannot be read; its cues are silent until it can",
                file.missingPath.c_str());
            file.missingTold = true;
        }
        return false;
    }
    VorbisDecoder probe;
    file.decodable = probe.open(bytesOf(file.bytes), file.bytes.size());
    if (!file.decodable) {
        log("audio: sound file %s is not mono or stereo Ogg Vorbis; its cues are silent",
            file.missingPath.c_str());
        file.bytes.clear();
    }
    file.missingPath.clear();
    return true;
}

void AudioDevice::startMusic(const Cue& cue) {
    const SoundFile& file = m_files[static_cast<std::size_t>(cue.file)];
    if (file.decodable &&
        m_music.start(bytesOf(file.bytes), file.bytes.size(), cue.loop, m_musicVolume * cue.gain)) {
        m_musicCue = cue.number;
        // Music that arrives late may find the game paused or in the background.
        applyPause();
    }
}

void AudioDevice::playMusic(int cue) {
    // Stopping comes first, so even an unknown cue ends the current track and cancels an awaited
    // one.
    stopMusic();
    const Cue* found = findCue(cue);
    if (found == nullptr) {
        return;
    }
    if (readMissing(m_files[static_cast<std::size_t>(found->file)])) {
        startMusic(*found);
    } else {
        m_awaitedMusicCue = cue;
        m_awaitCountdown = kAwaitRetryFrames;
    }
}

void AudioDevice::stopMusic() {
    m_music.stop();
    m_musicCue = -1;
    m_awaitedMusicCue = -1;
}

void AudioDevice::setEffectVolume(float volume) {
    m_effectVolume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioDevice::setMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioDevice::setMusicPitch(float cents) {
    m_musicPitchCents = std::clamp(cents, -kMaxPitchCents, kMaxPitchCents);
    // Cents become a frequency ratio: 1200 gives 2, -1200 gives 0.5, and the limit of 2400 gives
    // 4.
    m_music.setPitch(std::pow(2.0f, m_musicPitchCents / kCentsPerOctave));
}

void AudioDevice::pauseAll(bool pause) {
    m_paused = pause;
    applyPause();
}

void AudioDevice::applyPause() {
    // The two reasons to pause are kept apart, so ending one does not undo the other: a game
    // paused by pauseAll() stays paused after resumeOutput().
    const bool paused = m_paused || m_sourcesSuspended;
    m_effects.setPaused(paused);
    m_music.setPaused(paused);
}

void AudioDevice::suspendOutput() {
    if (!isInitialized() || m_suspended) {
        return;
    }
    m_suspended = true;
    // Devices that cannot stop their own mixing get their sources paused.
    if (hasOutput() && !m_output.pauseDevice()) {
        m_sourcesSuspended = true;
        applyPause();
    }
}

void AudioDevice::resumeOutput() {
    if (!m_suspended) {
        return;
    }
    m_suspended = false;
    // Undoes whichever method suspendOutput() used: source pausing if the device could not pause
    // itself, otherwise the device pause.
    if (m_sourcesSuspended) {
        m_sourcesSuspended = false;
        applyPause();
    } else if (hasOutput()) {
        m_output.resumeDevice();
    }
}

bool AudioDevice::renderSamples(int16_t* out, int frames) {
    return m_output.render(out, frames);
}

int AudioDevice::getPlayingMusicCue() const {
    // m_musicCue is not cleared when a track ends by itself, so the stream is asked first.
    return m_music.isPlaying() ? m_musicCue : -1;
}

double AudioDevice::getMusicTime() const {
    return m_music.getTime();
}

int AudioDevice::getActiveEffectCount() const {
    return m_effects.getActiveCount();
}

}  // namespace eng
