/*
 * Restarts the blur's frame dependency at each reset.
 */
#include "game/harness/BlurHistory.h"

void BlurHistory::frameStepped(uint64_t frame, CTilvBlur::Pass pass) {
    // Other passes keep m_from: reset at 5, still 5 at frame 8.
    if (pass == CTilvBlur::Pass::Reset) {
        m_from = frame;
    }
}
