/*
 * Sets up one headless game per process and supplies the clock and quantile helpers for the
 * benchmarks' figures. The first get() builds the game and later calls return the same one, so
 * state left by one benchmark is still there for the next. Callers check isReady() before they use
 * the loop.
 */
#include "benchmarks/support/HeadlessGame.h"

#include <time.h>

#include <algorithm>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/resources/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "game/app/CTilvMainScene.h"
#include "game/platform/CTilvDesktopHost.h"

HeadlessGame& HeadlessGame::get() {
    static HeadlessGame game;
    return game;
}

HeadlessGame::HeadlessGame() {
    eng::UserDefault::getInstance().setBackend(std::make_unique<eng::MemoryUserDefaultBackend>());
    eng::FileUtils::getInstance().setResourceRoot(KOBETA_ASSET_DIR);
    eng::AudioDevice::getInstance().initializeSilent();
    CTilvDesktopHost::registerMethods();
    CTilvMainScene::setSeedOverride(kSeed);
    m_ready = m_loop.open(GameLoop::Mode::Headless);
    // After a failed open, m_application stays null and the loop is given no application.
    if (!m_ready) {
        return;
    }
    m_application = std::make_unique<CTilvApplication>();
    m_loop.setApplication(m_application.get());
    m_application->applicationDidFinishLaunching();
}

double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double quantile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[static_cast<std::size_t>(fraction * (values.size() - 1))];
}
