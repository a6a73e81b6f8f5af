#pragma once

#include <string>

#include "server/LeaderboardService.h"
#include "server/ReplayVerifier.h"

// The service's command line.
class ServiceOptions {
public:
    LeaderboardService::Config service;
    ReplayVerifier::Config verifier;
    std::string db = "kobeta-leaderboard.db";
    std::string redisHost;  // empty: the SQLite file
    int redisPort = 0;
    bool help = false;

    // On a fault returns false with the message in `error`.
    bool parse(int argc, const char* const* argv, std::string& error);
    static const char* usage();
    // The cores the service may run on: its default number of verifiers.
    static int cores();
};
