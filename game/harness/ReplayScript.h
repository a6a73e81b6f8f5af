#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec2.h"

// A timed list of touches, keys and observations that drives a run:
// one command per line, "#" starts a comment, times are seconds of frame time
// since launch ("at 1.5 tap 160 100"). Touches are in design points; tappx,
// downpx and uppx give screen pixels, which the run maps to design points as
// the screen shows them ("at 1.5 tappx 320 700").
class ReplayScript {
public:
    enum class Kind {
        Tap,
        TapItem,
        TapKey,
        TapEnemy,
        Down,
        Up,
        KeyBack,
        Dump,
        Screenshot,
        BotOn,
        BotOff,
        Quit
    };

    struct Command {
        double time = 0.0;
        Kind kind = Kind::Quit;
        eng::Vec2 point;        // Tap, Down, Up: design points, or screen pixels when inPixels
        bool inPixels = false;  // tappx, downpx, uppx: origin top left, y down, as in a PNG
        int tag = 0;  // TapItem: the item's tag on the current dialog or menu; TapKey: the digit
        std::string file;  // Screenshot
        int line = 0;      // where it came from, for messages
    };

    // The latest time a command may name, in seconds: a day of frame time, far beyond any run.
    static constexpr double kMaxTime = 86400.0;

    // Parses a whole script. On a fault returns false and says which line and why.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::string& path, std::string& error);

    // The commands due at `time` (at or before it) that have not run yet, in
    // script order; a time in the past is due at once.
    std::vector<Command> takeDue(double time);
    bool isFinished() const { return m_next >= m_commands.size(); }
    const std::vector<Command>& getCommands() const { return m_commands; }

private:
    std::vector<Command> m_commands;
    size_t m_next = 0;
};
