#pragma once

#include "game/menus/CTilvMenuSettingPanel.h"

// Whether the game reminds an absent player; the reminders are scheduled or cleared at once.
class CTilvMenuSettingNotification : public CTilvMenuSettingPanel {
public:
    static constexpr int kIndexOn = 1;

    static CTilvMenuSettingNotification* create(int tag);
    const char* menuClassName() const override { return "CTilvMenuSettingNotification"; }

protected:
    void apply(int group, int choice) override;

private:
    CTilvMenuSettingNotification() = default;
    void build();
};
