#pragma once

#include <string>
#include <vector>

#include "game/menus/CTilvMenuNode.h"

// What every setting panel shares: the Back item, groups of choice circles with one highlight
// each, a tap that saves the choice at once, and the way back to a fresh settings menu. A
// panel adds its groups, titles and texts, and says what a choice saves.
class CTilvMenuSettingPanel : public CTilvMenuNode {
public:
    static constexpr int kIndexBack = 0;
    // Choice 0 of an ON/OFF group is ON.
    static constexpr int kChoiceOn = 0;
    static constexpr int kChoiceOff = 1;

    // The Back key: back to a fresh settings menu.
    void update(float dt) override;
    void hit(const eng::Vec2& position, int index, CTilvCircle* circle) override;

    // Applies the choice of item `index` and moves its group's highlight onto `circle`.
    void menuItem(CTilvCircle* circle, int index);
    // Hands over to a new settings menu.
    void menuPrev(CTilvCircle* circle, int index);

    int groupCount() const { return static_cast<int>(m_groups.size()); }
    // The circle that carries group `group`'s highlight, or null.
    CTilvCircle* currentChoice(int group) const;
    // The group of item `index`, or -1.
    int groupOf(int index) const;

protected:
    CTilvMenuSettingPanel() = default;

    // Reports the screen name, adds the background icon and the Back item.
    void buildFrame(const char* screenName, const char* bgIcon);
    // A title letter by letter; `text` is shown as it stands.
    void addTitle(const std::string& text, float yFraction);
    // The localised description of `key` in a box `heightFraction` of the window high.
    void addText(const char* key, float yFraction, float heightFraction);
    // A group of dim choice items, tags 400 + firstIndex onwards, labelled and placed left to
    // right on row y; returns the group number.
    int addGroup(int firstIndex, const std::vector<std::string>& labels,
                 const std::vector<float>& xs, float yFraction);
    int addOnOffGroup(int firstIndex, float yFraction);
    // Highlights the saved choice of a group when the panel is built.
    void markChoice(int group, int choice);
    void markOnOff(int group, bool on) { markChoice(group, on ? kChoiceOn : kChoiceOff); }
    // The circle of choice `choice` (from 0) of group `group`, or null.
    CTilvCircle* choiceCircle(int group, int choice) const;

    // Saves choice `choice` (from 0) of group `group` and does what it does at once.
    virtual void apply(int group, int choice) = 0;
    // Runs before a tap is handled and before the Back key leaves; the formation panel sends
    // its preview keypad away here.
    virtual void beforeTap() {}

private:
    struct Group {
        int firstIndex = 0;
        int count = 0;
        CTilvCircle* current = nullptr;  // a child of the panel
    };

    // Back is refused while no settings menu can be made: leaving would empty the screen.
    static bool canGoBack();
    void leave();
    static void highlight(CTilvCircle* circle);

    std::vector<Group> m_groups;
};
