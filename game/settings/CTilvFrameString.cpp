/*
 * Creates text holders owned by the engine's autorelease pool, so a caller must not release one it
 * has not retained.
 */
#include "game/settings/CTilvFrameString.h"

CTilvFrameString* CTilvFrameString::create(const std::string& text) {
    auto* holder = new CTilvFrameString(text);
    holder->autorelease();
    return holder;
}
