/*
 * Sets the game up in a browser page and advances it one step at a time from the page's frame
 * loop. The start turns the address's query into options, installs storage, language, assets and
 * HTTP, then opens the canvas and builds the renderer, the application and the bot. One heap
 * object holds all of this, and the loop, input and draw callbacks refer to it after the start has
 * returned. Each step feeds touches to the event dispatcher and runs the director, whose draw hook
 * renders the scene when that step is to be drawn. Page tests read the same object as JSON.
 */
#include "game/harness/WebLauncher.h"

#include <emscripten.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Mat4.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/platform/web/WebFetchHttpClient.h"
#include "engine/platform/web/WebInput.h"
#include "engine/platform/web/WebMainLoop.h"
#include "engine/platform/web/WebPage.h"
#include "engine/platform/web/WebStorageBackend.h"
#include "engine/render/GLES2Backend.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Language.h"
#include "engine/services/UserDefault.h"
#include "game/app/CTilvApplication.h"
#include "game/app/CTilvMainScene.h"
#include "game/harness/GameBot.h"
#include "game/harness/GameStart.h"
#include "game/harness/StateDump.h"
#include "game/harness/WebQuery.h"
#include "game/platform/CTilvWebHost.h"
#include "game/platform/CTilvWebNotice.h"

namespace {

// Everything the page's frames need; it lives until the page closes.
struct WebGame {
    WebGame()
        : canvas(WebLauncher::kCanvasSelector),
          input(canvas),
          loop(CTilvApplication::kFrameInterval) {}

    // Declared before `input`, which is constructed from it; members initialise in declaration
    // order.
    eng::WebCanvas canvas;
    eng::WebInput input;
    eng::WebMainLoop loop;
    // The renderer keeps working through a raw pointer to this backend, so the backend is declared
    // first and would be destroyed last.
    std::unique_ptr<eng::GLES2Backend> backend;
    std::unique_ptr<eng::Renderer> renderer;
    // Made once the director and the canvas are up: it builds the game's first nodes.
    std::unique_ptr<CTilvApplication> application;
    GameBot bot;
    bool botOn = false;
    bool drawThisStep = false;
    std::vector<eng::Vec2> pendingTouchEnds;
    long frame = 0;
};

// Null until run() creates the game; stateJson() checks for that.
WebGame* g_game = nullptr;

constexpr int kBotTouchId = 0;

void drawScene(WebGame& game, eng::Scene* scene) {
    // A step may advance the game without drawing; step() sets this flag before the director runs.
    if (!game.drawThisStep) {
        return;
    }
    // After a resize the director gets the new frame size before the viewport is read below.
    if (game.canvas.refreshSize()) {
        eng::Director::getInstance()->setFrameSize(game.canvas.getGLView().getFrameSize());
    }
    const eng::GLView& view = game.canvas.getGLView();
    game.renderer->setScreen(view.getViewport(), view.getDesignSize());
    if (scene != nullptr) {
        scene->visit(game.renderer.get(), eng::Mat4());
    }
    game.renderer->render();
}

void step(WebGame& game, bool draw) {
    auto& events = eng::EventDispatcher::getInstance();
    // A bot's tap ends one step later, as the command line's does.
    for (const eng::Vec2& point : game.pendingTouchEnds) {
        events.dispatchTouchEnded(kBotTouchId, point);
    }
    game.pendingTouchEnds.clear();
    game.input.pollBackGesture();
    // The ends of earlier taps have gone out by now, so a tap begun in step 10 ends in step 11,
    // before the bot can begin another under the same id.
    if (game.botOn) {
        if (const auto tap = game.bot.nextTap()) {
            events.dispatchTouchBegan(kBotTouchId, *tap);
            game.pendingTouchEnds.push_back(*tap);
        }
    }
    eng::HttpClient::getShared().poll();
    // Must be set before mainLoop(), because the draw hook reads it.
    game.drawThisStep = draw;
    eng::Director* director = eng::Director::getInstance();
    director->mainLoop(CTilvApplication::kFrameInterval);
    CTilvWebNotice::followSession();
    // Counts undrawn steps too, so the time in the state dump follows steps of the game, not
    // frames shown.
    ++game.frame;
    if (director->isEndRequested()) {
        // Back on the first screen: the page cannot close itself, so the browser goes back.
        director->cancelEnd();
        eng::WebInput::leavePage();
    }
}

void connectInput(WebGame& game) {
    auto& events = eng::EventDispatcher::getInstance();
    game.input.onTouchBegan = [&events](int id, eng::Vec2 p) { events.dispatchTouchBegan(id, p); };
    game.input.onTouchEnded = [&events](int id, eng::Vec2 p) { events.dispatchTouchEnded(id, p); };
    game.input.onKeyPressed = [&events](eng::KeyCode key) { events.dispatchKeyPressed(key); };
    game.input.onKeyReleased = [&events](eng::KeyCode key) { events.dispatchKeyReleased(key); };
    // A hidden page (another app, the tab switcher, the screen off) is the phone's background.
    game.input.onEnterBackground = [&game] {
        game.loop.pause();
        game.application->applicationDidEnterBackground();
    };
    game.input.onEnterForeground = [&game] {
        game.loop.resume();
        game.application->applicationWillEnterForeground();
    };
    game.input.attach();
}

}  // namespace

int WebLauncher::run() {
    LaunchOptions options;
    std::string error;
    if (!WebQuery::toOptions(eng::WebPage::queryParameters(), options, error)) {
        eng::log("kobeta: the page's address asks for what cannot be (%s); starting as usual",
                 error.c_str());
        // Fresh options drop anything the failed parse had already filled in.
        options = LaunchOptions();
    }
    eng::setLogVerbose(options.verbose);

    // Storage, language, asset root and HTTP client are set before the application is made, since
    // building its first nodes may need them.
    eng::UserDefault::getInstance().setBackend(
        std::make_unique<eng::WebStorageBackend>(kStorageKey));
    // A language in the address wins over the browser's.
    const std::string lang = options.lang.empty() ? eng::WebPage::language() : options.lang;
    eng::setCurrentLanguageOverride(eng::languageFromLocaleName(lang.c_str()));
    eng::FileUtils::getInstance().setResourceRoot(kAssetRoot);
    eng::HttpClient::setShared(std::make_unique<eng::WebFetchHttpClient>());
    CTilvWebHost::registerMethods();
    if (!options.leaderboardUrl.empty()) {
        CTilvWebHost::registerLeaderboard(options.leaderboardUrl);
    }
    CTilvMainScene::setSeedOverride(options.seed);

    // Never deleted: the callbacks below hold references to it long after run() returns.
    g_game = new WebGame();
    WebGame& game = *g_game;
    if (!game.canvas.open(CTilvApplication::kDesignResolution)) {
        return 1;
    }
    eng::Director* director = eng::Director::getInstance();
    director->setFrameSize(game.canvas.getGLView().getFrameSize());
    game.backend = std::make_unique<eng::GLES2Backend>();
    game.renderer = std::make_unique<eng::Renderer>(game.backend.get());
    director->setDrawHook([&game](eng::Scene* scene) { drawScene(game, scene); });
    connectInput(game);

    game.application = std::make_unique<CTilvApplication>();
    game.application->applicationDidFinishLaunching();
    if (options.start != LaunchOptions::StartKind::Menus) {
        GameStart::startGame(options);
    }
    if (options.botHumanPace) {
        // The given seed makes the bot's pacing repeatable; without one the page's clock in
        // milliseconds is used. A seed of -1 wraps to 4294967295.
        game.bot = GameBot::humanPaced(
            static_cast<uint32_t>(options.seed.value_or(static_cast<long>(emscripten_get_now()))));
    }
    // The pace above is set even when the bot is off; this flag alone decides whether it taps.
    game.botOn = options.bot;
    game.loop.start([&game](bool draw) { step(game, draw); });
    return 0;
}

std::string WebLauncher::stateJson() {
    if (g_game == nullptr) {
        return "null";
    }
    // Game time is steps times the fixed interval, not wall time, so a paused page adds nothing.
    const double time = static_cast<double>(g_game->frame) * CTilvApplication::kFrameInterval;
    // The renderer is still null if the canvas failed to open, as the game object is set before
    // that; the draw count is then 0.
    return StateDump::capture(static_cast<uint64_t>(g_game->frame), time,
                              g_game->renderer ? g_game->renderer->getDrawCallCount() : 0)
        .dump();
}

// For the page's tests: the observable state as JSON (the pointer stays valid until the next call).
extern "C" EMSCRIPTEN_KEEPALIVE const char* kobeta_state() {
    static std::string text;
    text = WebLauncher::stateJson();
    return text.c_str();
}
