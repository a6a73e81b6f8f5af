// The Preferences screen in the launched game: where its items stand, where each one leads, and
// the ways back.
#include "game/menus/CTilvMenuSetting.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/scene/Label.h"
#include "game/app/BuildConfig.h"
#include "game/audio/CTilvSound.h"
#include "game/menus/CTilvTutorialManager.h"
#include "game/widgets/CTilvCircle.h"
#include "tests/game/fakes/RecordingHost.h"
#include "tests/game/fakes/SettingMenuTestBase.h"

namespace {

using Menu = CTilvMenuSetting;

// The base fixture does the launching; this one adds openSettings, so each test body starts with
// the settings menu as the current one and can read current() and item() at once.
class MenuSettingTest : public SettingMenuTestBase {
protected:
    void SetUp() override {
        SettingMenuTestBase::SetUp();
        openSettings();
    }
};

// The expected places are worked out from window fractions: Sound at 0.35 and 0.8 must stand at x
// = 112 and y = 454.4. The tolerance of 0.01 absorbs float rounding in those products.
TEST_F(MenuSettingTest, BackStandsLeftAndTheOtherTenFillThreeColumnsFromTheTop) {
    struct Case {
        int index;
        float x;
        float y;
    };
    // Window fractions of the 320 x 568 design area.
    const Case cases[] = {
        {Menu::kIndexBack, 0.1f, 0.5f},          {Menu::kIndexSound, 0.35f, 0.8f},
        {Menu::kIndexVisual, 0.583f, 0.8f},      {Menu::kIndexNotification, 0.816f, 0.8f},
        {Menu::kIndexFormation, 0.35f, 0.65f},   {Menu::kIndexAutoAjust, 0.583f, 0.65f},
        {Menu::kIndexSingleHand, 0.816f, 0.65f}, {Menu::kIndexContact, 0.35f, 0.5f},
        {Menu::kIndexCredits, 0.583f, 0.5f},     {Menu::kIndexWeb, 0.816f, 0.5f},
        {Menu::kIndexHowToPlay, 0.35f, 0.35f},
    };
    for (const Case& c : cases) {
        const CTilvCircle* circle = item(c.index);
        // This has to be an ASSERT because the lines below dereference the pointer; with EXPECT a
        // missing item would crash the run instead of failing the test.
        ASSERT_NE(circle, nullptr) << c.index;
        EXPECT_NEAR(circle->getPositionX(), c.x * 320.0f, 0.01f) << c.index;
        EXPECT_NEAR(circle->getPositionY(), c.y * 568.0f, 0.01f) << c.index;
        EXPECT_TRUE(circle->discVariant) << "every item is bright: " << c.index;
        ASSERT_NE(circle->getSubLabel(), nullptr) << c.index;
        EXPECT_FLOAT_EQ(circle->getSubLabel()->getScale(), 0.85f) << c.index;
    }
    // The table above cannot notice an extra item, so the index just past kIndexLast is checked to
    // be empty.
    EXPECT_EQ(item(Menu::kIndexLast + 1), nullptr);
    EXPECT_EQ(item(Menu::kIndexSound)->getSubLabel()->getString(), "Sound");
}

TEST_F(MenuSettingTest, BackItemAndBackKeyGoHomeWithTheOkSound) {
    for (const bool byKey : {false, true}) {
        // The reference keeps the old menu alive after another has taken its place, which is what
        // allows menuState to be read once the top menu is current.
        const eng::RefPtr<CTilvMenuNode> settings(current());
        if (byKey) {
            pressBack();
        } else {
            tapItem(Menu::kIndexBack);
        }
        EXPECT_EQ(device.getLastEffectCue(), CTilvSound::kCueOk) << byKey;
        EXPECT_EQ(settings->menuState, CTilvMenuNode::kMenuStateClosing) << byKey;
        EXPECT_EQ(currentName(), "CTilvMenuTop") << byKey;
        // Going home ended the settings menu, so the second pass needs a new one before it can try
        // the back key.
        openSettings();
    }
}

TEST_F(MenuSettingTest, WebItemsPlayTheirToneOpenTheirPageAndStay) {
    struct Case {
        int index;
        std::string address;
        // How many sendEvent calls the tap must cause; of the three items just Web reports one.
        int events;
    };
    const Case cases[] = {
        {Menu::kIndexContact, BuildConfig::kContactFormUrl, 0},
        {Menu::kIndexCredits, BuildConfig::kCreditsUrl, 0},
        {Menu::kIndexWeb, BuildConfig::kWebContactUrl, 1},
    };
    RecordingHost host;
    const eng::RefPtr<CTilvMenuNode> settings(current());
    for (const Case& c : cases) {
        // The recorded calls are cleared before each tap, so the counts below belong to this item
        // and not to the earlier ones.
        host.clearCalls();
        tapItem(c.index);
        // The expected tone is derived from the item index, so renumbering the items also moves
        // the tones expected here.
        EXPECT_EQ(device.getLastEffectCue(), CTilvSound::kCueMenuFirst + c.index) << c.index;
        ASSERT_EQ(host.callsTo("openUrl").size(), 1u) << c.index;
        EXPECT_EQ(std::get<std::string>(host.callsTo("openUrl")[0].args[0]), c.address);
        EXPECT_EQ(host.callsTo("sendEvent").size(), static_cast<size_t>(c.events));
        // Sixty frames leave time for a delayed change of menu to show itself before the menu is
        // checked to be the same object and still open.
        frames(60);
        EXPECT_EQ(current(), settings.get()) << c.index;
        EXPECT_EQ(settings->menuState, CTilvMenuNode::kMenuStateOpen) << c.index;
    }
    // Contact_us is menu tone 7, cue 29 of the sheet.
    EXPECT_EQ(CTilvSound::kCueMenuFirst + Menu::kIndexContact, 29);
}

TEST_F(MenuSettingTest, HowToPlayLeavesNoMenuAndStartsTheTutorial) {
    const eng::RefPtr<CTilvMenuNode> settings(current());
    tapItem(Menu::kIndexHowToPlay);
    EXPECT_EQ(current(), nullptr);
    EXPECT_EQ(settings->menuState, CTilvMenuNode::kMenuStateClosing);
    const CTilvTutorialManager& tutorial = CTilvTutorialManager::GetInstance();
    EXPECT_TRUE(tutorial.tutorialRunning);
    EXPECT_EQ(tutorial.tutorialStage, 0);
    // The stage is read right after the tap, while the text needs a few frames to come up.
    frames(5);
    EXPECT_NE(session.m_currentModal, nullptr) << "the tutorial's first text is up";
}

TEST_F(MenuSettingTest, EveryPanelComesBackToAFreshSettingsMenuByItemAndByKey) {
    struct Case {
        int index;
        const char* panel;
    };
    const Case cases[] = {
        {Menu::kIndexSound, "CTilvMenuSettingSound"},
        {Menu::kIndexVisual, "CTilvMenuSettingVisual"},
        {Menu::kIndexNotification, "CTilvMenuSettingNotification"},
        {Menu::kIndexFormation, "CTilvMenuSettingNumInputFormation"},
        {Menu::kIndexAutoAjust, "CTilvMenuSettingAutoAjust"},
        {Menu::kIndexSingleHand, "CTilvMenuSettingSingleHand"},
    };
    for (const Case& c : cases) {
        // Six panels with two ways back each make twelve round trips, and each trip starts from
        // the settings menu the previous one created.
        for (const bool byKey : {false, true}) {
            const eng::RefPtr<CTilvMenuNode> settings(current());
            openPanel(c.index);
            ASSERT_EQ(currentName(), c.panel) << byKey;
            EXPECT_EQ(settings->menuState, CTilvMenuNode::kMenuStateClosing);
            const eng::RefPtr<CTilvMenuNode> panel(current());
            if (byKey) {
                pressBack();
            } else {
                // Item 0 is taken as the way back on each of the six panels; a panel that numbered
                // its items differently would fail here.
                tapItem(0);
            }
            EXPECT_EQ(device.getLastEffectCue(), CTilvSound::kCueOk) << c.panel << byKey;
            EXPECT_EQ(panel->menuState, CTilvMenuNode::kMenuStateClosing) << c.panel << byKey;
            ASSERT_EQ(currentName(), "CTilvMenuSetting") << c.panel << byKey;
            // Comparing addresses is sound because settings still holds the old menu, so the new
            // one cannot have been allocated in the same place.
            EXPECT_NE(current(), settings.get()) << "a new settings menu";
            // The next pass taps an item of this new menu, so it has to finish opening first.
            waitOpen();
        }
    }
}

}  // namespace
