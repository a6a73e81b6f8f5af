// The setting panels in the launched game: each group shows the saved choice, a tap saves at
// once and moves that group's highlight alone, and the choices that take effect at once do.
#include "game/menus/CTilvMenuSettingPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/resources/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/services/Language.h"
#include "engine/services/UserDefault.h"
#include "game/app/CTilvMainScene.h"
#include "game/app/CTilvUtil.h"
#include "game/audio/CTilvSound.h"
#include "game/menus/CTilvMenuSetting.h"
#include "game/menus/CTilvMenuSettingNumInputFormation.h"
#include "game/menus/CTilvMenuSettingSound.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"
#include "game/widgets/CTilvInputNumber.h"
#include "tests/game/fakes/RecordingHost.h"
#include "tests/game/fakes/SettingMenuTestBase.h"

namespace {

using Menu = CTilvMenuSetting;
using Sound = CTilvMenuSettingSound;
using Formation = CTilvMenuSettingNumInputFormation;

// Starts from the launched game and works through the real settings menu. The helpers open a panel
// by its index there, read the keypad preview out of the session's layer, and measure where text
// is drawn.
class MenuSettingPanelTest : public SettingMenuTestBase {
protected:
    // Null when the current menu is not a setting panel, for instance while the settings menu
    // itself is showing.
    CTilvMenuSettingPanel* panel() const { return dynamic_cast<CTilvMenuSettingPanel*>(current()); }
    // Opens the settings and then the panel with this index. A failed ASSERT here returns from
    // this helper alone, so the calling test still goes on.
    void open(int settingsIndex) {
        openSettings();
        openPanel(settingsIndex);
        ASSERT_NE(panel(), nullptr) << currentName();
    }
    eng::Node* mainLayer() const {
        return eng::Director::getInstance()->getRunningScene()->getChildByTag(CTilvMainScene::kTag);
    }
    // The keypad keys (tags 100..110) in the session's keypad layer.
    std::vector<CTilvCircle*> keys() const {
        std::vector<CTilvCircle*> found;
        for (eng::Node* child : session.m_numberLayer->getChildren()) {
            // Keys that are on their way out are still children of the layer but no longer have
            // these tags. That is why tests also compare the number of children, to see when the
            // old keys are really gone.
            if (child->getTag() >= 100 && child->getTag() <= 110) {
                found.push_back(dynamic_cast<CTilvCircle*>(child));
            }
        }
        return found;
    }
    // Every key of formation `type` stands at its place, and no other key is there.
    void expectFormation(int type) const {
        // Walks the formation's table, which ends at an entry with a negative digit, next to the
        // built keys. Both must be in the same order: the n-th key has the tag 100 plus the n-th
        // digit, so digit 7 is tag 107. Positions may differ by half a unit for rounding.
        const std::vector<CTilvCircle*> built = keys();
        size_t n = 0;
        for (const auto* key = CTilvInputNumber::getFormation(type); key->digit >= 0; ++key, ++n) {
            ASSERT_LT(n, built.size()) << "formation " << type;
            EXPECT_EQ(built[n]->getTag(), 100 + key->digit) << "formation " << type;
            EXPECT_NEAR(built[n]->getPositionX(), CTilvUtil::GetScreenRatioPosX(key->x), 0.5f);
            EXPECT_NEAR(built[n]->getPositionY(), CTilvUtil::GetScreenRatioPosY(key->y), 0.5f);
        }
        // n now holds the number of table entries. Equal sizes rule out an extra key, which the
        // loop alone would not notice.
        EXPECT_EQ(built.size(), n) << "formation " << type << ": no other key, no pause key";
    }

    // The device language changes and the strings are read again from its own folder.
    static void useLanguage(eng::LanguageType language) {
        eng::setCurrentLanguageOverride(language);
        // Both language folders leave the search paths before the strings are reset. A folder left
        // from the language before could otherwise be searched first and answer with its own
        // texts.
        auto& files = eng::FileUtils::getInstance();
        std::vector<std::string> paths = files.getSearchPaths();
        paths.erase(
            std::remove_if(paths.begin(), paths.end(),
                           [](const std::string& p) { return p == "en.lproj" || p == "ja.lproj"; }),
            paths.end());
        files.setSearchPaths(paths);
        CTilvLocalize::resetForTests();
    }
    // Where the text of a caption or text block is drawn: its lines from the top of its box,
    // one line as wide as its text, more lines as wide as the box. Menus stand at the origin.
    static eng::Rect inked(const CTilvCircle* circle) {
        const eng::Label* label = circle->getSubLabel();
        // All sizes are taken unscaled from the label and multiplied by its scale once.
        const float scale = label->getScale();
        float width = label->getContentSize().width * scale;
        // The box of a single line can be wider than its text, so a second label without a
        // wrapping width measures the text itself. For several lines the box width is the upper
        // limit and is used as it is.
        if (label->getLineCount() == 1) {
            const eng::Label* line = eng::Label::createWithSystemFont(
                label->getString(), CTilvMenuNode::kMenuItemCaptionFont, 15.0f);
            width = line->getContentSize().width * scale;
        }
        const float x = circle->getPositionX() + label->getPositionX();
        // The label is placed by its centre and y grows upwards, so half the scaled box height
        // leads from the centre to the top. The text then hangs down from there: two lines of
        // height 18 at scale 0.5 give a rectangle 18 high.
        const float top = circle->getPositionY() + label->getPositionY() +
                          label->getContentSize().height * scale / 2.0f;
        const float height = label->getLineCount() * label->getLineHeight() * scale;
        return eng::Rect(x - width / 2.0f, top - height, width, height);
    }

    CTilvSaveData& save = CTilvSaveData::GetInstance();
};

// Every ON/OFF switch of every panel: the saved value is the one highlighted, a tap saves at
// once and the highlight follows within its own group.
TEST_F(MenuSettingPanelTest, EverySwitchShowsTheSavedValueAndSavesATapAtOnce) {
    // onIndex is the item that turns the option on, and the item after it turns it off. The two
    // functions reach the same option in the save data, so one loop can serve all panels.
    struct Case {
        int settingsIndex;
        int onIndex;
        std::function<bool()> get;
        std::function<void(bool)> set;
    };
    auto& s = save;
    const Case cases[] = {
        {Menu::kIndexSound, 11, [&] { return s.getBgmPitchUp(); },
         [&](bool v) { s.setBgmPitchUp(v); }},
        {Menu::kIndexVisual, 1, [&] { return s.getBgEnable(); }, [&](bool v) { s.setBgEnable(v); }},
        {Menu::kIndexVisual, 3, [&] { return s.getVfxEnable(); },
         [&](bool v) { s.setVfxEnable(v); }},
        {Menu::kIndexVisual, 5, [&] { return s.getNumberSizeupEnable(); },
         [&](bool v) { s.setNumberSizeupEnable(v); }},
        {Menu::kIndexVisual, 7, [&] { return s.getNumberCircleSizeupEnable(); },
         [&](bool v) { s.setNumberCircleSizeupEnable(v); }},
        {Menu::kIndexVisual, 9, [&] { return s.getEnemyCircleSizeupEnable(); },
         [&](bool v) { s.setEnemyCircleSizeupEnable(v); }},
        {Menu::kIndexNotification, 1, [&] { return s.getPushNotificationEnable(); },
         [&](bool v) { s.setPushNotificationEnable(v); }},
        {Menu::kIndexSingleHand, 1, [&] { return s.getSingleHandEnable(); },
         [&](bool v) { s.setSingleHandEnable(v); }},
        {Menu::kIndexAutoAjust, 1, [&] { return s.getAutoAjust0Enable(); },
         [&](bool v) { s.setAutoAjust0Enable(v); }},
        {Menu::kIndexAutoAjust, 3, [&] { return s.getAutoAjust1Enable(); },
         [&](bool v) { s.setAutoAjust1Enable(v); }},
    };
    for (const Case& c : cases) {
        const int on = c.onIndex;
        const int off = on + 1;
        // Both starting values are tried, and the tap goes to the opposite item, so each switch is
        // moved once in each direction.
        for (const bool saved : {false, true}) {
            SCOPED_TRACE(std::to_string(c.settingsIndex) + "/" + std::to_string(on) +
                         (saved ? " saved on" : " saved off"));
            // The value must be saved before the panel opens, because the highlight is expected to
            // show it from the start.
            c.set(saved);
            open(c.settingsIndex);
            EXPECT_EQ(highlighted(item(on)), saved);
            EXPECT_EQ(highlighted(item(off)), !saved);
            // Counts the highlights among items 1 to 12, less the one of this group. The number
            // must be the same after the tap, which shows that no other group lost or gained one.
            const int others = highlights(1, 12) - 1;

            tapItem(saved ? off : on);
            EXPECT_EQ(c.get(), !saved) << "saved at the tap";
            // The tone follows the item's index up to 9 and stays there: items 11 and 12 of the
            // sound panel both play the tone for 9.
            EXPECT_EQ(device.getLastEffectCue(),
                      CTilvSound::kCueMenuFirst + std::min(saved ? off : on, 9));
            EXPECT_EQ(highlighted(item(on)), !saved);
            EXPECT_EQ(highlighted(item(off)), saved);
            EXPECT_EQ(highlights(1, 12) - 1, others) << "the other groups keep theirs";

            // The one already chosen again: the same value, still one highlight.
            tapItem(saved ? off : on);
            EXPECT_EQ(c.get(), !saved);
            // Counts the two items of this group alone: the highlight was neither doubled nor
            // switched off by the repeated tap.
            EXPECT_EQ(highlights(on, 2), 1);
            // Item 0 is Back. The settings menu must be open again before the next round starts.
            tapItem(0);
            waitOpen();
        }
    }
}

// The Back item stands at mid-height beside the groups: no description may run into its caption.
TEST_F(MenuSettingPanelTest, NoDescriptionRunsIntoTheBackCaption) {
    for (const auto language : {eng::LanguageType::ENGLISH, eng::LanguageType::JAPANESE}) {
        useLanguage(language);
        for (const int index :
             {Menu::kIndexSound, Menu::kIndexVisual, Menu::kIndexNotification,
              Menu::kIndexFormation, Menu::kIndexAutoAjust, Menu::kIndexSingleHand}) {
            open(index);
            // A space's width and the outlines apart, so the two never read as one line.
            constexpr float kGap = 6.0f;
            eng::Rect back = inked(item(0));
            // Widens the caption's rectangle by the gap on both sides: one reaching from x 10 to x
            // 50 becomes 4 to 56. A description that comes closer than the gap then counts as a
            // collision.
            back.origin.x -= kGap;
            back.size.width += 2.0f * kGap;
            int texts = 0;
            for (eng::Node* child : current()->getChildren()) {
                const auto* block = dynamic_cast<CTilvCircle*>(child);
                // The descriptions carry the first text tag and keep their text in the sub label.
                // Children without both are skipped.
                if (child->getTag() != CTilvMenuNode::kTagTextFirst || block == nullptr ||
                    block->getSubLabel() == nullptr) {
                    continue;
                }
                ++texts;
                const eng::Rect text = inked(block);
                EXPECT_FALSE(text.intersectsRect(back))
                    << currentName() << " " << block->getSubLabel()->getString() << " reaches x "
                    << text.getMinX() << ", the caption ends at " << back.getMaxX();
            }
            // Guards the loop above: with no description found it would pass without having
            // compared anything.
            EXPECT_GT(texts, 0) << currentName();
            pressBack();
            waitOpen();
        }
    }
}

TEST_F(MenuSettingPanelTest, MusicLevelsRestartTheSavedTrackAtTheirVolumeAndOffStopsIt) {
    // Set before the panel opens, so the track heard after the taps can be told from the first one
    // of the list.
    save.setBgmIndex(3);
    open(Menu::kIndexSound);
    EXPECT_TRUE(highlighted(item(Sound::kIndexMusicFirst + 4))) << "a fresh store is at 4";
    // The first music item is level 0, where the music stops and the device reports -1 as the
    // playing cue.
    tapItem(Sound::kIndexMusicFirst);
    EXPECT_EQ(save.getBgmVolumeLevel(), 0);
    EXPECT_EQ(device.getPlayingMusicCue(), -1) << "OFF is silence at once";
    tapItem(Sound::kIndexMusicFirst + 2);
    EXPECT_EQ(save.getBgmVolumeLevel(), 2);
    // From silence, the saved track 3 starts again. The volume is a quarter for each level, so
    // level 2 gives 0.5.
    EXPECT_EQ(device.getPlayingMusicCue(), CTilvSound::kCueBgmFirst + 3);
    EXPECT_FLOAT_EQ(device.getMusicVolume(), 0.5f);
    EXPECT_LT(device.getMusicTime(), 0.1) << "from the beginning";
    EXPECT_EQ(highlights(Sound::kIndexMusicFirst, 5), 1);
    EXPECT_TRUE(highlighted(item(Sound::kIndexMusicFirst + 2)));
}

TEST_F(MenuSettingPanelTest, AnEffectLevelIsHeardAtOnceWithTheOkSoundAndTheItemsTone) {
    open(Menu::kIndexSound);
    CTilvCircle* one = item(Sound::kIndexEffectsFirst + 1);
    // The item has to have landed before the tap, and the assertion makes sure of it. Otherwise
    // the effect count taken below would not be a steady base.
    frames(60);
    ASSERT_EQ(one->getActionByTag(CTilvCircle::kActionTagSlide), nullptr);
    // Effects still sounding from the opening would end in the middle of the count. They are
    // stopped, one frame lets the device settle, and then the base count is taken.
    device.stopEffects();
    frames(1);
    const int before = device.getActiveEffectCount();
    tapItem(Sound::kIndexEffectsFirst + 1);
    EXPECT_EQ(save.getSeVolumeLevel(), 1);
    // Level 1 of four is a quarter of the full volume, and it applies already to the sounds of
    // this tap.
    EXPECT_FLOAT_EQ(device.getEffectVolume(), 0.25f);
    EXPECT_EQ(device.getActiveEffectCount(), before + 2) << "OK and the tone together";
    // The last cue is the item's tone, so the OK sound was started before it.
    EXPECT_EQ(device.getLastEffectCue(), CTilvSound::kCueMenuFirst + 7);
    EXPECT_TRUE(highlighted(item(Sound::kIndexEffectsFirst + 1)));
    EXPECT_EQ(highlights(Sound::kIndexEffectsFirst, 5), 1);
    EXPECT_TRUE(highlighted(item(Sound::kIndexMusicFirst + 4))) << "music keeps its own";
}

TEST_F(MenuSettingPanelTest, DamagedSavedValuesShowTheDefaultChoice) {
    struct Case {
        int bgm;
        int se;
        int formation;
    };
    eng::UserDefault& store = eng::UserDefault::getInstance();
    // The two rows swap the bad values, so each setting meets one below its range and one above
    // it.
    for (const Case& c : {Case{-1, 99, 9}, Case{99, -1, -3}}) {
        SCOPED_TRACE(std::to_string(c.bgm) + " " + std::to_string(c.se));
        // Written straight into the store under the raw keys, to put in numbers that are not valid
        // choices.
        store.setIntegerForKey("bgmVolumeLevel", c.bgm);
        store.setIntegerForKey("seVolumeLevel", c.se);
        store.setIntegerForKey("InputNumberFormationType", c.formation);
        open(Menu::kIndexSound);
        // Counted from the first music item, a level of -1 would mean the item before it. The
        // highlight must go to the default instead.
        EXPECT_FALSE(highlighted(item(0))) << "never on Back";
        EXPECT_TRUE(highlighted(item(Sound::kIndexMusicFirst + 4)));
        EXPECT_TRUE(highlighted(item(Sound::kIndexEffectsFirst + 4)));
        // One highlight for music and one for effects: a bad value may neither remove a group's
        // highlight nor add a second.
        EXPECT_EQ(highlights(1, 10), 2);
        tapItem(0);
        waitOpen();
        // Back has already returned to the settings menu, so the next panel opens from there
        // without opening the settings again.
        openPanel(Menu::kIndexFormation);
        EXPECT_TRUE(highlighted(item(Formation::kIndexFirst)));
        EXPECT_EQ(highlights(1, 5), 1);
        // The preview keys come in with a delay, so they are looked at when they have had time to
        // reach their places. Formation 0 is the default for a bad number.
        seconds(1.5f);
        expectFormation(0);
        tapItem(0);
        waitOpen();
    }
}

TEST_F(MenuSettingPanelTest, TheBackgroundParticlesComeAndGoAtTheTap) {
    ASSERT_NE(mainLayer(), nullptr);
    // The particles are there to begin with; without this the check after OFF would prove nothing.
    ASSERT_NE(mainLayer()->getChildByTag(CTilvMainScene::kTagBgParticle), nullptr);
    open(Menu::kIndexVisual);
    tapItem(2);
    EXPECT_EQ(mainLayer()->getChildByTag(CTilvMainScene::kTagBgParticle), nullptr);
    // OFF a second time finds no particles to remove and must leave it at that.
    tapItem(2);
    EXPECT_EQ(mainLayer()->getChildByTag(CTilvMainScene::kTagBgParticle), nullptr);
    tapItem(1);
    EXPECT_NE(mainLayer()->getChildByTag(CTilvMainScene::kTagBgParticle), nullptr);
    tapItem(1);
    // getChildByTag() would return one match even if there were two, so the children are counted
    // one by one.
    int fields = 0;
    for (eng::Node* child : mainLayer()->getChildren()) {
        fields += child->getTag() == CTilvMainScene::kTagBgParticle;
    }
    EXPECT_EQ(fields, 1) << "ON twice is still one field";
}

TEST_F(MenuSettingPanelTest, TheNotificationSwitchClearsOrSchedulesTheRemindersAtOnce) {
    // Created before the panel opens, so the calls made by the switch arrive here.
    RecordingHost host;
    open(Menu::kIndexNotification);
    // Opening the panel may make calls too. Emptying the list leaves just those of the tap to be
    // counted.
    host.clearCalls();
    tapItem(2);
    // OFF takes back five reminders and schedules none; ON, further down, schedules five again.
    // The count must match in both, or a reminder would be left over.
    EXPECT_EQ(host.callsTo("cancelLocalNotification").size(), 5u);
    EXPECT_TRUE(host.callsTo("showLocalNotification").empty());
    host.clearCalls();
    tapItem(1);
    EXPECT_EQ(host.callsTo("showLocalNotification").size(), 5u);
}

TEST_F(MenuSettingPanelTest, TheKeypadPreviewFollowsTheChosenFormation) {
    save.setInputNumberFormationType(3);
    open(Menu::kIndexFormation);
    EXPECT_TRUE(highlighted(item(Formation::kIndexFirst + 3)));
    // The saved formation appears without a tap, after the delay of the panel's opening.
    seconds(1.5f);
    expectFormation(3);

    // A new formation: the old keys go at the tap, the new ones come 0.65 s later.
    tapItem(Formation::kIndexFirst + 1);
    EXPECT_EQ(save.getInputNumberFormationType(), 1);
    EXPECT_TRUE(keys().empty()) << "the leaving keys are no longer the keypad's";
    // 0.6 s is just short of the 0.65 s delay, so no new key may carry a keypad tag yet. Old and
    // new keys are thus never counted together.
    seconds(0.6f);
    EXPECT_TRUE(keys().empty());
    // The old keys need time to leave the layer and the new ones to land, so both are checked well
    // after the delay.
    seconds(2.0f);
    expectFormation(1);
    EXPECT_EQ(session.m_numberLayer->getChildrenCount(), keys().size()) << "the old ones left";

    // The one already chosen still goes out and comes back.
    tapItem(Formation::kIndexFirst + 1);
    EXPECT_TRUE(keys().empty());
    seconds(2.0f);
    expectFormation(1);
    EXPECT_EQ(highlights(1, 5), 1);
}

TEST_F(MenuSettingPanelTest, LeavingTheFormationPanelTakesThePreviewAlong) {
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Back key" : "Back item");
        open(Menu::kIndexFormation);
        seconds(1.5f);
        // Ten keys must be there first, or the empty keypad after Back would show nothing.
        ASSERT_EQ(keys().size(), 10u);
        if (byKey) {
            pressBack();
        } else {
            // A choice just before Back: its preview never comes behind the next screen.
            tapItem(Formation::kIndexFirst + 2);
            // Five frames are less than 0.1 s, so the new keys, due 0.65 s after the choice, are
            // still outstanding when Back is tapped.
            frames(5);
            tapItem(0);
        }
        EXPECT_TRUE(keys().empty());
        // Two seconds outlast that delay. An outstanding preview that was not cancelled would have
        // put its keys on the layer by now.
        seconds(2.0f);
        // Counts all children instead of the tagged keys, so keys that are still leaving would
        // show up as well.
        EXPECT_EQ(session.m_numberLayer->getChildrenCount(), 0u);
        EXPECT_EQ(currentName(), "CTilvMenuSetting");
    }
}

TEST_F(MenuSettingPanelTest, FormationNamesAreShownOnlyOnJapaneseDevices) {
    for (const bool japanese : {false, true}) {
        eng::setCurrentLanguageOverride(japanese ? eng::LanguageType::JAPANESE
                                                 : eng::LanguageType::ENGLISH);
        open(Menu::kIndexFormation);
        for (int i = 0; i < 5; ++i) {
            const CTilvCircle* circle = item(Formation::kIndexFirst + i);
            ASSERT_NE(circle->getButtonLabel(), nullptr);
            // The number is the item's position counted from 1 and is the same in both languages:
            // formation 0 shows "1".
            EXPECT_EQ(circle->getButtonLabel()->getString(), std::to_string(i + 1));
            // On other devices there is no sub label at all, not one with an empty text, so code
            // that reads it has to test for null.
            EXPECT_EQ(circle->getSubLabel() != nullptr, japanese) << i;
        }
        if (japanese) {
            EXPECT_EQ(item(Formation::kIndexFirst)->getSubLabel()->getString(), "電卓(右)");
            EXPECT_EQ(item(Formation::kIndexFirst + 4)->getSubLabel()->getString(), "旧式");
        }
        // Back to the settings menu, so that the next language gets a newly built panel; the names
        // are chosen when it is built.
        pressBack();
        waitOpen();
    }
}

}  // namespace
