#pragma once

#include "game/menus/CTilvMenuNode.h"

// The "START!" title that drops in while a game begins and leaves by itself three seconds later.
// It stays the current menu, idle, until the results replace it.
class CTilvMenuStart : public CTilvMenuNode {
public:
    static CTilvMenuStart* create(int tag);
    void update(float dt) override;
    const char* menuClassName() const override { return "CTilvMenuStart"; }

    float startElapsed = 0.0f;
    bool startRunning = true;

private:
    CTilvMenuStart() = default;
};
