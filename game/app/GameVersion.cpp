/*
 * Hands out the build configuration's version string as it stands.
 */
#include "game/app/GameVersion.h"

#include "game/app/BuildConfig.h"

const char* gameVersion() {
    return BuildConfig::kVersion;
}
