#pragma once

#include <optional>
#include <string>
#include <vector>

// What the command line asks of this run of the game.
struct LaunchOptions {
    enum class StartKind { Menus, Try, Practice };
    struct ScreenSize {
        int width = 0;
        int height = 0;
    };

    bool headless = false;
    bool noDraw = false;  // headless: step the game only, draw nothing (replay verification)
    // Dump the state and quit on the first frame a game is over (the results menu shows and the
    // session is idle); a run that reaches --frames first dumps its last frame's state.
    bool untilGameOver = false;
    bool bot = false;
    bool gallery = false;         // show the developer asset gallery
    bool verbose = false;         // debug lines on the console too
    std::string dataDir;          // empty: the user's data folder
    std::string lang;             // "", "en" or "ja"
    std::optional<long> seed;     // absent: the wall-clock seconds
    std::string remoteConfigUrl;  // empty: the build's address
    StartKind start = StartKind::Menus;
    int practiceStage = 0;  // 0..23 with StartKind::Practice
    std::string scriptFile;
    std::string dumpStateFile;  // "-" is standard output
    std::string screenshotFile;
    int screenshotFrame = -1;  // -1: when the script asks, or at the last frame
    // Draw all of every frame, for comparisons: a window redraws its whole picture, not only
    // what changed; headless screenshots draw every frame's off-screen passes instead of only
    // those a shot depends on (learnt by a look-ahead run).
    bool drawEveryFrame = false;
    long frames = -1;      // -1: run until asked to quit
    std::string assetDir;  // empty: found next to the executable or in the build tree
    // The headless screen (or the window) in pixels; absent: the front's default.
    std::optional<ScreenSize> screen;
    bool showHelp = false;
    // The leaderboard: the service's address, and where each Try game's submission is written.
    std::string leaderboardUrl;  // empty: the build's address
    std::string recordReplayFile;
    bool botHumanPace = false;  // --bot-pace human
    // Above zero: measure the window's cost for this many seconds of play, after a lead-in in
    // which a script can set the screen up, then quit and print the figures.
    long benchWindowSeconds = 0;

    // Parses argv; on a fault returns false and says why in `error`.
    static bool parse(const std::vector<std::string>& args, LaunchOptions& out, std::string& error);
    static const char* usage();
    // The files and folders the options name, as they stand on disk now: the asset folder
    // exists, the script is not a folder, the dump's folder exists. False with the reason.
    static bool checkPaths(const LaunchOptions& options, std::string& error);
};
