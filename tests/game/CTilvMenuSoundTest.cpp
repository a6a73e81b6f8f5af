/*
 * Drives the music menu by taps and the back key, then checks that the cue on the device, the
 * saved track index and the highlighted item agree. Tracks count from 0; trackItem turns a track
 * into an item index, and adding kCueBgmFirst turns it into a music cue. The saved track, volume,
 * lock flags and game mode are set before the menu is created, because they decide how it opens.
 * The later tests cover locked tracks, starting a game and the two ways back.
 */
#include "game/menus/CTilvMenuSound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/audio/CTilvSound.h"
#include "game/menus/CTilvMenuMode.h"
#include "game/menus/CTilvMenuRank.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"
#include "tests/game/fakes/GridMenuTestBase.h"

namespace {

// Valid tracks are therefore 0 to 11, and 12 is the first number out of range.
constexpr int kTracks = 12;

int trackItem(int track) {
    return CTilvMenuSound::kIndexFirstTrack + track;
}

class CTilvMenuSoundTest : public GridMenuTestBase {
protected:
    void showMusic() { show(CTilvMenuSound::create(CTilvMenuNode::kTagMenu)); }
    // Gives null when another kind of menu is current, so it may be dereferenced just while the
    // music menu is up.
    CTilvMenuSound* music() const { return dynamic_cast<CTilvMenuSound*>(current()); }
    // The highlight is a child node with its own tag inside the chosen item. The item must exist,
    // since the result of item() is dereferenced unchecked.
    bool highlighted(int track) const {
        return item(trackItem(track))->getChildByTag(CTilvCircle::kTagCurrentChoice) != nullptr;
    }

    CTilvSaveData& save = CTilvSaveData::GetInstance();
};

TEST_F(CTilvMenuSoundTest, TheSavedTrackStartsOnceAndKeepsPlayingOnTheWayBack) {
    save.setBgmIndex(4);
    // Practice mode is what makes the back key lead to CTilvMenuMode further down.
    session.m_gameMode = CTilvGameManager::kGameModePractice;
    showMusic();
    EXPECT_EQ(device.getPlayingMusicCue(), CTilvSound::kCueBgmFirst + 4);
    EXPECT_TRUE(highlighted(4));
    EXPECT_EQ(music()->currentChoice(), item(trackItem(4)));
    const double before = device.getMusicTime();
    // The playing position has to be well past the start, or the later comparison could not tell a
    // track that played on from one that began again.
    ASSERT_GT(before, 0.5);

    // Back to the grid and on to the music again: the same track plays on.
    pressBack();
    EXPECT_EQ(currentName(), "CTilvMenuMode");
    stepUntilOpen();
    tapItem(CTilvMenuMode::kIndexFirstStage);
    ASSERT_EQ(currentName(), "CTilvMenuSound");
    stepUntilOpen();
    EXPECT_EQ(device.getPlayingMusicCue(), CTilvSound::kCueBgmFirst + 4);
    // A restart would have put the position back to zero, so a larger value than before shows that
    // reopening the menu left the running track alone.
    EXPECT_GT(device.getMusicTime(), before);
    EXPECT_TRUE(highlighted(4));
}

TEST_F(CTilvMenuSoundTest, ChoosingATrackSavesItPlaysItFromTheStartAndMovesTheHighlight) {
    showMusic();
    EXPECT_EQ(device.getPlayingMusicCue(), CTilvSound::kCueBgmFirst + 0);
    // Half a second must have been played already; otherwise a position below 0.1 after the tap
    // would prove nothing about a restart.
    ASSERT_GT(device.getMusicTime(), 0.5);
    CTilvMenuNode* menu = current();

    // The track already playing starts again.
    tapItem(trackItem(0));
    // One step is let through before the device is read, short enough that a restarted track is
    // still below 0.1 seconds.
    step(1);
    EXPECT_EQ(device.getPlayingMusicCue(), CTilvSound::kCueBgmFirst + 0);
    EXPECT_LT(device.getMusicTime(), 0.1);

    tapItem(trackItem(7));
    // The expected tone is written with kCueStepMax, not with the track number or the item index.
    EXPECT_EQ(device.getLastEffectCue(), CTilvSound::kCueMenuFirst + CTilvSound::kCueStepMax);
    step(1);
    EXPECT_EQ(device.getPlayingMusicCue(), CTilvSound::kCueBgmFirst + 7);
    EXPECT_EQ(save.getBgmIndex(), 7);
    EXPECT_TRUE(highlighted(7));
    EXPECT_FALSE(highlighted(0));
    EXPECT_EQ(music()->currentChoice(), item(trackItem(7)));
    // The menu stays for the next choice.
    EXPECT_EQ(current(), menu);
    EXPECT_EQ(menu->menuState, CTilvMenuNode::kMenuStateOpen);
}

TEST_F(CTilvMenuSoundTest, WithTheMusicOffAChoiceIsSavedButSilent) {
    // The volume is set to zero before the menu opens, so the opening itself must stay silent too.
    // The device reports -1 when no music plays.
    save.setBgmVolumeLevel(0);
    showMusic();
    EXPECT_EQ(device.getPlayingMusicCue(), -1);
    tapItem(trackItem(2));
    step(1);
    EXPECT_EQ(save.getBgmIndex(), 2);
    EXPECT_EQ(device.getPlayingMusicCue(), -1);
    EXPECT_TRUE(highlighted(2));
}

TEST_F(CTilvMenuSoundTest, ABadSavedTrackOpensOnTheFirstTrack) {
    // One value far too large, one below zero and one just past the last track, which is 11.
    for (const int saved : {99, -1, 12}) {
        SCOPED_TRACE(saved);
        save.setBgmIndex(saved);
        EXPECT_EQ(CTilvSound::GetInstance().loadBgmIndex(), 0);
        // Every visit starts afresh here, as in a new run.
        CTilvSound::GetInstance().init();
        // Without this stop, track 0 would still be playing from the previous pass, and the cue
        // check below would succeed even if the menu started nothing.
        device.stopMusic();
        showMusic();
        EXPECT_EQ(CTilvSound::GetInstance().getCurrentBgm(), 0);
        EXPECT_EQ(device.getPlayingMusicCue(), CTilvSound::kCueBgmFirst + 0);
        // The bad number does not survive the visit: the save data now holds 0 as well.
        EXPECT_EQ(save.getBgmIndex(), 0);
        EXPECT_TRUE(highlighted(0));
    }
}

TEST_F(CTilvMenuSoundTest, TheReviewLockClosesTheLaterTracksOnJapaneseDevicesOnly) {
    struct Case {
        const char* name;
        eng::LanguageType language;
        bool reviewed;
        bool lockAsked;
        // The expected result: true just when the device is Japanese, no review is recorded and
        // the lock is asked for. Each of the other three cases changes one of these conditions.
        bool locked;
    };
    const std::vector<Case> cases = {
        {"Japanese, not reviewed, lock asked", eng::LanguageType::JAPANESE, false, true, true},
        {"Japanese, reviewed", eng::LanguageType::JAPANESE, true, true, false},
        {"Japanese, no lock asked", eng::LanguageType::JAPANESE, false, false, false},
        {"English, not reviewed, lock asked", eng::LanguageType::ENGLISH, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLanguage(c.language);
        save.setReviewEnable(c.reviewed);
        save.setReviewTypeBgmLock(c.lockAsked);
        // The menu is created but not shown, so its items are looked up by tag among its own
        // children instead of through item().
        const CTilvMenuSound* menu = CTilvMenuSound::create(CTilvMenuNode::kTagMenu);
        for (int track = 0; track < kTracks; ++track) {
            SCOPED_TRACE(track + 1);
            const auto* circle = dynamic_cast<const CTilvCircle*>(
                menu->getChildByTag(CTilvMenuNode::kTagItemFirst + trackItem(track)));
            ASSERT_NE(circle, nullptr);
            // Tracks 5 to 11 can be locked, while tracks 10 and 11 carry the badge in every case.
            // In the first case track 5 has one decoration and track 10 has two; in the unlocked
            // cases track 10 has one.
            const bool locked = c.locked && track >= 5;
            const bool badge = track >= 10;
            EXPECT_EQ(circle->locked, locked);
            // The lock and the new-track badge are the decorations a track carries.
            int decorations = 0;
            for (const eng::Node* child : circle->getChildren()) {
                // The comparison adds 1 for a matching child and 0 for others.
                decorations += child->getTag() == CTilvCircle::kTagChildSprite;
            }
            EXPECT_EQ(decorations, (locked ? 1 : 0) + (badge ? 1 : 0));
        }
    }
}

TEST_F(CTilvMenuSoundTest, ALockedTrackRefusesAndAsksForTheReview) {
    setLanguage(eng::LanguageType::JAPANESE);
    save.setReviewEnable(false);
    save.setReviewTypeBgmLock(true);
    showMusic();
    // Track 4 is the last one left open by the lock, so choosing it must work as usual. It also
    // gives the refusal below a playing track, saved index and highlight other than the defaults
    // to preserve.
    tapItem(trackItem(4));
    step(1);
    EXPECT_EQ(device.getPlayingMusicCue(), CTilvSound::kCueBgmFirst + 4);

    tapItem(trackItem(5));
    step(1);
    EXPECT_EQ(device.getLastEffectCue(), CTilvSound::kCueMistake);
    EXPECT_EQ(modalName(), "CTilvModalShareReviewLock");
    EXPECT_EQ(device.getPlayingMusicCue(), CTilvSound::kCueBgmFirst + 4);
    EXPECT_EQ(save.getBgmIndex(), 4);
    EXPECT_TRUE(highlighted(4));
    // With the dialog up, the back key must not carry the player out of the music menu.
    pressBack();
    EXPECT_EQ(currentName(), "CTilvMenuSound");
}

TEST_F(CTilvMenuSoundTest, StartBeginsTheGame) {
    showMusic();
    CTilvMenuNode* menu = current();
    tapItem(CTilvMenuSound::kIndexStart);
    EXPECT_EQ(device.getLastEffectCue(), CTilvSound::kCueOk);
    EXPECT_EQ(session.m_state, CTilvGameManager::kGameStateStart);
    EXPECT_EQ(currentName(), "CTilvMenuStart");
    EXPECT_EQ(menu->menuState, CTilvMenuNode::kMenuStateClosing);
    // The music chosen plays on into the game.
    EXPECT_EQ(device.getPlayingMusicCue(), CTilvSound::kCueBgmFirst + 0);
}

// The game mode decides the destination, and the item and the key must agree on it; hence two
// modes times two ways back.
TEST_F(CTilvMenuSoundTest, BackReturnsToTheMenuOfTheGameMode) {
    struct Case {
        CTilvGameManager::kGameMode mode;
        bool key;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {CTilvGameManager::kGameModePractice, false, "CTilvMenuMode"},
        {CTilvGameManager::kGameModePractice, true, "CTilvMenuMode"},
        {CTilvGameManager::kGameModeTry, false, "CTilvMenuRank"},
        {CTilvGameManager::kGameModeTry, true, "CTilvMenuRank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expected) + (c.key ? " by key" : " by item"));
        // The mode is set before the menu is shown, and each pass replaces whatever menu the
        // previous one ended on.
        session.m_gameMode = c.mode;
        showMusic();
        CTilvMenuNode* menu = current();
        if (c.key) {
            pressBack();
        } else {
            tapItem(CTilvMenuSound::kIndexBack);
        }
        EXPECT_EQ(currentName(), c.expected);
        EXPECT_EQ(menu->menuState, CTilvMenuNode::kMenuStateClosing);
    }
}

}  // namespace
