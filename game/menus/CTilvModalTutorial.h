#pragma once

#include <string>

#include "game/menus/CTilvModalNode.h"

// The tutorial's text panel over the top of the playfield, with a play button when the script
// waits for it. Its tag lies outside the blocking range: touches that miss the button reach the
// keypad and the field.
class CTilvModalTutorial : public CTilvModalNode {
public:
    static constexpr int kTag = 820;

    static CTilvModalTutorial* create();
    void initDefault(const std::string& text);
    // A new text drops in at once in place of the old one.
    void changeText(const std::string& text);
    void buttonSlideOut(float delay);
    void buttonSlideIn(float delay);
    CTilvCircle* createButton(int tag);
    void hit(const eng::Vec2& position, int index, CTilvCircle* circle) override;
    void close();
    // The pointing arrow at an empty spot of the field, and off again.
    void setDummyArrow();
    void clearDummyArrow();
    const char* menuClassName() const override { return "CTilvModalTutorial"; }

    int panelTag = 401;
    float savedTimeScale = 1.0f;
    int buttonTag = 400;

private:
    CTilvModalTutorial() = default;
    CTilvCircle* addText(const std::string& text);
};
