#include <cstdio>

// The game's entry point; the platform front that runs it grows with the engine.
int main() {
    std::puts("kobeta: the playable game is not built yet");
    return 0;
}
