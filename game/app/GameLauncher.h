#pragma once

#include "game/app/LaunchOptions.h"

// Sets the services up from the command line (saved-data file, language,
// assets, network, host methods), launches the application on the chosen
// platform front and plays the replay script. Returns the process exit code.
class GameLauncher {
public:
    static int run(const LaunchOptions& options);

    // Where the assets are: --asset-dir, else "assets" beside the executable,
    // else the build tree's asset folder.
    static std::string findAssetRoot(const LaunchOptions& options);
    // The user's data folder for the saved-data file.
    static std::string defaultDataDir();
};
