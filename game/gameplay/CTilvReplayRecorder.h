#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Vec2.h"

// The record of a Try Mode game: the seed it was played from and every touch, stamped with the
// frame it arrived before, counted from the game's start. A run started straight into Try Mode
// with that seed and fed those touches plays the same game: a replay of the touches reaches the
// same score. Touches land in the script format ("at T down X Y", "at T up X Y").
class CTilvReplayRecorder {
public:
    struct Game {
        uint32_t seed = 0;
        int score = 0;
        std::string replay;  // script lines, one touch each
        int touchCount = 0;  // touch-downs
    };

    static CTilvReplayRecorder& GetInstance();
    virtual ~CTilvReplayRecorder();

    // The seed of the next Try game, once (a launch straight into Try Mode with --seed); without
    // it every game draws a fresh one.
    void setNextSeed(std::optional<uint32_t> seed) { m_nextSeed = seed; }

    // A Try game starts now: picks its seed and starts the record. Returns the seed.
    uint32_t beginGame();
    // Its play begins (the end of the start phase): the game's generator is reseeded with the
    // game's seed. Not earlier: what the menus left moving (the tapped START! item shaking)
    // still draws during the start phase, and a run started straight into the game has none.
    void playBegins();
    // The game is over with this score: the record is kept as the last game and handed on.
    void endGame(int score);
    bool isRecording() const { return m_recording; }

    // Touches, as they reach the session (design points). An up whose down was not recorded
    // (the tap that started the game) is left out.
    void touchDown(const eng::Vec2& point);
    void touchUp(const eng::Vec2& point);

    // The last game recorded to its end, if any.
    const std::optional<Game>& getLastGame() const { return m_lastGame; }

    // Called with each game recorded to its end. One listener; another replaces it.
    using GameListener = std::function<void(const Game&)>;
    void setGameListener(GameListener listener) { m_listener = std::move(listener); }

    // The frame time of a frame count, printed so that it reads back as that exact frame.
    static std::string frameTime(uint64_t frames);

    void resetForTests();

private:
    CTilvReplayRecorder() = default;
    uint64_t framesSinceStart() const;
    void addLine(const char* verb, const eng::Vec2& point);

    std::optional<uint32_t> m_nextSeed;
    bool m_recording = false;
    bool m_down = false;
    uint64_t m_startFrame = 0;
    Game m_game;
    std::optional<Game> m_lastGame;
    GameListener m_listener;
};
