/*
 * Runs the game executable headless in a fresh temporary folder and hands back the JSON it
 * recorded. Both accessors go through record() and differ in the pace arguments they add. Each
 * keeps its result in a function-local static, so later calls return the object from the first
 * successful run.
 */
#include "tests/server/RecordedGames.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/ChildProcess.h"

namespace {

// Past the end of a game started at launch (62 s), short of a second one.
constexpr int kFrames = 64 * 60;

nlohmann::json record(const std::vector<std::string>& pace) {
    // mkdtemp() overwrites the X's in place, so dir holds the real folder name afterwards.
    std::string dir = std::filesystem::temp_directory_path().string() + "/kobeta-record-XXXXXX";
    if (mkdtemp(dir.data()) == nullptr) {
        throw std::runtime_error("no temporary folder");
    }
    const std::string file = dir + "/game.json";
    std::vector<std::string> argv{KOBETA_EXE,
                                  "--headless",
                                  "--start",
                                  "try",
                                  "--seed",
                                  std::to_string(RecordedGames::kSeed),
                                  "--data-dir",
                                  dir,
                                  "--lang",
                                  "en",
                                  "--remote-config",
                                  "http://127.0.0.1:9/none.json",
                                  "--bot",
                                  "--record-replay",
                                  file,
                                  "--frames",
                                  std::to_string(kFrames)};
    argv.insert(argv.end(), pace.begin(), pace.end());
    {
        // The game has to finish before its file is read, hence the wait here.
        ChildProcess game(argv);
        game.wait();
    }
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    std::filesystem::remove_all(dir);
    // With exceptions off, a missing, empty or malformed recording gives a value that is not an
    // object, so they share the throw below.
    nlohmann::json body = nlohmann::json::parse(line, nullptr, false);
    if (!body.is_object()) {
        throw std::runtime_error("the game recorded no submission");
    }
    return body;
}

}  // namespace

const nlohmann::json& RecordedGames::humanPace() {
    static const nlohmann::json game = record({"--bot-pace", "human"});
    return game;
}

const nlohmann::json& RecordedGames::defaultPace() {
    static const nlohmann::json game = record({});
    return game;
}
