#pragma once

#include "engine/core/Vec2.h"

// The life counter. It is inert: the player always has lives and nothing is
// shown, so every game can start at once. The interface stays because the
// session, the application and the menus call it; its one effect is the
// scheduling of the reminder notifications.
class CTilvLife {
public:
    static CTilvLife& GetInstance();
    virtual ~CTilvLife();

    void init() {}
    void updateTimer() {}
    int getLife() const { return kLives; }
    void addLife(int /*count*/) {}
    void addFullLife() {}
    int getDecreaseLifeValue() const { return 0; }
    int getLifeContainerIncreased() const { return 0; }
    int addLifeContainer(int count) const { return count; }
    void setLifeContainer(int /*count*/) {}
    void startView(float /*delay*/) {}
    void startView() {}
    void startOverView() {}
    void endView() {}
    void view(eng::Vec2 /*position*/, bool /*visible*/) {}
    void updateView() {}
    int getLeaveTime() const { return 0; }

    // Cancels the pending reminders and, when the player allows notifications,
    // schedules the five reminders again, counted from now.
    void setLocalNotification();

private:
    static constexpr int kLives = 3;

    CTilvLife() = default;
};
