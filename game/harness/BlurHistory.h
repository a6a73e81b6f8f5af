#pragma once

#include <cstdint>

#include "game/widgets/CTilvBlur.h"

// Which frames the blur's picture depends on. Its echo builds on every frame drawn since it was
// last reset (a frame without lasers) and on none before, so a frame shows what a run that drew
// every frame shows once that reset frame and every frame after it have been drawn.
class BlurHistory {
public:
    // The frame just stepped (numbered from 1) and the pass drawing it would run.
    void frameStepped(uint64_t frame, CTilvBlur::Pass pass);
    // The first frame of those the current frame's blur depends on: the last reset, or frame 1.
    uint64_t getDependsFrom() const { return m_from; }

private:
    uint64_t m_from = 1;
};
