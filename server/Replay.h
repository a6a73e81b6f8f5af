#pragma once

#include <string>
#include <vector>

// The touches of one submitted game, in the game's script format: only "at T down X Y" and
// "at T up X Y" lines (blank lines aside), T in seconds of frame time since launch, X Y in design
// points. Each touch is held as the frame it lands on, so the text handed to the game is printed
// afresh from numbers and nothing else of the submitted text reaches the game.
class Replay {
public:
    static constexpr int kFramesPerSecond = 60;

    struct Touch {
        long frame = 0;
        bool down = true;
        double x = 0.0;
        double y = 0.0;
    };

    // Parses the text; on a fault returns false with the line and the reason in `error`.
    bool parse(const std::string& text, std::string& error);

    const std::vector<Touch>& touches() const { return m_touches; }
    long lastFrame() const { return m_touches.empty() ? 0 : m_touches.back().frame; }
    // The script lines for the game: every touch at its own frame's time.
    std::string script() const;
    static std::string timeOf(long frame);

private:
    std::vector<Touch> m_touches;
};
