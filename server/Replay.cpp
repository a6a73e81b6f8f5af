#include "server/Replay.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// Touches far outside the 320 x 568 design area are not play; this bound keeps the numbers
// printable and sane while leaving room for the black bars of any screen shape.
constexpr double kMaxCoordinate = 10000.0;
// The game runs a command on the first frame whose clock reaches its time, within this.
constexpr double kFrameTolerance = 1e-6;

bool number(const std::string& word, double& value) {
    if (word.empty() || word.size() > 32) {
        return false;
    }
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(value);
}

}  // namespace

bool Replay::parse(const std::string& text, std::string& error) {
    m_touches.clear();
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) {
            w.push_back(word);
        }
        if (w.empty()) {
            continue;
        }
        const auto fault = [&](const char* why) {
            error = "replay line " + std::to_string(lineNo) + ": " + why;
            m_touches.clear();
            return false;
        };
        double t = 0.0, x = 0.0, y = 0.0;
        if (w.size() != 5 || w[0] != "at" || (w[2] != "down" && w[2] != "up")) {
            return fault("expected 'at T down X Y' or 'at T up X Y'");
        }
        if (!number(w[1], t) || t < 0.0 || t > 1e6) {
            return fault("bad time");
        }
        if (!number(w[3], x) || !number(w[4], y) || std::fabs(x) > kMaxCoordinate ||
            std::fabs(y) > kMaxCoordinate) {
            return fault("bad position");
        }
        Touch touch;
        touch.frame = static_cast<long>(std::ceil(t * kFramesPerSecond - kFrameTolerance * 60));
        touch.down = w[2] == "down";
        touch.x = x;
        touch.y = y;
        if (!m_touches.empty() && touch.frame < m_touches.back().frame) {
            return fault("time goes backwards");
        }
        m_touches.push_back(touch);
    }
    return true;
}

std::string Replay::timeOf(long frame) {
    char text[32];
    // Exact to the frame: the game's clock reads frame / 60 on that frame.
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(frame) / kFramesPerSecond);
    return text;
}

std::string Replay::script() const {
    std::string out;
    char line[128];
    for (const Touch& t : m_touches) {
        std::snprintf(line, sizeof line, "at %s %s %.17g %.17g\n", timeOf(t.frame).c_str(),
                      t.down ? "down" : "up", t.x, t.y);
        out += line;
    }
    return out;
}
