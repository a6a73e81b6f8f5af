/*
 * Turns the command line into a LaunchOptions in two stages: parse() judges the text of the
 * arguments alone, and checkPaths() then holds the filled options against the file system. Both
 * answer false with one message in `error` at the first problem they meet. The helpers at the top
 * accept a value only when the whole of it fits, so trailing text is refused, not ignored. parse()
 * works on a copy of its own, and the caller's options change only when every argument and
 * combination has passed.
 */
#include "game/harness/LaunchOptions.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Stages run from 0 to one less than this. usage() and the --start error spell the 23 out by hand,
// so they have to change with it.
constexpr int kStageCount = 24;
// Larger than any phone, small enough for an offscreen GL surface.
constexpr long kMaxScreenSide = 8192;

// Accepts text that is a base 10 number to its very end, and writes `out` only on success. As
// strtol does, it lets leading spaces and a sign through: "-7" passes, "7x" does not.
bool parseLong(const std::string& text, long& out) {
    if (text.empty()) {
        // With no characters strtol returns 0 and stops at the terminator, which would pass the
        // checks below as a valid 0.
        return false;
    }
    // strtol sets errno when the number overflows a long but does not clear it on success, so a
    // value left by an earlier call would refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // `end` stops at the first character not used: the 'a' of "12a", or the start of the text when
    // there is no number at all.
    if (errno != 0 || end == nullptr || *end != '\0') {
        return false;
    }
    out = value;
    return true;
}

// "WIDTHxHEIGHT", each a whole number of pixels in 1..kMaxScreenSide.
bool parseScreen(const std::string& text, LaunchOptions::ScreenSize& out) {
    // Digits only around the x: strtol alone would take signs and spaces.
    const auto x = text.find('x');
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // The npos test must come first, since the iterators after it are built from x. A second x
    // fails as a non-digit, so "10x20x30" is refused. An empty side passes here, as in "x480", and
    // is left to parseLong.
    if (x == std::string::npos ||
        !std::all_of(text.begin(), text.begin() + static_cast<long>(x), isDigit) ||
        !std::all_of(text.begin() + static_cast<long>(x) + 1, text.end(), isDigit)) {
        return false;
    }
    long width = 0;
    long height = 0;
    // Too many digits for a long fail in parseLong, and the range check then refuses "0x600" and
    // "8193x600". What remains fits an int, so the casts below lose nothing.
    if (!parseLong(text.substr(0, x), width) || !parseLong(text.substr(x + 1), height) ||
        width < 1 || height < 1 || width > kMaxScreenSide || height > kMaxScreenSide) {
        return false;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return true;
}

// The configuration document and the leaderboard are reached over HTTP alone.
bool isHttpAddress(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::size_t n = std::char_traits<char>::length(scheme);
        if (url.size() > n && url.compare(0, n, scheme) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Adjacent literals join into one constant string, so the caller has nothing to free. Names,
// ranges and defaults are written out by hand here and have to be kept in step with parse().
const char* LaunchOptions::usage() {
    return "usage: kobeta [options]\n"
           "  --headless              no window (null renderer unless a screenshot is asked for)\n"
           "  --no-draw               headless: only step the game (the dump's drawCalls read 0)\n"
           "  --data-dir DIR          folder of the saved-data file\n"
           "  --lang en|ja            language of the texts\n"
           "  --seed N                seed of the random generator\n"
           "  --remote-config URL     http or https address of the remote configuration document\n"
           "  --start try             start a Try Mode game at once\n"
           "  --start practice:N      start Practice Mode stage N (0..23) at once\n"
           "  --script FILE           timed touches and keys (one command per line)\n"
           "  --dump-state FILE|-     where the script's dump command writes JSON lines\n"
           "  --screenshot FILE       write a PNG of the screen\n"
           "  --screenshot-frame N    frame after which --screenshot is taken\n"
           "  --draw-every-frame      draw all of every frame: a window's whole picture, not only\n"
           "                          what changed; headless screenshots every frame before a\n"
           "                          shot, not only those it depends on (same picture, slower)\n"
           "  --bot                   let the bot play\n"
           "  --bot-pace default|human  the bot taps at once, or at a person's pace\n"
           "  --leaderboard URL       address of the leaderboard service\n"
           "  --record-replay FILE    write each Try Mode game's submission to FILE\n"
           "  --frames N              quit after N frames\n"
           "  --until-game-over       dump the state (--dump-state) and quit on the first frame\n"
           "                          a game is over; reaching --frames first, dump that frame's\n"
           "  --screen WxH            screen size in pixels (default: the design size headless,\n"
           "                          640x1136 for screenshots; the window size otherwise)\n"
           "  --gallery               show every kind of asset (a developer screen)\n"
           "  --bench-window SECONDS  measure the window's frames, CPU and memory for SECONDS\n"
           "                          after a 3-second lead-in, print them and quit\n"
           "  --asset-dir DIR         folder of the game's assets (an absolute path)\n"
           "  --verbose               debug lines on the console (also KOBETA_VERBOSE=1)\n"
           "  --help                  this text\n"
           "  --fork-server           alone: serve the leaderboard service's replays on standard\n"
           "                          input, forking a fresh game for each (see "
           "ReplayForkServer.h)\n";
}

// Reads the arguments from left to right; when an option with a value is repeated, the last one
// holds. --help only sets a flag, so a bad argument after it still fails the parse.
bool LaunchOptions::parse(const std::vector<std::string>& args, LaunchOptions& out,
                          std::string& error) {
    LaunchOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument whatever it looks like: "--data-dir --headless" names a folder
        // "--headless". Moving i on keeps the loop from reading the value as an option. `arg`
        // stays bound to the option itself, so later messages still name it.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--no-draw") {
            options.noDraw = true;
        } else if (arg == "--until-game-over") {
            options.untilGameOver = true;
        } else if (arg == "--bot") {
            options.bot = true;
        } else if (arg == "--draw-every-frame") {
            options.drawEveryFrame = true;
        } else if (arg == "--gallery") {
            options.gallery = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            options.showHelp = true;
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir))
                return false;
        } else if (arg == "--lang") {
            if (!value(options.lang))
                return false;
            // The value is already stored when it is tested; that does no harm, because a failure
            // drops the whole local copy.
            if (options.lang != "en" && options.lang != "ja") {
                error = "--lang takes en or ja, not '" + options.lang + "'";
                return false;
            }
        } else if (arg == "--seed") {
            long seed = 0;
            if (!value(text))
                return false;
            // Negative numbers pass. For a Try Mode game GameStart narrows the seed to 32 bits, so
            // -1 becomes 4294967295 there. A seed of 0 counts as given.
            if (!parseLong(text, seed)) {
                error = "--seed takes an integer, not '" + text + "'";
                return false;
            }
            options.seed = seed;
        } else if (arg == "--remote-config") {
            if (!value(options.remoteConfigUrl))
                return false;
            if (!isHttpAddress(options.remoteConfigUrl)) {
                error = "--remote-config takes an http:// or https:// address, not '" +
                        options.remoteConfigUrl + "'";
                return false;
            }
        } else if (arg == "--start") {
            if (!value(text))
                return false;
            long stage = -1;
            if (text == "try") {
                // rfind from position 0 is a prefix test, and "practice:" is 9 characters long:
                // "practice:7" leaves "7". A bare "practice:" leaves an empty text, which
                // parseLong refuses, and "practice:24" fails the range.
                options.start = StartKind::Try;
            } else if (text.rfind("practice:", 0) == 0 && parseLong(text.substr(9), stage) &&
                       stage >= 0 && stage < kStageCount) {
                options.start = StartKind::Practice;
                options.practiceStage = static_cast<int>(stage);
            } else {
                error = "--start takes try or practice:N with N in 0..23, not '" + text + "'";
                return false;
            }
        } else if (arg == "--script") {
            if (!value(options.scriptFile))
                return false;
        } else if (arg == "--dump-state") {
            if (!value(options.dumpStateFile))
                return false;
        } else if (arg == "--screenshot") {
            if (!value(options.screenshotFile))
                return false;
        } else if (arg == "--screenshot-frame" || arg == "--frames") {
            long n = 0;
            if (!value(text))
                return false;
            // The two options share this check. The INT_MAX bound is there for the screenshot
            // frame, which is cast to int below.
            if (!parseLong(text, n) || n < 0 || n > INT_MAX) {
                error = arg + " takes a non-negative integer, not '" + text + "'";
                return false;
            }
            if (arg == "--frames") {
                options.frames = n;
            } else {
                options.screenshotFrame = static_cast<int>(n);
            }
        } else if (arg == "--screen") {
            if (!value(text))
                return false;
            ScreenSize screen;
            if (!parseScreen(text, screen)) {
                error = "--screen takes WIDTHxHEIGHT in pixels, each 1.." +
                        std::to_string(kMaxScreenSide) + ", not '" + text + "'";
                return false;
            }
            options.screen = screen;
        } else if (arg == "--bot-pace") {
            if (!value(text))
                return false;
            if (text != "default" && text != "human") {
                error = "--bot-pace takes default or human, not '" + text + "'";
                return false;
            }
            // Only the two accepted words get this far, so false means default, and a later
            // "default" undoes an earlier "human".
            options.botHumanPace = text == "human";
        } else if (arg == "--leaderboard") {
            if (!value(options.leaderboardUrl))
                return false;
            if (!isHttpAddress(options.leaderboardUrl)) {
                error = "--leaderboard takes an http or https address, not '" +
                        options.leaderboardUrl + "'";
                return false;
            }
        } else if (arg == "--record-replay") {
            if (!value(options.recordReplayFile))
                return false;
        } else if (arg == "--asset-dir") {
            if (!value(options.assetDir))
                return false;
            // Asset paths are joined to it: a relative one would be joined twice.
            if (options.assetDir.empty() || options.assetDir.front() != '/') {
                error = "--asset-dir takes an absolute folder path, not '" + options.assetDir + "'";
                return false;
            }
        } else if (arg == "--bench-window") {
            if (!value(text))
                return false;
            // parseLong writes straight into the option. Zero is refused because a value above 0
            // is what marks the measurement as asked for in the check after the loop.
            if (!parseLong(text, options.benchWindowSeconds) || options.benchWindowSeconds <= 0) {
                error = "--bench-window takes a positive number of seconds, not '" + text + "'";
                return false;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // Combinations are checked after the loop, because the options may come in either order.
    if (options.benchWindowSeconds > 0 && options.headless) {
        error = "--bench-window measures the window: it cannot go with --headless";
        return false;
    }
    if (options.noDraw && (!options.headless || !options.screenshotFile.empty())) {
        error = "--no-draw goes with --headless and no --screenshot";
        return false;
    }
    out = options;
    return true;
}

// Only asks about paths and creates nothing. An empty path means there is nothing to check, and
// the first problem ends the checks.
bool LaunchOptions::checkPaths(const LaunchOptions& options, std::string& error) {
    namespace fs = std::filesystem;
    // Passing an error code selects the overloads that do not throw; a query that fails then
    // simply counts as false.
    std::error_code ignored;
    if (!options.assetDir.empty() && !fs::is_directory(options.assetDir, ignored)) {
        error = "--asset-dir: '" + options.assetDir +
                (fs::exists(options.assetDir, ignored) ? "' is not a folder" : "' does not exist");
        return false;
    }
    // Only a folder is refused here; a script file that does not exist gets through this check.
    if (!options.scriptFile.empty() && fs::is_directory(options.scriptFile, ignored)) {
        error = "--script: '" + options.scriptFile + "' is a folder, not a file";
        return false;
    }
    // A file the run writes: refused before the run, not found unwritable at its end.
    const auto writable = [&](const char* option, const std::string& file) {
        const fs::path target(file);
        // A bare name such as "out.json" has no parent path, so the current folder stands in for
        // it; "shots/a.png" gives "shots".
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        if (fs::is_directory(target, ignored)) {
            error = std::string(option) + ": '" + file + "' is a folder, not a file";
            return false;
        }
        // The file itself may be missing, but its folder must exist already. Permissions are not
        // looked at.
        if (!fs::is_directory(folder, ignored)) {
            error = std::string(option) + ": the folder '" + folder.string() + "' does not exist";
            return false;
        }
        return true;
    };
    // "-" is a choice of its own and not a path, so it skips the file checks.
    if (!options.dumpStateFile.empty() && options.dumpStateFile != "-" &&
        !writable("--dump-state", options.dumpStateFile)) {
        return false;
    }
    // With no screenshot asked for the answer is true; otherwise it is that of `writable`, which
    // has filled in `error` if it refused.
    return options.screenshotFile.empty() || writable("--screenshot", options.screenshotFile);
}
