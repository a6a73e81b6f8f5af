#pragma once

// Every process-wide piece of the engine and the game back to its state at process start: the
// director (scene, scheduler, time scale, actions), input listeners, the game's singletons and
// hooks, audio, HTTP, notifications, the store (empty, in memory), the language, the shared
// generator, the log, and the file, texture, font and particle caches with the search paths.
// The test main runs it around every test, so no test sees what another left behind.
class FreshStart {
public:
    FreshStart() = delete;
    static void reset();

private:
    static void resetGame();
    static void resetEngineServices();
    static void resetEngineResources();
};
