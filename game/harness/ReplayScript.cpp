#include "game/harness/ReplayScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Far beyond any coordinate a screen of the largest --screen size can give.
constexpr double kMaxCoordinate = 100000.0;
// An error quotes this many bytes of its line at most: a script line can be any size.
constexpr std::size_t kExcerptBytes = 60;

// A plain decimal: digits with at most one point. No sign, exponent, hexadecimal or infinity:
// strtod alone takes all of those.
bool parseDecimal(const std::string& text, double& out) {
    bool digits = false;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (!digits) {
        return false;
    }
    out = std::strtod(text.c_str(), nullptr);
    return std::isfinite(out);
}

// A coordinate or a number argument: signed, and an exponent is allowed too (a stream writes
// tiny values so), but no hexadecimal, infinity or NaN, and nothing beyond any screen.
bool parseNumber(const std::string& text, double& out) {
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos) {
        return false;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == nullptr || *end != '\0' || !std::isfinite(value) ||
        std::fabs(value) > kMaxCoordinate) {
        return false;
    }
    out = value;
    return true;
}

bool parseTime(const std::string& text, double& out) {
    double value = 0.0;
    if (!parseDecimal(text, value) || value > ReplayScript::kMaxTime) {
        return false;
    }
    out = value;
    return true;
}

// The start of a line, printable: other bytes as \xNN, and "..." when there is more.
std::string excerpt(const std::string& line) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < line.size() && i < kExcerptBytes; ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            out += static_cast<char>(byte);
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    if (line.size() > kExcerptBytes) {
        out += "...";
    }
    return out;
}

}  // namespace

bool ReplayScript::parse(const std::string& text, std::string& error) {
    std::vector<Command> commands;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const auto hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) {
            w.push_back(word);
        }
        if (w.empty()) {
            continue;
        }
        auto fail = [&](const std::string& why) {
            error =
                "script line " + std::to_string(number) + ": " + why + ": '" + excerpt(line) + "'";
            return false;
        };
        Command c;
        c.line = number;
        if (w.size() < 3 || w[0] != "at") {
            return fail("expected 'at TIME COMMAND ...'");
        }
        if (!parseTime(w[1], c.time)) {
            return fail("the time must be a decimal number of seconds from 0 to " +
                        std::to_string(static_cast<long>(kMaxTime)));
        }
        const std::string& verb = w[2];
        const size_t argc = w.size() - 3;
        const bool inPixels = verb == "tappx" || verb == "downpx" || verb == "uppx";
        const std::string touch = inPixels ? verb.substr(0, verb.size() - 2) : verb;
        if (touch == "tap" || touch == "down" || touch == "up") {
            double x = 0.0;
            double y = 0.0;
            if (argc != 2 || !parseNumber(w[3], x) || !parseNumber(w[4], y)) {
                return fail(verb + " takes two numbers X Y");
            }
            c.kind = touch == "tap" ? Kind::Tap : touch == "down" ? Kind::Down : Kind::Up;
            c.inPixels = inPixels;
            c.point = eng::Vec2(static_cast<float>(x), static_cast<float>(y));
        } else if (verb == "tapitem") {
            double tag = 0.0;
            if (argc != 1 || !parseNumber(w[3], tag) || tag < 400 || tag > 499 ||
                tag != static_cast<int>(tag)) {
                return fail("tapitem takes an item tag 400..499");
            }
            c.kind = Kind::TapItem;
            c.tag = static_cast<int>(tag);
        } else if (verb == "tapkey") {
            double digit = 0.0;
            if (argc != 1 || !parseNumber(w[3], digit) || digit < 0 || digit > 9 ||
                digit != static_cast<int>(digit)) {
                return fail("tapkey takes a digit 0..9");
            }
            c.kind = Kind::TapKey;
            c.tag = static_cast<int>(digit);
        } else if (verb == "tapenemy") {
            if (argc != 0) {
                return fail("tapenemy takes nothing");
            }
            c.kind = Kind::TapEnemy;
        } else if (verb == "key") {
            if (argc != 1 || w[3] != "back") {
                return fail("the only key is 'back'");
            }
            c.kind = Kind::KeyBack;
        } else if (verb == "dump" || verb == "quit") {
            if (argc != 0) {
                return fail(verb + " takes nothing");
            }
            c.kind = verb == "dump" ? Kind::Dump : Kind::Quit;
        } else if (verb == "screenshot") {
            if (argc != 1) {
                return fail("screenshot takes one file name");
            }
            c.kind = Kind::Screenshot;
            c.file = w[3];
        } else if (verb == "bot") {
            if (argc != 1 || (w[3] != "on" && w[3] != "off")) {
                return fail("bot takes on or off");
            }
            c.kind = w[3] == "on" ? Kind::BotOn : Kind::BotOff;
        } else {
            return fail("unknown command '" + excerpt(verb) + "'");
        }
        commands.push_back(c);
    }
    // Commands run in time order; equal times keep their order in the file.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const Command& a, const Command& b) { return a.time < b.time; });
    m_commands = std::move(commands);
    m_next = 0;
    return true;
}

bool ReplayScript::load(const std::string& path, std::string& error) {
    // A folder opens as a stream too, and would read as an empty script.
    std::error_code folderError;
    if (std::filesystem::is_directory(path, folderError)) {
        error = "the script '" + path + "' is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) {
        text << in.rdbuf();
    }
    if (!in || in.bad()) {
        error = "cannot read the script '" + path + "'";
        return false;
    }
    return parse(text.str(), error);
}

std::vector<ReplayScript::Command> ReplayScript::takeDue(double time) {
    std::vector<Command> due;
    // A small tolerance so "at 1.0" runs on the frame whose clock reads 1.0
    // despite the float sum of 1/60 steps.
    constexpr double kEpsilon = 1e-6;
    while (m_next < m_commands.size() && m_commands[m_next].time <= time + kEpsilon) {
        due.push_back(m_commands[m_next++]);
    }
    return due;
}
