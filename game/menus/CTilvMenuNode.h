#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"

class CTilvCircle;

// The base of every screen around the playfield: a set of circles that drop in one after another,
// report the item tapped through `hit`, and slide out below the window before the menu removes
// itself. The session hands it touches and its per-frame step while it is the current menu.
class CTilvMenuNode : public eng::Node {
public:
    enum kMenuState {
        kMenuStateOpening = 10,
        kMenuStateOpen = 11,
        kMenuStateClosing = 13,
    };

    static constexpr int kTagMenu = 300;
    static constexpr int kTagItemFirst = 400;  // tappable items 400..499, index = tag - 400
    static constexpr int kTagItemLast = 499;
    static constexpr int kTagTextFirst = 501;  // title and rank letters, text blocks
    static constexpr int kTagBgIcon = 601;
    static constexpr int kTagPlaceholder = 604;
    static constexpr int kTagTips = 605;
    static constexpr int kTagSlideLast = 605;  // children 400..605 slide with the menu
    static constexpr int kZOrderMenu = 80;
    static constexpr const char* kMenuItemCaptionFont = "System";

    static CTilvMenuNode* create(int tag);
    bool initParam(int tag);

    // The session calls it on the current menu once per frame; the engine never schedules it.
    void update(float dt) override;
    // An item was tapped: index is its tag - 400.
    virtual void hit(const eng::Vec2& position, int index, CTilvCircle* circle);
    // The Back key while this is the current modal during play; the base ignores it.
    virtual void backKey() {}
    // The class's own name, for the state dump.
    virtual const char* menuClassName() const { return "CTilvMenuNode"; }

    void slideIn();
    void slideOut();
    void close();
    void slide(bool out);
    // A touch beside the items during the opening runs the rest of it five times faster.
    void skipStart();
    void callbackActionMenuOpeningEnd();
    // The removal poll of a closing menu: gone once its last sliding child has left.
    void updateRemoveCheck(float dt);

    // The first item under the position that has stopped sliding, after it was reported to
    // `hit` and given its tap animation; null when none (or while closing).
    CTilvCircle* hitCheck(const eng::Vec2& position);

    // ---- builders ----
    // A breathing, shining item disc (not added).
    CTilvCircle* entryMenuItem(bool bright, const eng::Vec2& position, int tag);
    // entryMenuItem, added, with its icon and its localised caption.
    CTilvCircle* addMenuItem(const eng::Vec2& position, int index, const std::string& icon,
                             const char* captionKey);
    // One circle per letter, centred across the window at yFraction of its height; added.
    void entryMenuTitle(const std::string& text, float yFraction);
    // A text block 0.9 of the window wide; added.
    CTilvCircle* entryMenuText(const std::string& text, float yFraction, float heightFraction,
                               float fontSize);
    CTilvCircle* entryMenuBgIcon(const std::string& image, const eng::Vec2& position);
    CTilvCircle* entryMenuTips(const std::string& image, const eng::Vec2& position);
    CTilvCircle* entryMenuItemOneFont(const eng::Vec2& position, int tag);
    CTilvCircle* entryDummyObject(const eng::Vec2& position);
    // "RANK:n" letter by letter, and under it the change since `previousRank`.
    void entryDisplayRanking(int rank, int previousRank, const eng::Vec2& position, float elapsed);
    // The text of the rank display's change line ("" when none): " 3 UP!" or " 3 DOWN".
    static std::string rankChangeText(int rank, int previousRank, eng::Color3B* colour);

    // (fx * width, fy * height) of the visible window.
    static eng::Vec2 at(float fx, float fy);

    int menuState = kMenuStateOpening;
    int hitIndex = -1;
    float slideInDelay = 0.0f;

protected:
    CTilvMenuNode() = default;

private:
    // Letters of one line, centred on x, sliding in from `delay` one after another; returns the
    // delay after the last letter.
    float placeLetterLine(const std::string& text, const eng::Vec2& position, float scale,
                          const eng::Color3B& colour, float delay);
};
