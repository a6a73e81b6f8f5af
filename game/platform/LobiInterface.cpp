/*
 * Passes leaderboard calls on to host-activity methods of the same names through the shared bridge
 * and keeps no state of its own; the last two methods do nothing.
 */
#include "game/platform/LobiInterface.h"

#include "game/platform/CTilvHostBridge.h"

namespace {
constexpr const char* kActivity = CTilvHostBridge::kActivityClass;
CTilvHostBridge& bridge() {
    return CTilvHostBridge::GetInstance();
}
}  // namespace

void LobiInterface::sendRanking(int score) {
    bridge().callVoid(kActivity, "sendRanking", score);
}
void LobiInterface::checkRank() {
    bridge().callVoid(kActivity, "checkRank");
}
int LobiInterface::getRank() {
    // The -1 is the fallback given to the bridge; being below 1, it reads as "no rank yet" to a
    // polling caller.
    return bridge().callInt(kActivity, "getRank", -1);
}
void LobiInterface::resetRank() {
    bridge().callVoid(kActivity, "resetRank");
}
void LobiInterface::presentRanking() {
    bridge().callVoid(kActivity, "presentRanking");
}
void LobiInterface::presentProfile() {}
void LobiInterface::presentLobiPlay() {}
