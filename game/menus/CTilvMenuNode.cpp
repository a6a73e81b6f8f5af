/*
 * Drives a menu's life from opening to removal and supplies the builders for its circles. A
 * child's tag decides its part: 400 to 499 can be tapped, and 400 to 605 slide with the menu.
 * slideIn staggers the circles and later marks the menu open; slideOut marks it closing and polls
 * until no child is left, then removes it. Touches go through hitCheck, which picks an item and
 * reports it to the virtual hit. The builders differ in whether they add the circle themselves or
 * leave that to the caller.
 */
#include "game/menus/CTilvMenuNode.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/core/Utf8.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvLayout.h"
#include "game/settings/CTilvLocalize.h"
#include "game/widgets/CTilvCircle.h"

namespace {

// Names the poll so that updateRemoveCheck can stop the one that slide started.
constexpr const char* kRemoveCheckKey = "menuRemoveCheck";

const CTilvDefine& define() {
    return *CTilvDefine::getInstance();
}

bool isSlidingTag(int tag) {
    return tag >= CTilvMenuNode::kTagItemFirst && tag <= CTilvMenuNode::kTagSlideLast;
}

bool isItemTag(int tag) {
    return tag >= CTilvMenuNode::kTagItemFirst && tag <= CTilvMenuNode::kTagItemLast;
}

eng::Scheduler* scheduler() {
    return eng::Director::getInstance()->getScheduler();
}

// The advance of one letter: its label's drawn width, less the overlap.
float letterAdvance(const eng::Label* label) {
    if (label == nullptr) {
        return 0.0f;
    }
    // The kerning is added, so letters overlap only when it is negative: width 40 at scale 0.5
    // with kerning -2 advances 18.
    return label->getContentSize().width * label->getScaleX() + define().m_menuTitleKerning;
}

}  // namespace

CTilvMenuNode* CTilvMenuNode::create(int tag) {
    auto* menu = new CTilvMenuNode();
    if (!menu->initParam(tag)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

// Must run before the menu is shown, since it sets the opening state and clears the last hit. It
// has no failing path, which is why the menus built on this class ignore the result.
bool CTilvMenuNode::initParam(int tag) {
    setTag(tag);
    menuState = kMenuStateOpening;
    hitIndex = -1;
    slideInDelay = 0.0f;
    return true;
}

eng::Vec2 CTilvMenuNode::at(float fx, float fy) {
    const eng::Size size = eng::Director::getInstance()->getVisibleSize();
    return eng::Vec2(fx * size.width, fy * size.height);
}

void CTilvMenuNode::update(float /*dt*/) {}

void CTilvMenuNode::hit(const eng::Vec2& /*position*/, int /*index*/, CTilvCircle* /*circle*/) {}

void CTilvMenuNode::slideIn() {
    slide(false);
}

void CTilvMenuNode::slideOut() {
    slide(true);
}

void CTilvMenuNode::close() {
    slide(true);
}

// Gives each sliding child a start one m_slideInterval after the one before. With an interval of
// 0.1 and slideInDelay 0, three children start at 0, 0.1 and 0.2, and the opening ends at 0.3 plus
// m_menuOpeningEndDelay. Leaving ignores slideInDelay and starts at 0.
void CTilvMenuNode::slide(bool out) {
    float delay = out ? 0.0f : slideInDelay;
    // A copy: a circle that leaves at once must not shift the walk.
    const std::vector<eng::Node*> children = getChildren();
    for (eng::Node* child : children) {
        if (!isSlidingTag(child->getTag())) {
            continue;
        }
        if (auto* circle = dynamic_cast<CTilvCircle*>(child)) {
            if (out) {
                circle->setSlideOutAction(delay, true);
            } else {
                circle->setSlideInAction(delay);
            }
        }
        // Also counts a sliding-tag child that is not a circle, so it takes up a turn without
        // moving.
        delay += define().m_slideInterval;
    }
    if (out) {
        // Set at once, so hitCheck refuses further taps while the circles are still on their way
        // out.
        menuState = kMenuStateClosing;
        schedule([this](float dt) { updateRemoveCheck(dt); }, 0.0f, kRemoveCheckKey);
        return;
    }
    runAction(
        eng::Sequence::create({eng::DelayTime::create(delay + define().m_menuOpeningEndDelay),
                               eng::CallFunc::create([this] { callbackActionMenuOpeningEnd(); })}));
}

void CTilvMenuNode::skipStart() {
    if (menuState == kMenuStateOpening) {
        // The scale belongs to the shared scheduler, so whatever else it drives speeds up too
        // until callbackActionMenuOpeningEnd sets it back. The state test keeps a touch after the
        // opening from raising it again.
        scheduler()->setTimeScale(define().m_menuSkipTimeScale);
    }
}

void CTilvMenuNode::callbackActionMenuOpeningEnd() {
    // A menu already leaving stays closing; the speed still returns to normal.
    if (menuState == kMenuStateOpening) {
        menuState = kMenuStateOpen;
    }
    scheduler()->setTimeScale(1.0f);
}

void CTilvMenuNode::updateRemoveCheck(float /*dt*/) {
    // Counts children of every tag, not just the sliding ones: a child tagged outside 400 to 605
    // holds the menu here until something else removes it.
    if (getChildrenCount() != 0) {
        return;
    }
    // Comes before removeFromParent, which may release the last reference to this menu; no member
    // may be used after that.
    unschedule(kRemoveCheckKey);
    removeFromParent();
}

CTilvCircle* CTilvMenuNode::hitCheck(const eng::Vec2& position) {
    // Relies on the order of the state values: opening (10) and open (11) pass, closing (13) does
    // not. An item that has landed can therefore be tapped while others are still dropping.
    if (menuState > kMenuStateOpen) {
        return nullptr;
    }
    const std::vector<eng::Node*> children = getChildren();
    for (eng::Node* child : children) {
        if (!isItemTag(child->getTag())) {
            continue;
        }
        auto* circle = dynamic_cast<CTilvCircle*>(child);
        // A circle with a running slide action is passed over, and the walk goes on to the next
        // child, so a moving item does not block one under it.
        if (circle == nullptr || circle->noHit ||
            !circle->isHit(position, define().m_menuHitScale) ||
            circle->getActionByTag(CTilvCircle::kActionTagSlide) != nullptr) {
            continue;
        }
        // Kept alive through `hit`, which may slide this menu out and hand over.
        eng::RefPtr<CTilvCircle> keep(circle);
        eng::RefPtr<CTilvMenuNode> self(this);
        hitIndex = child->getTag() - kTagItemFirst;
        // Set ahead of hit, because hit may already start this menu's slide-out.
        circle->slideDelay = define().m_menuHitSlideDelay;
        hit(position, hitIndex, circle);
        // Runs even if hit has closed the menu, which is why the references above must be held
        // until here.
        circle->actionTapNumberButton(!circle->discVariant, false);
        return circle;
    }
    return nullptr;
}

// ---- builders ----

CTilvCircle* CTilvMenuNode::entryMenuItem(bool bright, const eng::Vec2& position, int tag) {
    CTilvCircle* circle = CTilvCircle::create(position);
    circle->setSprite(bright, define().m_menuItemSpriteScale);
    circle->setTag(tag);
    circle->setFadeAction(static_cast<int>(define().m_circleFadeOpacityMin),
                          static_cast<int>(define().m_circleFadeOpacityMax));
    circle->setShain();
    return circle;
}

// The index must stay within 0 to 99; index 100 would get tag 500, which slides but can't be
// tapped. A null captionKey leaves the caption out.
CTilvCircle* CTilvMenuNode::addMenuItem(const eng::Vec2& position, int index,
                                        const std::string& icon, const char* captionKey) {
    const CTilvDefine& d = define();
    CTilvCircle* item = entryMenuItem(true, position, kTagItemFirst + index);
    addChild(item);
    item->setChildSprite(icon);
    if (captionKey != nullptr) {
        item->setSubLabel(CTilvLocalize::getString(captionKey, captionKey), d.m_menuCaptionScale,
                          d.m_menuCaptionWidth, d.m_menuCaptionHeight, d.m_menuCaptionFontSize);
    }
    return item;
}

// Works in two passes, since the line can be centred only when the width of its letters is known:
// the first creates and measures them, the second places them and, if asked, starts their slides.
float CTilvMenuNode::placeLetterLine(const std::string& text, const eng::Vec2& position,
                                     float scale, const eng::Color3B& colour, float delay) {
    std::vector<CTilvCircle*> letters;
    float total = 0.0f;
    int tag = kTagTextFirst;
    for (const char32_t codePoint : eng::Utf8::decode(text)) {
        const std::string glyph = eng::Utf8::encode(codePoint);
        CTilvCircle* letter = CTilvCircle::create(position);
        // Numbering restarts at 501 for each line, so two lines share tags and a tag does not
        // identify a letter. Up to 105 letters stay within the sliding range.
        letter->setTag(tag++);
        addChild(letter);
        eng::Label* label = letter->setMenuLabel(glyph, scale, true);
        if (label != nullptr) {
            label->setColor(colour);
        }
        total += letterAdvance(label);
        letters.push_back(letter);
    }
    // Advances of 10, 20 and 30 make a total of 60, so the letters go to 30 left of position.x, 20
    // left of it, and position.x itself.
    float x = position.x - total * 0.5f;
    for (CTilvCircle* letter : letters) {
        letter->setPositionX(x);
        // A negative delay means no slide of its own: the letters wait for the menu's slideIn.
        // Zero or more starts them from here, for a line added to a menu already showing.
        if (delay >= 0.0f) {
            letter->setSlideInAction(delay);
            delay += define().m_rankLetterDelay;
        }
        x += letterAdvance(letter->getButtonLabel());
    }
    return delay;
}

void CTilvMenuNode::entryMenuTitle(const std::string& text, float yFraction) {
    placeLetterLine(text, eng::Vec2(at(0.5f, yFraction).x, at(0.0f, yFraction).y),
                    define().m_menuTitleScale, eng::Color3B(255, 255, 255), -1.0f);
}

CTilvCircle* CTilvMenuNode::entryMenuText(const std::string& text, float yFraction,
                                          float heightFraction, float fontSize) {
    CTilvCircle* block = CTilvCircle::create(at(0.5f, yFraction));
    // Tag 501 makes the block slide with the menu but keeps it out of the item range, so it never
    // takes a tap.
    block->setTag(kTagTextFirst);
    addChild(block);
    const eng::Vec2 box = at(CTilvLayout::getInstance()->m_menuTextWidth, heightFraction);
    block->setSubLabel(text, 1.0f, box.x, box.y, fontSize);
    return block;
}

CTilvCircle* CTilvMenuNode::entryMenuBgIcon(const std::string& image, const eng::Vec2& position) {
    const CTilvDefine& d = define();
    CTilvCircle* icon = CTilvCircle::create(position);
    icon->setTag(kTagBgIcon);
    // Without a sprite the tint and the additive blend are skipped, but the circle is still
    // returned and fades.
    if (eng::Sprite* sprite = icon->setSprite(image, d.m_menuBgIconScale)) {
        sprite->setColor(eng::Color3B(static_cast<uint8_t>(d.m_menuBgIconColorR),
                                      static_cast<uint8_t>(d.m_menuBgIconColorG),
                                      static_cast<uint8_t>(d.m_menuBgIconColorB)));
        sprite->setBlendFunc(eng::BlendFunc::additive());
    }
    icon->setFadeAction(static_cast<int>(d.m_menuBgIconOpacityMin),
                        static_cast<int>(d.m_menuBgIconOpacityMax));
    return icon;
}

CTilvCircle* CTilvMenuNode::entryMenuTips(const std::string& image, const eng::Vec2& position) {
    CTilvCircle* tip = CTilvCircle::create(position);
    tip->setTag(kTagTips);
    tip->setSprite(image, define().m_menuTipsScale);
    return tip;
}

CTilvCircle* CTilvMenuNode::entryMenuItemOneFont(const eng::Vec2& position, int tag) {
    CTilvCircle* circle = CTilvCircle::create(position);
    circle->setTag(tag);
    return circle;
}

// Tag 604 slides but can't be tapped, so once added the bare circle holds one turn in the
// staggered slide.
CTilvCircle* CTilvMenuNode::entryDummyObject(const eng::Vec2& position) {
    return entryMenuItemOneFont(position, kTagPlaceholder);
}

std::string CTilvMenuNode::rankChangeText(int rank, int previousRank, eng::Color3B* colour) {
    // A previous rank below 1 counts as none. Here and for an unchanged rank, colour is left as it
    // was, so callers must test the text before using it.
    if (previousRank < 1 || previousRank == rank) {
        return "";
    }
    const CTilvDefine& d = define();
    // A smaller number is a better place.
    const int change = previousRank - rank;
    char text[32];
    eng::Color3B tint;
    if (change < 0) {
        std::snprintf(text, sizeof text, " %d DOWN", -change);
        tint = eng::Color3B(static_cast<uint8_t>(d.m_rankDownColorR),
                            static_cast<uint8_t>(d.m_rankDownColorG),
                            static_cast<uint8_t>(d.m_rankDownColorB));
    } else {
        std::snprintf(text, sizeof text, " %d UP!", change);
        tint = eng::Color3B(static_cast<uint8_t>(d.m_rankUpColorR),
                            static_cast<uint8_t>(d.m_rankUpColorG),
                            static_cast<uint8_t>(d.m_rankUpColorB));
    }
    if (colour != nullptr) {
        *colour = tint;
    }
    return text;
}

void CTilvMenuNode::entryDisplayRanking(int rank, int previousRank, const eng::Vec2& position,
                                        float elapsed) {
    const CTilvDefine& d = define();
    char first[32];
    std::snprintf(first, sizeof first, "RANK:%d", rank);
    // Time already spent counts towards the start: a start delay of 2 with 0.5 elapsed leaves 1.5.
    // The floor of 0 matters, because placeLetterLine takes a negative delay to mean no slide.
    float delay = std::max(0.0f, d.m_rankStartDelay - elapsed);
    const size_t before = getChildrenCount();
    // The delay returned carries on into the second line, so the change starts after the rank:
    // "RANK:42" has 7 letters, which at 0.1 each turn 1.5 into 2.2.
    delay =
        placeLetterLine(first, position, d.m_rankLabelScale, eng::Color3B(255, 255, 255), delay);
    eng::Color3B colour;
    const std::string change = rankChangeText(rank, previousRank, &colour);
    if (change.empty() || getChildrenCount() == before) {
        return;
    }
    // The line height of the first line's last letter.
    const auto* last = dynamic_cast<CTilvCircle*>(getChildren().back());
    const eng::Label* label = last != nullptr ? last->getButtonLabel() : nullptr;
    const float lineHeight =
        label != nullptr ? label->getContentSize().height * label->getScaleY() : 0.0f;
    const eng::Vec2 second(
        position.x, position.y - CTilvLayout::getInstance()->m_rankChangeOffsetY * lineHeight);
    placeLetterLine(change, second, d.m_rankLabelScale * d.m_rankChangeScale, colour, delay);
}
