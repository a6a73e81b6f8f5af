/*
 * Turns the command line into the settings for the HTTP service, the replay verifier and the
 * choice of store. Defaults go in first, one pass over the arguments overwrites them, and the
 * values that depend on the verifier count are worked out last, once that count is final. Text is
 * checked by two small helpers that only report success; the parser words the error message.
 */
#include "server/ServiceOptions.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace {

// Request threads kept for everything but verifications.
constexpr int kReadThreads = 8;

// Splits at the last colon, so a host may hold colons itself: "::1:8765" gives host "::1" and port
// 8765. An empty host is refused, port 0 is accepted. The host is written before the port is
// checked, so a false return can leave it changed.
bool hostPort(const std::string& text, std::string& host, int& port) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    host = text.substr(0, colon);
    const std::string digits = text.substr(colon + 1);
    char* end = nullptr;
    const long p = std::strtol(digits.c_str(), &end, 10);
    // For empty digits strtol stops at the terminator just as it does after a full number, hence
    // the separate empty check. A number too big for long comes back clamped and fails the range
    // test.
    if (digits.empty() || *end != '\0' || p < 0 || p > 65535) {
        return false;
    }
    port = static_cast<int>(p);
    return true;
}

// The whole text must be a number: "4x" fails because parsing stops at the x. The comparisons also
// refuse NaN and infinity, and the upper bound keeps the caller's casts to int in range.
bool positive(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && value > 0.0 && value < 1e9;
}

}  // namespace

int ServiceOptions::cores() {
    // The cores this process may run on (taskset, a container's CPU set), not every core the
    // machine has: verifiers beyond them only wait for one another.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
        return CPU_COUNT(&set);
    }
    // Reached when the affinity mask can't be read; hardware_concurrency may return 0 for unknown,
    // so at least 1 is reported.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

const char* ServiceOptions::usage() {
    return "usage: kobeta-leaderboard [options]\n"
           "  --listen HOST:PORT     where to serve (default 127.0.0.1:8765)\n"
           "  --db FILE              the SQLite store (default kobeta-leaderboard.db)\n"
           "  --redis HOST:PORT      use a Redis server as the store instead\n"
           "  --game PATH            the game binary that replays submissions\n"
           "  --verifiers N          games replayed at once (default: the cores it may run on)\n"
           "  --threads N            HTTP worker threads (default 8 + twice the verifiers)\n"
           "  --submit-rate N        registrations and submissions per second per address (1)\n"
           "  --submit-burst N       ... of which this many at once (20)\n"
           "  --read-rate N          other requests per second per address (50)\n"
           "  --read-burst N         ... of which this many at once (200)\n"
           "  --allow-origin ORIGIN  answer cross-origin requests of this web origin (repeatable)\n"
           "  --quiet                no line per submission\n";
}

bool ServiceOptions::parse(int argc, const char* const* argv, std::string& error) {
    verifier.gameExe = KOBETA_GAME_EXE;
    verifier.workers = cores();
    bool threadsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves the index past it, so the loop doesn't read it as an
        // option. Whatever follows is taken, even text starting with dashes.
        const auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        double n = 0.0;
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--quiet") {
            service.log = false;
        } else if (arg == "--listen" || arg == "--redis") {
            if (!value(v)) {
                return false;
            }
            const bool ok = arg == "--listen" ? hostPort(v, service.host, service.port)
                                              : hostPort(v, redisHost, redisPort);
            if (!ok) {
                error = arg + " takes HOST:PORT, not '" + v + "'";
                return false;
            }
        } else if (arg == "--db" || arg == "--game" || arg == "--allow-origin") {
            if (!value(v)) {
                return false;
            }
            if (arg == "--db") {
                db = v;
            } else if (arg == "--game") {
                verifier.gameExe = v;
            } else {
                // Repeats add up here, while for the other options with a value the last one wins.
                service.allowOrigins.push_back(v);
            }
        } else if (arg == "--verifiers" || arg == "--threads" || arg == "--submit-rate" ||
                   arg == "--submit-burst" || arg == "--read-rate" || arg == "--read-burst") {
            if (!value(v)) {
                return false;
            }
            if (!positive(v, n)) {
                error = arg + " takes a positive number, not '" + v + "'";
                return false;
            }
            if (arg == "--verifiers") {
                verifier.workers = static_cast<int>(n);
            } else if (arg == "--threads") {
                service.threads = static_cast<int>(n);
                threadsGiven = true;
            } else if (arg == "--submit-rate") {
                service.writesPerSecond = n;
            } else if (arg == "--submit-burst") {
                service.writeBurst = n;
            } else if (arg == "--read-rate") {
                service.readsPerSecond = n;
            } else {
                service.readBurst = n;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // Fractions are cut off by the casts above: "--verifiers 0.5" passes as positive, becomes 0
    // and is refused here.
    if (verifier.workers < 1 || service.threads < 1) {
        error = "--verifiers and --threads take at least 1";
        return false;
    }
    // A submission holds its request thread while it waits and while its game plays: as many
    // may wait as play, any more are told the verifiers are busy, and the other threads stay
    // free for reads.
    verifier.queue = verifier.workers;
    // With 4 verifiers, 4 submissions play and 4 wait, which holds 8 threads; 8 more for reads
    // makes 16. A count given by --threads is kept as it is.
    if (!threadsGiven) {
        service.threads = kReadThreads + 2 * verifier.workers;
    }
    return true;
}
