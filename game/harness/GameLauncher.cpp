#include "game/harness/GameLauncher.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Size.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/SdlClipboard.h"
#include "engine/platform/headless/HeadlessRuntime.h"
#include "engine/platform/posix/CurlHttpClient.h"
#include "engine/platform/posix/JsonFileUserDefaultBackend.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/FontCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/Clipboard.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Language.h"
#include "engine/services/UserDefault.h"
#include "game/app/BuildConfig.h"
#include "game/app/CTilvApplication.h"
#include "game/app/CTilvMainScene.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvEnemy.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/gameplay/CTilvQuestion.h"
#include "game/gameplay/CTilvReplayRecorder.h"
#include "game/harness/AssetGallery.h"
#include "game/harness/BlurHistory.h"
#include "game/harness/DesktopHostDump.h"
#include "game/harness/GameBot.h"
#include "game/harness/GameLoop.h"
#include "game/harness/GameStart.h"
#include "game/harness/ReplayScript.h"
#include "game/harness/ShotLookAhead.h"
#include "game/harness/ShotPlan.h"
#include "game/harness/StateDump.h"
#include "game/harness/WindowBench.h"
#include "game/platform/CTilvDesktopHost.h"
#include "game/platform/CTilvLeaderboardHost.h"
#include "game/platform/CTilvScoreSubmission.h"
#include "game/widgets/CTilvBlur.h"
#include "game/widgets/CTilvCircle.h"
#include "game/widgets/CTilvInputNumber.h"

#ifndef KOBETA_ASSET_DIR
// findAssetRoot() falls back on this last. A definition given to the compiler wins; this one only
// lets the file compile without it.
#define KOBETA_ASSET_DIR ""
#endif

namespace {

constexpr const char* kSaveFileName = "UserDefault.json";
// The window's place and size, beside the saved data but not in it.
constexpr const char* kWindowFileName = "window.json";
constexpr const char* kVerboseVariable = "KOBETA_VERBOSE";
constexpr const char* kNoDisplayHelp =
    "kobeta: no display found (neither DISPLAY nor WAYLAND_DISPLAY names one that answers).\n"
    "To play, start it from a desktop session; on a machine without one, in a virtual display:\n"
    "    xvfb-run -s \"-screen 0 1080x1920x24\" bash scripts/run-game\n"
    "or without a window: --headless (see --help).\n";
// Above the play layers, below nothing the game shows yet.
constexpr int kGalleryZOrder = 200;

// Any value but empty or "0" asks for the debug lines.
bool verboseByEnvironment() {
    // The whole value is compared, so "0" keeps the debug lines off while "00" or "false" turns
    // them on. The null test has to come first, as the later ones read the string.
    const char* value = std::getenv(kVerboseVariable);
    return value != nullptr && *value != '\0' && std::string(value) != "0";
}

// Follows the kernel's link to the running binary, so the result depends neither on the working
// directory nor on how the program was called. The error_code overload reports a failure instead
// of throwing, and the result is then empty.
std::string executableDir() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

// Where the item with the tag stands now: on the current dialog first, else on the current menu.
std::optional<eng::Vec2> itemPosition(int tag) {
    // The dialog comes first in the list, so a tag used by both screens resolves to the dialog's
    // item. A screen that is not there is skipped.
    const CTilvGameManager& session = CTilvGameManager::GetInstance();
    const CTilvMenuNode* screens[] = {session.m_currentModal.get(), session.m_currentMenu.get()};
    for (const CTilvMenuNode* screen : screens) {
        if (const eng::Node* item = screen != nullptr ? screen->getChildByTag(tag) : nullptr) {
            return item->getWorldPosition();
        }
    }
    return std::nullopt;
}

// The centre of a keypad key on screen.
std::optional<eng::Vec2> keyPosition(int digit) {
    // A key that is not there gives nullopt, which makes the script step log a line and the run
    // end with 1.
    if (const CTilvCircle* key = CTilvInputNumber::GetInstance().getNode(digit)) {
        return key->getWorldPosition();
    }
    return std::nullopt;
}

// The first enemy on the field not yet answered.
std::optional<eng::Vec2> enemyPosition() {
    // "First" means the order of the layer's children, not the position on the field, so this can
    // be another enemy than the one the bot picks. Without a layer the loop runs over an empty
    // list and the result is nullopt.
    const eng::Node* layer = CTilvGameManager::GetInstance().m_enemyLayer.get();
    for (const eng::Node* child :
         layer != nullptr ? layer->getChildren() : std::vector<eng::Node*>()) {
        // The cast lets the layer hold nodes other than enemies: they come out as null and are
        // passed over.
        const auto* enemy = dynamic_cast<const CTilvEnemy*>(child);
        if (enemy != nullptr && !enemy->m_isBreak) {
            return enemy->getWorldPosition();
        }
    }
    return std::nullopt;
}

// The first asset the game cannot go without that cannot be loaded (its loader has logged why),
// or null. Every circle is drawn with the two discs and every text with the two fonts; anything
// else missing leaves a gap and a log line, and the game goes on.
const char* missingCoreAsset() {
    // Stops at the first failure, images before fonts, so one name is reported even when several
    // are missing. The pointer returned is one of the constants, with nothing for the caller to
    // free.
    for (const char* image : {CTilvCircle::kDiscImage, CTilvCircle::kDiscImageVariant}) {
        if (eng::TextureCache::getInstance().addImage(image) == nullptr) {
            return image;
        }
    }
    for (const char* font : {CTilvCircle::kQuestionFont, CTilvCircle::kMenuFont}) {
        if (eng::FontCache::getInstance().getFont(font) == nullptr) {
            return font;
        }
    }
    return nullptr;
}

// A game has ended: its results menu shows and the session is idle.
bool gameIsOver() {
    const CTilvGameManager& session = CTilvGameManager::GetInstance();
    return session.m_state == CTilvGameManager::kGameStateIdle && session.m_currentMenu &&
           std::strcmp(session.m_currentMenu->menuClassName(), "CTilvMenuGameOver") == 0;
}

// Where dump lines go: a file, or standard output for "-".
class DumpSink {
public:
    // For an empty target or "-" the stream stays closed, and write() takes a closed stream to
    // mean standard output. A named file is emptied as soon as it is opened, before the first
    // dump.
    explicit DumpSink(const std::string& target) {
        if (target.empty() || target == "-") {
            return;
        }
        m_file.open(target, std::ios::out | std::ios::trunc);
        m_failed = !m_file;
    }
    // The file could not be opened: the dumps would be lost.
    bool failed() const { return m_failed; }
    // The flush after each line lets a program reading the dumps see them at once, and keeps those
    // already written if the game dies later.
    void write(const std::string& line) {
        std::ostream& out = m_file.is_open() ? static_cast<std::ostream&>(m_file) : std::cout;
        out << line << '\n';
        out.flush();
    }

private:
    std::ofstream m_file;
    bool m_failed = false;
};

// --record-replay: the submission of the game just ended replaces the file's last one.
void writeSubmission(const std::string& file, const CTilvReplayRecorder::Game& game) {
    // One test at the end covers everything: a stream that failed to open ignores what is written
    // and stays failed, and the flush brings out write errors still hidden by the buffer.
    std::ofstream out(file, std::ios::out | std::ios::trunc);
    out << CTilvScoreSubmission::body(game).dump() << '\n';
    if (!out.flush()) {
        eng::log("kobeta: cannot write the replay '%s'", file.c_str());
    }
}

// Whether the run takes a screenshot: asked on the command line or by the script.
bool takesScreenshots(const LaunchOptions& options, const ReplayScript& script) {
    bool shots = !options.screenshotFile.empty();
    for (const auto& command : script.getCommands()) {
        shots |= command.kind == ReplayScript::Kind::Screenshot;
    }
    return shots;
}

// How one run of the game takes part in a headless run that takes screenshots.
struct RunRole {
    DumpSink* dump = nullptr;        // null: the look-ahead, which writes nothing
    const ShotPlan* plan = nullptr;  // the shots' plan to follow, or null: draw every frame
    ShotPlan* learnt = nullptr;      // the look-ahead: the plan it learns
    uint64_t lastPlannedFrame = 0;   // the look-ahead: nothing it learns falls later
    std::string dataDir;
    long clock = 0;  // the wall-clock seconds, read once for both runs
};

// The last frame a screenshot or a dump can fall on: the script's commands fall due at the first
// frame at or after their time, and a screenshot is drawn on the next.
uint64_t lastPlannedFrame(const LaunchOptions& options, const ReplayScript& script) {
    uint64_t last = 0;
    for (const auto& command : script.getCommands()) {
        if (command.kind == ReplayScript::Kind::Screenshot ||
            command.kind == ReplayScript::Kind::Dump) {
            last = std::max(last, static_cast<uint64_t>(std::ceil(
                                      command.time * eng::HeadlessRuntime::kFramesPerSecond)) +
                                      2);
        }
    }
    if (!options.screenshotFile.empty()) {
        last = std::max(last, static_cast<uint64_t>(std::max<long>(options.screenshotFrame,
                                                                   std::max(options.frames, 0L))));
    }
    return last;
}

// A folder of its own for the look-ahead's saved data: a copy of the run's, so that it reads
// what the run reads and whatever it writes is thrown away.
std::string scratchDataCopy(const std::string& dataDir) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kobeta-ahead-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    std::error_code ignored;
    std::filesystem::copy_file(dataDir + "/" + kSaveFileName, pattern + "/" + kSaveFileName,
                               ignored);
    return pattern;
}

// Whether the look-ahead foresaw this shot, depending on the frames this run sees it depend on;
// says why not.
bool shotFollowsPlan(const GameLoop& loop, const BlurHistory& history, const ShotPlan& plan) {
    const ShotPlan::Shot* foreseen = plan.find(loop.getFrame());
    if (foreseen != nullptr && foreseen->drawFrom == history.getDependsFrom()) {
        return true;
    }
    eng::log(
        "kobeta: warning: the look-ahead run played differently from this one: it foresaw "
        "no shot of frame %llu depending on the frames from %llu",
        static_cast<unsigned long long>(loop.getFrame()),
        static_cast<unsigned long long>(history.getDependsFrom()));
    return false;
}

// Whether every frame the current one depends on was drawn: its picture is a fully drawn run's.
bool shotIsWhole(const GameLoop& loop, const BlurHistory& history) {
    const uint64_t since = loop.getDrawnSince();
    return since != 0 && since <= history.getDependsFrom();
}

int play(const LaunchOptions& options, ReplayScript& script, const RunRole& role);

}  // namespace

// An empty variable counts as unset. XDG_DATA_HOME=/data gives /data/kobeta; with only
// HOME=/home/me it is /home/me/.local/share/kobeta; with neither, the folder is relative to the
// working directory. Nothing is created here.
std::string GameLauncher::defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/kobeta";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share/kobeta";
    }
    return ".kobeta";
}

// A folder given by option is returned without a look at the disk; the two found from the
// executable must exist. For /opt/k/bin/kobeta these are /opt/k/bin/assets, then
// /opt/k/share/kobeta/assets. A path that cannot be examined counts as absent.
std::string GameLauncher::findAssetRoot(const LaunchOptions& options) {
    if (!options.assetDir.empty()) {
        return options.assetDir;
    }
    const std::string exeDir = executableDir();
    for (const std::string& candidate : {exeDir + "/assets", exeDir + "/../share/kobeta/assets"}) {
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error)) {
            return candidate;
        }
    }
    return KOBETA_ASSET_DIR;
}

int GameLauncher::run(const LaunchOptions& options) {
    // Nothing is started before every input has been checked.
    std::string pathError;
    if (!LaunchOptions::checkPaths(options, pathError)) {
        std::fprintf(stderr, "kobeta: %s\n", pathError.c_str());
        return 2;
    }
    ReplayScript script;
    if (!options.scriptFile.empty()) {
        std::string error;
        if (!script.load(options.scriptFile, error)) {
            std::fprintf(stderr, "kobeta: %s\n", error.c_str());
            return 2;
        }
    }
    const bool wantsScreenshots = takesScreenshots(options, script);

    eng::setLogVerbose(options.verbose || verboseByEnvironment());
    if (!options.headless && !eng::DesktopWindow::hasDisplay()) {
        std::fputs(kNoDisplayHelp, stderr);
        return 1;
    }

    RunRole role;
    role.dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    role.clock = static_cast<long>(std::time(nullptr));
    // Headless screenshots draw only the frames their pictures depend on, which a copy of this
    // run played ahead on the null renderer tells. A run that speaks to the leaderboard cannot
    // be played twice: it draws every frame.
    std::optional<ShotPlan> plan;
    if (options.headless && wantsScreenshots && !options.drawEveryFrame &&
        options.leaderboardUrl.empty()) {
        // Made here, so that it goes even when the look-ahead dies.
        const std::string scratch = scratchDataCopy(role.dataDir);
        if (!scratch.empty()) {
            plan = ShotLookAhead::run([&] {
                ShotPlan learnt;
                RunRole ahead;
                ahead.learnt = &learnt;
                ahead.lastPlannedFrame = lastPlannedFrame(options, script);
                ahead.dataDir = scratch;
                ahead.clock = role.clock;
                play(options, script, ahead);
                return learnt;
            });
            std::error_code ignored;
            std::filesystem::remove_all(scratch, ignored);
        }
        if (!plan) {
            eng::log("kobeta: the look-ahead run failed: every frame before a shot is drawn");
        }
    }
    role.plan = plan ? &*plan : nullptr;

    DumpSink dump(options.dumpStateFile);
    if (dump.failed()) {
        std::fprintf(stderr, "kobeta: cannot write the state dump '%s'\n",
                     options.dumpStateFile.c_str());
        return 2;
    }
    role.dump = &dump;
    return play(options, script, role);
}

namespace {

int play(const LaunchOptions& options, ReplayScript& script, const RunRole& role) {
    const bool lookAhead = role.learnt != nullptr;
    const std::string& dataDir = role.dataDir;
    eng::UserDefault::getInstance().setBackend(
        std::make_unique<eng::JsonFileUserDefaultBackend>(dataDir + "/" + kSaveFileName));
    if (options.lang == "ja") {
        eng::setCurrentLanguageOverride(eng::LanguageType::JAPANESE);
    } else if (options.lang == "en") {
        eng::setCurrentLanguageOverride(eng::LanguageType::ENGLISH);
    }
    eng::FileUtils::getInstance().setResourceRoot(GameLauncher::findAssetRoot(options));
    eng::HttpClient::setShared(std::make_unique<eng::CurlHttpClient>(CTilvApplication::kUserAgent));
    if (options.headless) {
        // Replays and soak runs make no sound, whatever the machine has.
        eng::AudioDevice::getInstance().initializeSilent();
    }
    // The look-ahead plays the run's taps too: the run itself opens what they ask for.
    CTilvDesktopHost::registerMethods(lookAhead ? CTilvDesktopHost::Opener::None
                                                : CTilvDesktopHost::Opener::Browser);
    StateDump::setHostPart(&DesktopHostDump::capture);
    // Headless runs (tests, the leaderboard's own verification of replays) stay away from the
    // service unless sent to one.
    if (!options.headless || !options.leaderboardUrl.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(dataDir, ignored);
        CTilvLeaderboardHost& leaderboard = CTilvLeaderboardHost::GetInstance();
        leaderboard.configure(
            options.leaderboardUrl.empty() ? BuildConfig::kLeaderboardUrl : options.leaderboardUrl,
            dataDir + "/" + CTilvLeaderboardHost::kDefaultTokenFile);
        leaderboard.start();
    }
    CTilvMainScene::setSeedOverride(options.seed.value_or(role.clock));
    CTilvMainScene::setRemoteConfigUrl(options.remoteConfigUrl);
    if (!options.recordReplayFile.empty() && !lookAhead) {
        CTilvReplayRecorder::GetInstance().setGameListener(
            [file = options.recordReplayFile](const CTilvReplayRecorder::Game& game) {
                writeSubmission(file, game);
            });
    }

    GameLoop loop;
    loop.setPlacementFile(dataDir + "/" + kWindowFileName);
    const bool wantsScreenshots = takesScreenshots(options, script);
    // The look-ahead only steps the game: what it learns is in the game's state.
    const GameLoop::Mode mode = !options.headless                ? GameLoop::Mode::Window
                                : wantsScreenshots && !lookAhead ? GameLoop::Mode::HeadlessGL
                                                                 : GameLoop::Mode::Headless;
    eng::Size screen;
    if (options.screen) {
        screen = eng::Size(static_cast<float>(options.screen->width),
                           static_cast<float>(options.screen->height));
    } else if (lookAhead) {
        // The screen of the run it looks ahead of, whose assets it picks.
        screen = eng::Size(GameLoop::kOffscreenWidth, GameLoop::kOffscreenHeight);
    }
    if (!loop.open(mode, screen)) {
        return 1;
    }
    loop.setDrawing(!options.noDraw && !lookAhead);
    if (role.plan != nullptr) {
        loop.setOffscreenFrameFilter(
            [plan = role.plan](uint64_t frame) { return plan->draws(frame); });
    }
    if (mode == GameLoop::Mode::Window && options.drawEveryFrame) {
        loop.drawWholeFrames();
    }
    if (mode == GameLoop::Mode::Window) {
        // Only a window has the desktop's clipboard; headless runs share into none.
        eng::Clipboard::setShared(std::make_unique<eng::SdlClipboard>());
    }
    CTilvApplication application;
    loop.setApplication(&application);
    application.applicationDidFinishLaunching();
    if (const char* missing = missingCoreAsset()) {
        std::fprintf(stderr, "kobeta: cannot start without the asset '%s' (looked for in '%s')\n",
                     missing, eng::FileUtils::getInstance().getResourceRoot().c_str());
        return 1;
    }
    if (options.start != LaunchOptions::StartKind::Menus) {
        GameStart::startGame(options);
    }
    if (options.gallery) {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (eng::Node* mainLayer = scene ? scene->getChildByTag(CTilvMainScene::kTag) : nullptr) {
            mainLayer->addChild(AssetGallery::create(), kGalleryZOrder);
        }
    }

    std::vector<eng::Vec2> pendingTouchEnds;
    std::vector<std::string> pendingShots;
    GameBot bot =
        options.botHumanPace
            ? GameBot::humanPaced(static_cast<uint32_t>(options.seed.value_or(role.clock)))
            : GameBot();
    bool botOn = options.bot;
    bool quit = false;
    int exitCode = 0;
    BlurHistory history;

    std::optional<WindowBench> bench;
    if (options.benchWindowSeconds > 0) {
        bench.emplace(loop, options.benchWindowSeconds);
    }

    auto beforeFrame = [&]() {
        for (const eng::Vec2& p : pendingTouchEnds) {
            loop.touchEnded(p);
        }
        pendingTouchEnds.clear();
        // The state as the last frame left it, before anything of the next.
        const auto dumpNow = [&] {
            if (role.dump != nullptr) {
                role.dump->write(
                    StateDump::capture(loop.getFrame(), loop.getTime(), loop.getDrawCallCount())
                        .dump());
            }
        };
        if (options.untilGameOver && gameIsOver()) {
            dumpNow();
            return false;
        }
        if (options.frames >= 0 && static_cast<long>(loop.getFrame()) >= options.frames) {
            if (options.untilGameOver) {
                dumpNow();
            }
            return false;
        }
        if (lookAhead && loop.getFrame() > role.lastPlannedFrame) {
            return false;
        }
        if (bench && !bench->beforeFrame()) {
            return false;
        }
        for (const auto& c : script.takeDue(loop.getTime())) {
            // Pixel touches land where the screen shows them, through the show-all mapping.
            const eng::Vec2 point = c.inPixels ? loop.pixelToDesign(c.point) : c.point;
            switch (c.kind) {
                case ReplayScript::Kind::Tap:
                    loop.touchBegan(point);
                    pendingTouchEnds.push_back(point);
                    break;
                case ReplayScript::Kind::TapItem:
                    if (const auto at = itemPosition(c.tag)) {
                        loop.touchBegan(*at);
                        pendingTouchEnds.push_back(*at);
                    } else {
                        eng::log("kobeta: script line %d: no item %d on the screen", c.line, c.tag);
                        exitCode = 1;
                    }
                    break;
                case ReplayScript::Kind::TapKey:
                case ReplayScript::Kind::TapEnemy:
                    if (const auto at = c.kind == ReplayScript::Kind::TapKey ? keyPosition(c.tag)
                                                                             : enemyPosition()) {
                        loop.touchBegan(*at);
                        pendingTouchEnds.push_back(*at);
                    } else {
                        eng::log("kobeta: script line %d: nothing to tap there", c.line);
                        exitCode = 1;
                    }
                    break;
                case ReplayScript::Kind::Down:
                    loop.touchBegan(point);
                    break;
                case ReplayScript::Kind::Up:
                    loop.touchEnded(point);
                    break;
                case ReplayScript::Kind::KeyBack:
                    loop.keyBack();
                    break;
                case ReplayScript::Kind::Dump:
                    // The dump reports the draw calls of the frame just drawn: it is drawn.
                    if (lookAhead) {
                        role.learnt->add(loop.getFrame(), history.getDependsFrom());
                    } else {
                        role.dump->write(StateDump::capture(loop.getFrame(), loop.getTime(),
                                                            loop.getDrawCallCount())
                                             .dump());
                    }
                    break;
                case ReplayScript::Kind::Screenshot:
                    pendingShots.push_back(c.file);
                    break;
                case ReplayScript::Kind::BotOn:
                    botOn = true;
                    break;
                case ReplayScript::Kind::BotOff:
                    botOn = false;
                    break;
                case ReplayScript::Kind::Quit:
                    quit = true;
                    break;
            }
        }
        // A frame shot is drawn in full; the others are only stepped.
        const long coming = static_cast<long>(loop.getFrame()) + 1;
        if (!options.screenshotFile.empty() &&
            (coming == options.screenshotFrame ||
             (options.screenshotFrame < 0 && options.frames >= 0 && coming >= options.frames))) {
            pendingShots.push_back(options.screenshotFile);
        }
        if (!pendingShots.empty()) {
            loop.drawThisFrame();
        }
        if (botOn && !quit) {
            if (const auto tap = bot.nextTap()) {
                loop.touchBegan(*tap);
                pendingTouchEnds.push_back(*tap);
            }
        }
        return !quit;
    };
    auto afterFrame = [&]() {
        const uint64_t frame = loop.getFrame();
        history.frameStepped(frame, CTilvBlur::GetInstance().nextPass());
        if (lookAhead) {
            if (!pendingShots.empty()) {
                role.learnt->add(frame, history.getDependsFrom());
            }
            pendingShots.clear();
            return;
        }
        if (!pendingShots.empty() && role.plan != nullptr &&
            !shotFollowsPlan(loop, history, *role.plan)) {
            exitCode = 1;
        }
        for (const std::string& file : pendingShots) {
            if (role.plan != nullptr && !shotIsWhole(loop, history)) {
                eng::log(
                    "kobeta: the screenshot '%s' is not written: frames it depends on were not "
                    "drawn (run again with --draw-every-frame)",
                    file.c_str());
                exitCode = 1;
                continue;
            }
            if (!loop.saveScreenshot(file)) {
                eng::log("kobeta: could not write the screenshot '%s'", file.c_str());
                exitCode = 1;
            }
        }
        pendingShots.clear();
    };
    loop.run(beforeFrame, afterFrame);
    eng::Clipboard::setShared(nullptr);
    if (bench) {
        bench->report();
    }
    return exitCode;
}

}  // namespace
