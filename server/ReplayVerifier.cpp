#include "server/ReplayVerifier.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "server/ChildProcess.h"
#include "server/ForkServer.h"

namespace {

// The results menu's class in a dump: the game is over when it shows and the session is idle.
const char* const kGameOverMenu = "CTilvMenuGameOver";
// Settings the server sets for every run whatever was submitted.
const char* const kRemoteConfigUrl = "http://127.0.0.1:9/none.json";

// A private folder for one run, removed with everything in it.
class TempDir {
public:
    explicit TempDir(const std::string& root) {
        std::string pattern = root + "/kobeta-verify-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a folder in " + root);
        }
        m_path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

std::string tempRootOf(const std::string& configured) {
    if (!configured.empty()) {
        return configured;
    }
    for (const char* root : {"/dev/shm", "/tmp"}) {
        if (access(root, W_OK | X_OK) == 0) {
            return root;
        }
    }
    return "/tmp";
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace

ReplayVerifier::ReplayVerifier(Config config)
    : m_config(std::move(config)), m_tempRoot(tempRootOf(m_config.tempRoot)) {}

ReplayVerifier::~ReplayVerifier() = default;

std::unique_ptr<ForkServer> ReplayVerifier::takeForkServer(
    std::chrono::steady_clock::time_point deadline) {
    if (!m_config.forkServer) {
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_idle.empty()) {
            std::unique_ptr<ForkServer> server = std::move(m_idle.back());
            m_idle.pop_back();
            return server;
        }
    }
    // A binary that cannot be started at all throws here, as it would started per game.
    auto server = std::make_unique<ForkServer>(m_config.gameExe);
    return server->waitReady(deadline) ? std::move(server) : nullptr;
}

void ReplayVerifier::giveBack(std::unique_ptr<ForkServer> server) {
    if (server && server->alive()) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_idle.push_back(std::move(server));
    }
}

ReplayVerifier::Result ReplayVerifier::verify(uint32_t seed, const nlohmann::json& settings,
                                              const Replay& replay) {
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_running >= m_config.workers && m_waiting >= m_config.queue) {
            throw VerifierBusy("every verification slot is busy");
        }
        ++m_waiting;
        m_free.wait(lock, [&] { return m_running < m_config.workers; });
        --m_waiting;
        ++m_running;
    }
    struct Slot {
        ReplayVerifier& v;
        ~Slot() {
            {
                std::lock_guard<std::mutex> lock(v.m_mutex);
                --v.m_running;
            }
            v.m_free.notify_one();
        }
    } slot{*this};
    return run(seed, settings, replay);
}

ReplayVerifier::Result ReplayVerifier::run(uint32_t seed, const nlohmann::json& settings,
                                           const Replay& replay) {
    Result result;
    if (replay.lastFrame() >= m_config.budgetFrames) {
        result.outcome = Outcome::Budget;
        return result;
    }
    TempDir dir(m_tempRoot);
    writeFile(dir.path() + "/UserDefault.json", settings.dump());
    const std::string scriptPath = dir.path() + "/replay.txt";
    writeFile(scriptPath, replay.script());

    // Nothing is drawn: the score is all a verification reads, and drawing was most of its time.
    // The game itself watches every frame for its end, and dumps its state then (or at the end
    // of the budget): a state dump is costly, and one is all that is read.
    // clang-format off
    const std::vector<std::string> args = {
        "--headless", "--no-draw", "--start", "try", "--seed", std::to_string(seed),
        "--data-dir", dir.path(), "--lang", "en", "--remote-config", kRemoteConfigUrl,
        "--script", scriptPath, "--dump-state", "-", "--until-game-over",
        "--frames", std::to_string(m_config.budgetFrames)};
    // clang-format on
    const auto deadline =
        ChildProcess::Clock::now() + std::chrono::duration_cast<ChildProcess::Clock::duration>(
                                         std::chrono::duration<double>(m_config.wallSeconds));
    std::unique_ptr<ForkServer> server = takeForkServer(deadline);
    std::unique_ptr<ChildProcess> started;
    if (server) {
        try {
            started = std::make_unique<ChildProcess>(*server, args, deadline);
        } catch (const ForkServer::Gone&) {
            server.reset();
        }
    }
    if (!started) {
        std::vector<std::string> argv = {m_config.gameExe};
        argv.insert(argv.end(), args.begin(), args.end());
        started = std::make_unique<ChildProcess>(argv);
    }
    // The game ends (killed, reaped) before its server goes back for the next.
    struct Return {
        ReplayVerifier& v;
        std::unique_ptr<ForkServer>& server;
        std::unique_ptr<ChildProcess>& game;
        ~Return() {
            game.reset();
            v.giveBack(std::move(server));
        }
    } giveBackAfter{*this, server, started};
    ChildProcess& game = *started;
    std::string line;
    bool sawDump = false;
    for (;;) {
        const ChildProcess::Read read = game.readLine(line, deadline);
        if (read != ChildProcess::Read::Line) {
            break;
        }
        const nlohmann::json dump = nlohmann::json::parse(line, nullptr, false);
        if (!dump.is_object()) {
            continue;
        }
        sawDump = true;
        const nlohmann::json& menu = dump.value("menu", nlohmann::json());
        const bool gameOver = dump.value("state", "") == "idle" && menu.is_object() &&
                              menu.value("class", "") == kGameOverMenu;
        if (gameOver) {
            result.outcome = Outcome::Finished;
            result.score = dump.value("score", int64_t{0});
            result.frame = dump.value("frame", 0L);
            // The rest of the budget has nothing more to tell.
            game.kill();
            return result;
        }
    }
    game.kill();
    const int status = game.wait();
    // A run that played its whole budget ends by itself with status 0; anything else (a crash,
    // a refused option, the wall clock) leaves the game unfinished.
    const bool ranOut = sawDump && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.outcome = ranOut ? Outcome::Budget : Outcome::Unfinished;
    return result;
}
