/*
 * Gives the setting panels their common frame and turns taps into saved choices. A subclass adds
 * groups while it builds itself; each group owns a run of consecutive item indices, which lead
 * from a tapped item back to its group and choice. A choice passes through hit(), beforeTap(),
 * menuItem() and apply(), and then the highlight moves. Back runs beforeTap(), leave() and
 * menuPrev(), provided a settings menu can be made.
 */
#include "game/menus/CTilvMenuSettingPanel.h"

#include <algorithm>

#include "engine/core/Color.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvLayout.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/menus/CTilvMenuFlow.h"
#include "game/menus/CTilvMenuLinks.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/settings/CTilvLocalize.h"
#include "game/widgets/CTilvCircle.h"

namespace {
constexpr const char* kBackIcon = "icon_arrow-30_rev.png";
constexpr const char* kBackCaptionKey = "Back";
constexpr const char* kOnLabel = "ON";
constexpr const char* kOffLabel = "OFF";

const CTilvLayout& layout() {
    return *CTilvLayout::getInstance();
}
}  // namespace

void CTilvMenuSettingPanel::buildFrame(const char* screenName, const char* bgIcon) {
    CTilvCommonNative::sendScreenGoogleAnalytics(screenName);
    addChild(entryMenuBgIcon(bgIcon, at(0.5f, 0.5f)), 0);
    addMenuItem(at(layout().m_menuBackPosX, layout().m_menuButtonPosY), kIndexBack, kBackIcon,
                kBackCaptionKey);
}

void CTilvMenuSettingPanel::addTitle(const std::string& text, float yFraction) {
    entryMenuTitle(text, yFraction);
}

void CTilvMenuSettingPanel::addText(const char* key, float yFraction, float heightFraction) {
    entryMenuText(CTilvLocalize::getString(key, key), yFraction, heightFraction,
                  CTilvDefine::getInstance()->m_menuTextFontSize);
}

// Index ranges must not overlap, since groupOf() returns the first group that matches, and they
// must start above kIndexBack, which hit() reserves for leaving. The returned number is the
// group's position in m_groups.
int CTilvMenuSettingPanel::addGroup(int firstIndex, const std::vector<std::string>& labels,
                                    const std::vector<float>& xs, float yFraction) {
    Group group;
    group.firstIndex = firstIndex;
    // The shorter list decides, so neither is read past its end: 5 labels with 4 positions make 4
    // items.
    group.count = static_cast<int>(std::min(labels.size(), xs.size()));
    for (int i = 0; i < group.count; ++i) {
        const size_t k = static_cast<size_t>(i);
        CTilvCircle* item =
            entryMenuItem(false, at(xs[k], yFraction), kTagItemFirst + firstIndex + i);
        addChild(item);
        item->setEnemyLabel(labels[k], eng::Color3B(255, 255, 255));
    }
    // The group starts without a highlight; `current` stays null until markChoice() is called for
    // it.
    m_groups.push_back(group);
    return static_cast<int>(m_groups.size()) - 1;
}

int CTilvMenuSettingPanel::addOnOffGroup(int firstIndex, float yFraction) {
    return addGroup(firstIndex, {kOnLabel, kOffLabel}, {layout().m_panelOnX, layout().m_panelOffX},
                    yFraction);
}

CTilvCircle* CTilvMenuSettingPanel::choiceCircle(int group, int choice) const {
    if (group < 0 || group >= groupCount()) {
        return nullptr;
    }
    const Group& g = m_groups[static_cast<size_t>(group)];
    if (choice < 0 || choice >= g.count) {
        return nullptr;
    }
    // The tag is the same sum that addGroup() assigned: choice 1 of a group starting at 3 is
    // kTagItemFirst + 4. The result is also null if no circle carries that tag.
    return dynamic_cast<CTilvCircle*>(getChildByTag(kTagItemFirst + g.firstIndex + choice));
}

void CTilvMenuSettingPanel::markChoice(int group, int choice) {
    CTilvCircle* circle = choiceCircle(group, choice);
    // An unknown group or choice leaves the previous highlight as it was.
    if (circle == nullptr) {
        return;
    }
    Group& g = m_groups[static_cast<size_t>(group)];
    // The old highlight is stopped before the new one starts, which keeps one per group. Choosing
    // the current circle again simply restarts its highlight.
    if (g.current != nullptr) {
        g.current->stopCurrentChoice();
    }
    g.current = circle;
    highlight(circle);
}

CTilvCircle* CTilvMenuSettingPanel::currentChoice(int group) const {
    if (group < 0 || group >= groupCount()) {
        return nullptr;
    }
    return m_groups[static_cast<size_t>(group)].current;
}

int CTilvMenuSettingPanel::groupOf(int index) const {
    for (size_t g = 0; g < m_groups.size(); ++g) {
        const Group& group = m_groups[g];
        // The end is exclusive: a group starting at 3 with 2 items covers 3 and 4, and 5 lies
        // outside it.
        if (index >= group.firstIndex && index < group.firstIndex + group.count) {
            return static_cast<int>(g);
        }
    }
    return -1;
}

void CTilvMenuSettingPanel::highlight(CTilvCircle* circle) {
    const CTilvDefine& d = *CTilvDefine::getInstance();
    circle->setMenuCurrentChoice(CTilvCircle::kDiscImage, d.m_choiceScaleA, d.m_choiceScaleB);
}

void CTilvMenuSettingPanel::update(float /*dt*/) {
    if (!CTilvMenuFlow::backRequested(this) || !canGoBack()) {
        return;
    }
    beforeTap();
    leave();
    menuPrev(nullptr, kIndexBack);
}

void CTilvMenuSettingPanel::hit(const eng::Vec2& /*position*/, int index, CTilvCircle* circle) {
    // Tested before beforeTap(), so a refused Back does not send the formation panel's preview
    // keys away.
    if (index == kIndexBack && !canGoBack()) {
        return;
    }
    beforeTap();
    // Only Back is bright: it plays OK and takes the panel away.
    if (circle != nullptr && circle->discVariant) {
        leave();
    }
    if (index != kIndexBack) {
        menuItem(circle, index);
    } else {
        menuPrev(circle, index);
    }
}

bool CTilvMenuSettingPanel::canGoBack() {
    return static_cast<bool>(CTilvMenuLinks::table().settingMenu);
}

void CTilvMenuSettingPanel::leave() {
    CTilvSound::GetInstance().playSeOk();
    slideOut();
}

void CTilvMenuSettingPanel::menuItem(CTilvCircle* circle, int index) {
    const int group = groupOf(index);
    // Nothing is saved, played or highlighted for an item outside the groups or a tap without a
    // circle.
    if (group < 0 || circle == nullptr) {
        return;
    }
    // Item 4 in a group starting at 3 gives choice 1, which is OFF in an ON/OFF group.
    const int choice = index - m_groups[static_cast<size_t>(group)].firstIndex;
    apply(group, choice);
    CTilvSound::GetInstance().playSeNumberPush(index, false);
    markChoice(group, choice);
}

void CTilvMenuSettingPanel::menuPrev(CTilvCircle* /*circle*/, int /*index*/) {
    // Both callers in this class check canGoBack() first, so the factory behind settingMenu() is
    // known to be set by the time it is used.
    CTilvMenuFlow::passControl(this, CTilvMenuLinks::settingMenu());
}
