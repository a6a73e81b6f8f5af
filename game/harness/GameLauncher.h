#pragma once

#include "game/harness/LaunchOptions.h"

// Sets the services up from the command line (saved-data file, language,
// assets, network, host methods), launches the application on the chosen
// platform front and plays the replay script. Returns the process exit code.
class GameLauncher {
public:
    static int run(const LaunchOptions& options);

    // Where the assets are: --asset-dir, else "assets" beside the executable or
    // "share/kobeta/assets" beside its bin folder (installed), else the build tree's.
    static std::string findAssetRoot(const LaunchOptions& options);
    // The user's data folder for the saved-data file.
    static std::string defaultDataDir();
};
