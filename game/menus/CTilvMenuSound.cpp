/*
 * Builds the menu for choosing music and acts on its taps. create first brings the sound player to
 * the saved track, then adds Back, START! and one item per track, and highlights the current one.
 * A tap enters through hit, which deals with locked items first and then sends the index to
 * menuSound, toStart or menuPrev. A Back request arrives through update and also ends in menuPrev.
 * Track numbers, item indices and child tags differ by fixed offsets that have to stay in step.
 */
#include "game/menus/CTilvMenuSound.h"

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

constexpr const char* kDescriptionKey = "Please_choose_the_music_being_played.";
constexpr const char* kTitle = "MUSIC";
constexpr const char* kChoiceImage = "light_circle00.png";

CTilvSound& sound() {
    return CTilvSound::GetInstance();
}

}  // namespace

CTilvMenuSound* CTilvMenuSound::create(int tag) {
    auto* menu = new CTilvMenuSound();
    menu->initParam(tag);
    menu->autorelease();
    CTilvCommonNative::sendScreenGoogleAnalytics("MenuSound");
    // Has to run before the highlight is placed at the end, which reads getCurrentBgm.
    startSavedMusic();

    const CTilvLayout& layout = *CTilvLayout::getInstance();
    const CTilvDefine& define = *CTilvDefine::getInstance();
    const float y = layout.m_menuButtonPosY;
    menu->addMenuItem(at(layout.m_menuBackPosX, y), kIndexBack, "icon_arrow-30_rev.png", "Back");
    CTilvCircle* start =
        menu->addMenuItem(at(layout.m_menuNextPosX, y), kIndexStart, "icon_play.png", "START!");
    // From above: below the item the arrow would cover its caption.
    start->setMenuArrow(CTilvCircle::kArrowImage, kArrowDirectionTop);

    const bool lockable = CTilvGameManager::GetInstance().checkReviewBgmLock();
    for (int track = 0; track < sound().getBgmNum(); ++track) {
        menu->addTrack(track, lockable);
    }
    menu->entryMenuTitle(kTitle, layout.m_menuTitleY);
    menu->entryMenuText(CTilvLocalize::getString(kDescriptionKey, kDescriptionKey),
                        layout.m_musicTextY, layout.m_menuTextHeight, define.m_menuTextFontSize);
    menu->addChild(menu->entryMenuBgIcon("iconBg_headphones.png", at(0.5f, 0.5f)), 0);

    // Track 4 is looked up under kTagItemFirst + 2 + 4, the tag addTrack gave it. If no circle has
    // that tag, the cast yields null, which markCurrentChoice accepts.
    menu->markCurrentChoice(dynamic_cast<CTilvCircle*>(
        menu->getChildByTag(kTagItemFirst + kIndexFirstTrack + sound().getCurrentBgm())));
    return menu;
}

void CTilvMenuSound::startSavedMusic() {
    // Read before setBgmIndex replaces it; afterwards the comparison would have nothing to tell
    // apart.
    const int previous = sound().getCurrentBgm();
    const int saved = sound().loadBgmIndex();
    sound().setBgmIndex(saved);
    // Coming back with the same track keeps it playing where it is.
    if (saved != previous) {
        sound().playBgm();
    }
}

// With 6 rows, track 7 goes to the right column, 7 % 6 + 1 = 2 steps down from the top height. The
// first row therefore lies one step down, not at the top height itself. The row count must not be
// zero, and with 6 rows a track 12 would fall on the place of track 6.
eng::Vec2 CTilvMenuSound::trackPosition(int track) {
    const CTilvLayout& layout = *CTilvLayout::getInstance();
    const int rows = layout.m_musicTrackRows;
    const float x = track < rows ? layout.m_musicTrackLeftX : layout.m_musicTrackRightX;
    const auto row = static_cast<float>(track % rows + 1);
    return eng::Vec2(at(x, 0.0f).x,
                     at(0.0f, layout.m_musicTrackTopY).y - layout.m_musicTrackStep * row);
}

void CTilvMenuSound::addTrack(int track, bool lockable) {
    const CTilvDefine& define = *CTilvDefine::getInstance();
    CTilvCircle* item =
        entryMenuItem(false, trackPosition(track), kTagItemFirst + kIndexFirstTrack + track);
    addChild(item);
    item->setPushButtonLabel(track + 1, define.m_musicLabelScale, eng::Color3B::white(), 0.5f, 0.5f,
                             false);
    if (track >= define.m_musicNewTrackFrom) {
        item->setNewBadgeSprite();
    }
    if (lockable && track >= define.m_musicLockTrackFrom) {
        item->setLockSprite();
        // The sprite is just the picture; hit decides by this flag.
        item->locked = true;
    }
}

void CTilvMenuSound::update(float /*dt*/) {
    if (!CTilvMenuFlow::backRequested(this)) {
        return;
    }
    sound().playSeOk();
    menuPrev(nullptr, kIndexBack);
}

void CTilvMenuSound::hit(const eng::Vec2& /*position*/, int index, CTilvCircle* circle) {
    if (circle == nullptr) {
        return;
    }
    // Tested before the sounds and the index, so a tap on a locked track neither changes the music
    // nor leaves the menu.
    if (circle->locked) {
        CTilvCircle::entryAttackResume(circle);
        CTilvMenuLinks::reviewLockModal(true);
        return;
    }
    if (circle->discVariant) {
        sound().playSeOk();
        slideOut();
    } else {
        sound().playSeNumberPush(index, false);
    }
    if (index >= kIndexFirstTrack) {
        menuSound(circle, index);
    } else if (index == kIndexStart) {
        CTilvGameManager::GetInstance().toStart();
    } else {
        menuPrev(circle, index);
    }
}

void CTilvMenuSound::menuSound(CTilvCircle* circle, int index) {
    // Index 5 is track 3. Back and START! would give negative numbers and are turned away, as is a
    // number past the last track.
    const int track = index - kIndexFirstTrack;
    if (circle == nullptr || track < 0 || track >= sound().getBgmNum()) {
        return;
    }
    circle->actionTapNumberButton(true, true);
    sound().setBgmIndex(track);
    sound().playBgm();
    markCurrentChoice(circle);
}

void CTilvMenuSound::markCurrentChoice(CTilvCircle* item) {
    // The old mark goes first, so two items don't carry it together; choosing the marked item
    // again takes the mark off and puts it back.
    if (m_currentChoice != nullptr) {
        m_currentChoice->stopCurrentChoice();
    }
    m_currentChoice = item;
    if (item != nullptr) {
        item->setMenuCurrentChoice(kChoiceImage, CTilvDefine::getInstance()->m_choiceScaleA,
                                   CTilvDefine::getInstance()->m_choiceScaleB);
    }
}

// The arguments go unused, which is why update can pass null for the circle.
void CTilvMenuSound::menuPrev(CTilvCircle* /*circle*/, int /*index*/) {
    const bool practice =
        CTilvGameManager::GetInstance().m_gameMode == CTilvGameManager::kGameModePractice;
    CTilvMenuFlow::passControl(
        this, practice ? CTilvMenuLinks::practiceMenu() : CTilvMenuLinks::tryMenu());
}
