/*
 * Keeps a written log of one game at a time, so that it can be played again touch for touch.
 * beginGame settles the seed and opens the record, playBegins puts the shared generator on that
 * seed, the touch methods append script lines, and endGame closes the record and hands it on.
 * Touches and endGame are ignored while no record is open.
 */
#include "game/gameplay/CTilvReplayRecorder.h"

#include <cinttypes>
#include <cstdio>

#include "engine/core/Rand48.h"
#include "engine/runtime/Director.h"

namespace {
constexpr double kFramesPerSecond = 60.0;
}  // namespace

CTilvReplayRecorder& CTilvReplayRecorder::GetInstance() {
    static CTilvReplayRecorder recorder;
    return recorder;
}

CTilvReplayRecorder::~CTilvReplayRecorder() = default;

void CTilvReplayRecorder::resetForTests() {
    m_nextSeed.reset();
    m_recording = false;
    m_down = false;
    m_startFrame = 0;
    m_game = Game();
    m_lastGame.reset();
    m_listener = nullptr;
}

uint32_t CTilvReplayRecorder::beginGame() {
    eng::Rand48& random = eng::Rand48::shared();
    uint32_t seed = 0;
    if (m_nextSeed) {
        seed = *m_nextSeed;
        m_nextSeed.reset();
    } else {
        // Two 31-bit draws cover the 32 bits of a seed.
        seed = static_cast<uint32_t>(random.next()) << 16 ^ static_cast<uint32_t>(random.next());
    }
    m_game = Game();
    m_game.seed = seed;
    m_recording = true;
    m_down = false;
    m_startFrame = eng::Director::getInstance()->getTotalFrames();
    return seed;
}

void CTilvReplayRecorder::playBegins() {
    if (m_recording) {
        eng::Rand48::shared().seed48(static_cast<long>(m_game.seed));
    }
}

void CTilvReplayRecorder::endGame(int score) {
    if (!m_recording) {
        return;
    }
    // Closing the record first makes a second endGame return early, so the listener hears of a
    // game once. It gets a reference to m_lastGame, which a later game overwrites.
    m_recording = false;
    m_game.score = score;
    m_lastGame = m_game;
    if (m_listener) {
        m_listener(*m_lastGame);
    }
}

void CTilvReplayRecorder::touchDown(const eng::Vec2& point) {
    if (!m_recording) {
        return;
    }
    m_down = true;
    ++m_game.touchCount;
    addLine("down", point);
}

void CTilvReplayRecorder::touchUp(const eng::Vec2& point) {
    if (!m_recording || !m_down) {
        return;
    }
    m_down = false;
    addLine("up", point);
}

uint64_t CTilvReplayRecorder::framesSinceStart() const {
    const uint64_t now = eng::Director::getInstance()->getTotalFrames();
    // The counter is unsigned: a start frame ahead of now would wrap to a huge number, so it
    // counts as 0.
    return now > m_startFrame ? now - m_startFrame : 0;
}

std::string CTilvReplayRecorder::frameTime(uint64_t frames) {
    // Six decimals: within 1e-6 s of the frame's clock, which the script reader allows for.
    char text[32];
    // Frame 90 is 90 / 60, printed as 1.500000; frame 1 becomes 0.016667.
    std::snprintf(text, sizeof(text), "%.6f", static_cast<double>(frames) / kFramesPerSecond);
    return text;
}

void CTilvReplayRecorder::addLine(const char* verb, const eng::Vec2& point) {
    // Nine significant digits read back as the same float.
    char line[96];
    // A down at (160, 240.5) on frame 90 is written as: at 1.500000 down 160 240.5
    std::snprintf(line, sizeof(line), "at %s %s %.9g %.9g\n", frameTime(framesSinceStart()).c_str(),
                  verb, static_cast<double>(point.x), static_cast<double>(point.y));
    m_game.replay += line;
}
