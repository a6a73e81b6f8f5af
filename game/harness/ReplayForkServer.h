#pragma once

#include <optional>
#include <string>
#include <vector>

// `kobeta --fork-server`: the leaderboard service's way to start a game per replay without paying
// for exec, the dynamic linking of the game's libraries and their static set-up every time. The
// binary is started once; on standard input (a SOCK_SEQPACKET socket of the service's) it is
// asked for runs, and forks itself for each. Nothing of the game has been made before the fork
// (no singleton, no thread, no asset; main() has only just begun), so each child starts the
// game from the argument vector of its request exactly as a process of its own would, and plays
// it through the real game code.
//
// Messages (one datagram each):
//   server -> service  "K"                            ready
//   service -> server  "R" arg\0arg\0...  + one fd     run: the fd becomes the child's stdout
//   server -> service  "P" pid (int32)                 started
//                      "E" text                        could not fork
//   service -> server  "W" pid (int32)                 wait for that child to end
//   server -> service  "S" status (int32)              its status as waitpid gives it
// The service may SIGKILL a started child at any time before it asks for its status: the server
// reaps a child only when asked, so its pid cannot be taken by another process before then.
// The server ends when the service closes its end; every child it started dies with it.
class ReplayForkServer {
public:
    static constexpr const char* kOption = "--fork-server";

    // Serves on standard input. Returns nothing in the server once the service has gone (exit
    // with 0), and in each child the arguments (without the program name) it is to run with.
    static std::optional<std::vector<std::string>> serve();
};
