#include "game/harness/WebLauncher.h"

// The page's program: it starts the game and returns; the browser's frame loop runs it on.
int main() {
    return WebLauncher::run();
}
