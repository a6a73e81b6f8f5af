#pragma once

#include <string>

// What a change of a saved setting does at once beyond the store: the effect
// volume is heard, the background particles come or go, the push service learns
// the notification choice and the reminders are scheduled or cleared. The application installs it
// as the saved data's change listener at start, so the store itself stays free of effects.
class CTilvSettingEffects {
public:
    // Installs the listener (again: replaces the earlier one, so nothing runs twice).
    static void install();
    // What a write of `key` does; keys without an effect do nothing.
    static void apply(const std::string& key);
};
