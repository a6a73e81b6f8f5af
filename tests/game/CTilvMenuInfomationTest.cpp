/*
 * Checks who is shown the notice numbered 124 and what is stored about it. The answer depends on
 * the device language, on whether a game has been finished and on the number in the save data.
 * Some tests ask isInfomation() directly; others launch the game, tap an item of the notice and
 * watch the saved number, the menu that follows and the pages the host is asked to open. The save
 * data is one shared object, so the order of writes to it matters.
 */
#include "game/menus/CTilvMenuInfomation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/RefPtr.h"
#include "game/app/BuildConfig.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"
#include "tests/game/fakes/MenuTestBase.h"

namespace {

constexpr int kNotice = 124;

class CTilvMenuInfomationTest : public MenuTestBase {
protected:
    CTilvSaveData& save = CTilvSaveData::GetInstance();

    // Takes the first argument of each recorded openUrl call, in call order. std::get throws if
    // that argument is not a string, so a changed call shape fails the test.
    std::vector<std::string> openedUrls() const {
        std::vector<std::string> urls;
        for (const auto& call : host->callsTo("openUrl")) {
            urls.push_back(std::get<std::string>(call.args[0]));
        }
        return urls;
    }
    // A Japanese player who has finished the tutorial and a game of an earlier version.
    void japanesePlayerWhoHasPlayed() {
        setLanguage(eng::LanguageType::JAPANESE);
        save.setAchievementsEnable(0);
        save.setAchievementsEnable(1);
    }
};

TEST_F(CTilvMenuInfomationTest, WhoSeesTheNoticeAndWhatTheTestLeavesSaved) {
    struct Case {
        const char* who;
        eng::LanguageType language;
        bool playedAGame;
        int savedNumber;
        bool shown;
        int savedAfter;
    };
    // New players first: nothing unsets a finished game.
    const Case cases[] = {
        {"English, new player", eng::LanguageType::ENGLISH, false, 0, false, 0},
        {"Japanese, new player", eng::LanguageType::JAPANESE, false, 0, false, kNotice},
        {"Japanese, played", eng::LanguageType::JAPANESE, true, 0, true, 0},
        {"Japanese, played, seen", eng::LanguageType::JAPANESE, true, kNotice, false, kNotice},
        {"Japanese, played, an older notice", eng::LanguageType::JAPANESE, true, 123, true, 123},
        {"English, played", eng::LanguageType::ENGLISH, true, 0, false, 0},
        {"French, played", eng::LanguageType::FRENCH, true, 0, false, 0},
    };
    for (const Case& c : cases) {
        setLanguage(c.language);
        // Written afresh for each row because the check itself can store a number: a new Japanese
        // player starts at 0 and ends at 124.
        save.setInfomationVersionNumber(c.savedNumber);
        if (c.playedAGame) {
            save.setAchievementsEnable(1);
        }
        EXPECT_EQ(CTilvMenuInfomation::isInfomation(), c.shown) << c.who;
        EXPECT_EQ(save.getInfomationVersionNumber(), c.savedAfter) << c.who;
    }
}

TEST_F(CTilvMenuInfomationTest, ANewJapanesePlayerNeverSeesThisNoticeEvenAfterPlaying) {
    setLanguage(eng::LanguageType::JAPANESE);
    launch();
    EXPECT_STREQ(currentMenu()->menuClassName(), "CTilvMenuTop");
    // With a game finished, the table above gives true for the numbers 0 and 123. The false below
    // therefore shows that 124 was stored before these games.
    save.setAchievementsEnable(0);
    save.setAchievementsEnable(1);  // games finished later
    EXPECT_FALSE(CTilvMenuInfomation::isInfomation());
}

TEST_F(CTilvMenuInfomationTest, TheNoticeTakesTheTopMenusPlaceOnceAndBackGoesOnToIt) {
    japanesePlayerWhoHasPlayed();
    launch();
    // The reference keeps the notice alive after the scene has dropped it, so its state and parent
    // can still be read at the end.
    eng::RefPtr<CTilvMenuNode> notice(currentMenu());
    ASSERT_NE(notice.get(), nullptr);
    EXPECT_STREQ(notice->menuClassName(), "CTilvMenuInfomation");
    EXPECT_EQ(textOf(notice.get()), CTilvLocalize::getString("Infomation_124", "Infomation_124"));
    ASSERT_NE(item(notice.get(), CTilvMenuInfomation::kIndexRate), nullptr);
    ASSERT_NE(item(notice.get(), CTilvMenuInfomation::kIndexBack), nullptr);

    // Items take no touch while they drop in, so the tap has to wait for the menu to settle.
    ASSERT_TRUE(settle());
    tapItem(notice.get(), CTilvMenuInfomation::kIndexBack);
    EXPECT_EQ(save.getInfomationVersionNumber(), kNotice);
    ASSERT_NE(currentMenu(), nullptr);
    EXPECT_STREQ(currentMenu()->menuClassName(), "CTilvMenuTop");
    EXPECT_EQ(notice->menuState, CTilvMenuNode::kMenuStateClosing);
    seconds(3.0f);
    EXPECT_TRUE(openedUrls().empty()) << "Back opens no page";
    EXPECT_EQ(notice->getParent(), nullptr);
    EXPECT_FALSE(CTilvMenuInfomation::isInfomation()) << "shown once";
}

TEST_F(CTilvMenuInfomationTest, RateOpensTheStorePageASecondLaterWhileTheTopMenuArrives) {
    japanesePlayerWhoHasPlayed();
    launch();
    CTilvMenuNode* notice = currentMenu();
    ASSERT_TRUE(settle());
    tapItem(notice, CTilvMenuInfomation::kIndexRate);
    EXPECT_STREQ(currentMenu()->menuClassName(), "CTilvMenuTop");
    EXPECT_EQ(save.getInfomationVersionNumber(), kNotice);
    // 0.95 s and then 0.1 s more bracket the one-second delay: nothing is open at 0.95 s, one page
    // is at 1.05 s.
    seconds(0.95f);
    EXPECT_TRUE(openedUrls().empty());
    seconds(0.1f);
    EXPECT_EQ(openedUrls(), std::vector<std::string>{BuildConfig::kStoreUrlAndroid});
    // Three further seconds show that the delayed call does not repeat.
    seconds(3.0f);
    EXPECT_EQ(openedUrls().size(), 1u);
}

}  // namespace
