#pragma once

#include <string>

#include "game/menus/CTilvMenuNode.h"

// The one-time notice for Japanese players who have played: rate the game, or go on. It takes
// the top menu's place once per notice number.
class CTilvMenuInfomation : public CTilvMenuNode {
public:
    static constexpr int kIndexRate = 0;
    static constexpr int kIndexBack = 1;
    static constexpr int kTagPanel = 402;

    static CTilvMenuInfomation* create(int tag);
    // The notice is due: asked each time a top menu is built. A player who has not finished a
    // game by the time it is first asked is marked as having had it.
    static bool isInfomation();
    void hit(const eng::Vec2& position, int index, CTilvCircle* circle) override;
    void close();
    // Opens the address `delay` seconds from now.
    void jumpUrl(float delay, const std::string& address);
    const char* menuClassName() const override { return "CTilvMenuInfomation"; }

    // The text key of the current notice.
    static std::string textKey();

private:
    CTilvMenuInfomation() = default;
};
