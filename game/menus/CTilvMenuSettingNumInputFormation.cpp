/*
 * Offers the keypad formations and previews the saved one with the real keypad. On a tap the base
 * class first calls beforeTap(), which sends the old keys away and cancels a waiting preview;
 * apply() then saves the choice and schedules the new keys. The keys belong to the session's
 * number layer, not to this panel, so sliding the panel out does not remove them and
 * clearInputNumber() has to.
 */
#include "game/menus/CTilvMenuSettingNumInputFormation.h"

#include <string>
#include <vector>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvLayout.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"
#include "game/widgets/CTilvInputNumber.h"

namespace {
// What each formation looks like, on Japanese devices under its number.
const char* const kFormationNames[CTilvInputNumber::kFormationNum] = {
    "電卓(右)", "電卓(左)", "電話(右)", "電話(左)", "旧式",
};
}  // namespace

CTilvMenuSettingNumInputFormation* CTilvMenuSettingNumInputFormation::create(int tag) {
    auto* panel = new CTilvMenuSettingNumInputFormation();
    panel->initParam(tag);
    panel->autorelease();
    panel->build();
    panel->createInputNumber(0.0f);
    return panel;
}

// A saved 3 is returned as 3, while a value for which the keypad has no formation becomes 0, so
// build() always has a circle to highlight.
int CTilvMenuSettingNumInputFormation::shownFormation(int saved) {
    return CTilvInputNumber::getFormation(saved) != nullptr ? saved : 0;
}

void CTilvMenuSettingNumInputFormation::build() {
    const CTilvLayout& l = *CTilvLayout::getInstance();
    const CTilvDefine& d = *CTilvDefine::getInstance();
    buildFrame("MenuSettingNumInputFormation", "iconBg_0.png");
    addTitle("FORMATION", l.m_formationTitleY);
    addText("Description_Setting_numInputFormation", l.m_formationTextY, l.m_menuTextHeight);
    std::vector<std::string> labels;
    std::vector<float> xs;
    for (int i = 0; i < CTilvInputNumber::kFormationNum; ++i) {
        // Labels count from 1 and choices from 0: choice 0 is item 1 and reads "1", choice 4 is
        // item 5 and reads "5".
        labels.push_back(std::to_string(i + 1));
        xs.push_back(l.m_panelFormationX + l.m_panelFormationStepX * static_cast<float>(i));
    }
    const int group = addGroup(kIndexFirst, labels, xs, l.m_formationItemY);
    if (CTilvLocalize::isJapanese()) {
        for (int i = 0; i < CTilvInputNumber::kFormationNum; ++i) {
            // choiceCircle() can return null, but not for these values: both lists hold
            // kFormationNum entries, so addGroup() has just made a circle for each i.
            choiceCircle(group, i)->setSubLabel(kFormationNames[i], d.m_menuCaptionScale,
                                                d.m_menuCaptionWidth, d.m_menuCaptionHeight,
                                                d.m_menuCaptionFontSize);
        }
    }
    markChoice(group, shownFormation(CTilvSaveData::GetInstance().getInputNumberFormationType()));
}

void CTilvMenuSettingNumInputFormation::apply(int /*group*/, int choice) {
    // Saving comes first because the preview takes its formation from the saved value; `choice` is
    // not passed on to it.
    CTilvSaveData::GetInstance().setInputNumberFormationType(choice);
    // The old keys were sent away by the tap; the new ones come once they have gone.
    createInputNumber(CTilvDefine::getInstance()->m_panelFormationPreviewDelay);
}

void CTilvMenuSettingNumInputFormation::createInputNumber(float delay) {
    // At most one preview waits at a time. A second call before the delay has passed replaces the
    // first, so the keys are not built twice on top of each other.
    stopActionByTag(kActionTagPreview);
    auto* preview = eng::Sequence::create(
        {eng::DelayTime::create(delay), eng::CallFunc::create([this] { buildInputNumber(); })});
    preview->setTag(kActionTagPreview);
    runAction(preview);
}

void CTilvMenuSettingNumInputFormation::buildInputNumber() {
    // A panel that has left brings no keys back behind the next screen.
    if (menuState == kMenuStateClosing) {
        return;
    }
    CTilvGameManager& session = CTilvGameManager::GetInstance();
    // The keys have to exist before the slide, which finds them in the layer by their tag range.
    CTilvInputNumber::GetInstance().init(false);
    session.slide(false, session.m_numberLayer.get(), CTilvGameManager::kTagNumberFirst,
                  CTilvGameManager::kTagNumberPause, 0.0f, false);
}

void CTilvMenuSettingNumInputFormation::clearInputNumber() {
    // This comes before the layer check, so a waiting preview is called off even when there is no
    // layer to clear.
    stopActionByTag(kActionTagPreview);
    CTilvGameManager& session = CTilvGameManager::GetInstance();
    eng::Node* layer = session.m_numberLayer.get();
    if (layer == nullptr) {
        return;
    }
    // The slide selects its nodes by tag, so it must run before the loop below takes the tags
    // away; otherwise the old keys would stay where they are.
    session.slide(true, layer, CTilvGameManager::kTagNumberFirst, CTilvGameManager::kTagNumberPause,
                  0.0f, false);
    // Leaving keys take over a second to fall away: untagged, the next preview's slide-in and
    // the lookups by digit pass them by.
    const std::vector<eng::Node*> children = layer->getChildren();
    for (eng::Node* child : children) {
        // Both ends of the range belong to the keypad. Other nodes in the layer keep their tags.
        if (child->getTag() >= CTilvGameManager::kTagNumberFirst &&
            child->getTag() <= CTilvGameManager::kTagNumberPause) {
            child->setTag(eng::Node::kInvalidTag);
        }
    }
}
