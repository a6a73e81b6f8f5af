/*
 * Builds the screen that follows a finished game and answers its items. build() does the one-time
 * work in a fixed order: it decides on an interstitial, sends the score, checks for an unlocked
 * stage, stores the high score, asks for achievements and only then shows tips and ads, because a
 * tip can hold the ads back. After that update() watches the back key and, outside practice, waits
 * for the rank. The interstitial count, tips cursor and rank clock are kept at file level, so the
 * first two carry over from one game-over to the next.
 */
#include "game/menus/CTilvMenuGameOver.h"

#include <cstdio>
#include <vector>

#include "engine/core/RefPtr.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvLayout.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/gameplay/CTilvLife.h"
#include "game/gameplay/CTilvQuestion.h"
#include "game/gameplay/CTilvScore.h"
#include "game/gameplay/CTilvStar.h"
#include "game/menus/CTilvMenuFlow.h"
#include "game/menus/CTilvMenuMode.h"
#include "game/menus/CTilvMenuTop.h"
#include "game/menus/CTilvModalShareReviewLock.h"
#include "game/platform/CTilvAd.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/platform/CTilvShare.h"
#include "game/platform/LobiInterface.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"

namespace {

constexpr const char* kTryModeName = "TRY MODE";
constexpr const char* kScreenName = "MenuGameOver";
// Stage indices count from 0.
constexpr int kLastStage = CTilvQuestion::kStageNum - 1;
// The item sound of the middle items is the keypad's sound of their index.
constexpr int kShareSoundNumber = 2;
constexpr int kLeaderboardSoundNumber = 3;

// The tips of each hint group, in the order they are shown.
struct TipGroup {
    // Each number names both a text and a picture: displayTips() turns 6 into the key "Tips_06"
    // and the file "Tips_06.png".
    std::vector<int> tips;
    bool smallFont;    // long tips
    bool needsScreen;  // a picture too large to share the screen with a banner
};
// The position in this list is the hint group number that CTilvQuestion::getHintGroup() gives for
// a stage, so the order of the groups matters.
const std::vector<TipGroup>& tipGroups() {
    static const std::vector<TipGroup> groups = {
        {{1, 2}, false, false},    {{3}, false, false}, {{4}, false, false},
        {{5, 6, 7}, false, false}, {{8}, false, false}, {{9}, false, false},
        {{10}, false, true},       {{11}, true, true},  {{12}, true, true},
    };
    return groups;
}

// Achievements: a finished game, then three score marks; the practice stages that close a row
// of the grid (and the last stage) have one each.
constexpr int kAchievementFinished = 1;
constexpr int kAchievementScore1 = 2;
constexpr int kAchievementScore2 = 3;
constexpr int kAchievementScore3 = 4;
struct StageAchievement {
    int stageIndex;
    int achievement;
};
constexpr StageAchievement kStageAchievements[] = {
    {3, 5}, {7, 6}, {11, 7}, {15, 8}, {23, 9},
};

// Outlive the menu: the game-over clock, the game-overs since the last interstitial and the
// tips cursor.
float g_clock = 0.0f;
int g_gameOverCount = 0;
int g_tipsCursor = 0;

const CTilvDefine& define() {
    return *CTilvDefine::getInstance();
}

const CTilvLayout& layout() {
    return *CTilvLayout::getInstance();
}

CTilvGameManager& session() {
    return CTilvGameManager::GetInstance();
}

bool isPractice() {
    return session().m_gameMode == CTilvGameManager::kGameModePractice;
}

}  // namespace

// These values survive the menu, so without this one test's game-overs would shift the
// interstitials and tips of the next.
void CTilvMenuGameOver::resetForTests() {
    g_clock = 0.0f;
    g_gameOverCount = 0;
    g_tipsCursor = 0;
}

std::string CTilvMenuGameOver::gameName() {
    if (!isPractice()) {
        return kTryModeName;
    }
    return CTilvCircle::stageName(session().m_stageIndex);
}

CTilvMenuGameOver* CTilvMenuGameOver::create(int tag) {
    auto* menu = new CTilvMenuGameOver();
    menu->initParam(tag);
    // The caller gets an autoreleased menu and has to pass it on to something that retains it,
    // such as the scene, or the pool frees it.
    menu->autorelease();
    menu->build();
    return menu;
}

void CTilvMenuGameOver::build() {
    CTilvGameManager& game = session();
    const CTilvLayout& l = layout();
    // Both flags are cleared before anything below can set them: the interstitial decision comes
    // next, getHint() may suppress the ads, and showAds() reads the two at the end.
    adsSuppressed = false;
    interstitialNow = false;
    CTilvCommonNative::sendScreenGoogleAnalytics(kScreenName);

    // Every few game-overs an interstitial, shown by the session in its next step.
    if (g_gameOverCount >= define().m_gameOverInterstitialNum - 1) {
        // The count is of game-overs without an interstitial. With m_gameOverInterstitialNum at 3
        // it goes 0, 1, 2, and the third game-over finds 2 >= 2, shows one and starts again; a
        // value of 1 or less shows one at each game-over.
        g_gameOverCount = 0;
        game.m_isForeground = true;
        interstitialNow = true;
    } else {
        ++g_gameOverCount;
    }

    // A fresh rank answer is awaited for this score.
    LobiInterface::resetRank();
    rankShown = false;
    // Restarted for each menu, since time left over from the last one would cut the wait for the
    // rank short.
    g_clock = 0.0f;

    const int score = CTilvScore::GetInstance().m_score;
    // Only try mode is ranked, which is also why update() looks for a rank only there.
    if (!isPractice()) {
        LobiInterface::sendRanking(score);
    }

    const float itemY = l.m_gameOverItemY;
    addMenuItem(at(l.m_menuNextPosX, itemY), kItemStart, "icon_play.png", "START!");
    addMenuItem(at(l.m_menuBackPosX, itemY), kItemBack, "icon_arrow-30_rev.png", "Back");
    if (isPractice()) {
        CTilvCircle* share =
            addMenuItem(at(l.m_menuCenterPosX, itemY), kItemShare, "icon_twitter.png", "Share");
        if (CTilvSaveData::GetInstance().checkMoveHighlightCount()) {
            share->setMoveHighlightAction(define().m_gameOverHighlightDelay,
                                          define().m_gameOverHighlightInterval);
        }
    }

    const std::string name = gameName();
    entryMenuTitle(name, l.m_gameOverTitleY);
    char text[64];
    std::snprintf(text, sizeof text, "%s SCORE:%d", name.c_str(), score);
    // Cut to 63 characters if the name is long. The text is made in both modes, but only practice
    // has the Share item that posts it.
    shareText = text;

    CTilvStar::GetInstance().startView(score, l.m_gameOverStarOffsetY);

    // Asked before updateHighScore() below, so the stars are judged before this game's score is
    // recorded.
    checkNextUnlocked(score);

    spellLine("SCORE %d", score, l.m_gameOverScoreY);
    // Comes before the BEST line is read, so that a new record shows up as the best at once.
    CTilvScore::GetInstance().updateHighScore(game.m_gameMode, game.m_practiceMode, game.m_level);
    spellLine("BEST %d",
              CTilvSaveData::GetInstance().getCurrentGameModeHighScore(
                  game.m_gameMode, game.m_practiceMode, game.m_level),
              l.m_gameOverBestY);

    checkAchievements();

    game.m_state = CTilvGameManager::kGameStateIdle;

    if (!isPractice()) {
        addMenuItem(at(l.m_menuCenterPosX, itemY), kItemLeaderboard, "icon_chess-40.png",
                    "Leaderboards");
    } else if (interstitialNow) {
        // Has to run before showAds(), because a tip with a large picture sets adsSuppressed. Tips
        // appear only on practice game-overs where an interstitial is due.
        displayTips();
    }
    showAds();
}

void CTilvMenuGameOver::checkNextUnlocked(int score) {
    // menuNext() reads this flag: when it is set, START! leads to the mode menu instead of another
    // game.
    nextUnlocked = false;
    if (!isPractice()) {
        return;
    }
    const int next = session().m_stageIndex + 1;
    // The stages from the free one on are open whatever the scores: nothing to unlock there.
    if (next > kLastStage || next >= define().m_practiceFreeStage) {
        return;
    }
    const CTilvStar& stars = CTilvStar::GetInstance();
    const bool wasLocked =
        stars.getModeStar(CTilvQuestion::getMode(next), CTilvQuestion::getLevel(next), next) < 1;
    // The comparison is in stars, not points, so a score below m_stageUnlockScore still unlocks
    // the stage if it earns as many stars as that mark does.
    const int unlockStars = stars.getStarNum(static_cast<int>(define().m_stageUnlockScore));
    if (wasLocked && stars.getStarNum(score) >= unlockStars) {
        nextUnlocked = true;
        CTilvCommonNative::sendEventGoogleAnalytics("stage", "unlock", "stageIndex", next);
    }
}

// The format must take exactly one int, since it goes straight to snprintf.
void CTilvMenuGameOver::spellLine(const char* format, int value, float yFraction) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    entryMenuTitle(text, yFraction);
}

void CTilvMenuGameOver::showAds() {
    // A tip that needs the whole screen stops the icon ad too, not just the banner or the
    // interstitial.
    if (adsSuppressed) {
        return;
    }
    CTilvAd& ad = CTilvAd::GetInstance();
    if (interstitialNow) {
        ad.show(false);
    } else {
        ad.showMiddleBanner();
    }
    ad.showIconAd();
}

void CTilvMenuGameOver::checkAchievements() {
    CTilvGameManager& game = session();
    const int score = CTilvScore::GetInstance().m_score;
    // The checks form a chain that ends at the first one to return true, so a game-over yields at
    // most one award: finishing comes first, then the stage's own, then the score marks.
    if (game.checkAchievements(kAchievementFinished)) {
        return;
    }
    bool stageAward = false;
    if (isPractice()) {
        for (const StageAchievement& entry : kStageAchievements) {
            if (entry.stageIndex == game.m_stageIndex) {
                stageAward = game.checkAchievements(entry.achievement);
            }
        }
    }
    const struct {
        float mark;
        int achievement;
    } marks[] = {
        {define().m_achievementScore1, kAchievementScore1},
        {define().m_achievementScore2, kAchievementScore2},
        {define().m_achievementScore3, kAchievementScore3},
    };
    bool awarded = stageAward;
    for (const auto& mark : marks) {
        // Relies on the marks rising, because the first one missed ends the search. With marks of
        // 100, 200 and 300, a score of 250 asks for the first, for the second if the first
        // returned false, and stops at the third.
        if (awarded || score < static_cast<int>(mark.mark)) {
            return;
        }
        awarded = game.checkAchievements(mark.achievement);
    }
}

int CTilvMenuGameOver::getHint(int group, int& cursor) {
    const std::vector<TipGroup>& groups = tipGroups();
    if (group < 0 || group >= static_cast<int>(groups.size())) {
        // Tip numbers start at 1, so 0 tells displayTips() that there is nothing to show.
        return 0;
    }
    const TipGroup& tips = groups[static_cast<size_t>(group)];
    tipFontSize =
        static_cast<int>(tips.smallFont ? define().m_tipsSmallFontSize : define().m_tipsFontSize);
    if (tips.needsScreen) {
        adsSuppressed = true;
    }
    // The cursor moves before it is read: starting from 0, the group {5, 6, 7} gives 6, then 7,
    // then 5. All groups share one cursor, so it can arrive past the end of a shorter group; the
    // check below brings it back to 0.
    ++cursor;
    if (cursor < 0 || cursor >= static_cast<int>(tips.tips.size())) {
        cursor = 0;
    }
    return tips.tips[static_cast<size_t>(cursor)];
}

void CTilvMenuGameOver::displayTips() {
    const int tip = getHint(CTilvQuestion::getHintGroup(session().m_stageIndex), g_tipsCursor);
    if (tip == 0) {
        return;
    }
    tipShown = tip;
    char key[16];
    std::snprintf(key, sizeof key, "Tips_%02d", tip);
    const CTilvLayout& l = layout();
    entryMenuText(CTilvLocalize::getString(key, key), l.m_tipsTextY, l.m_tipsTextHeight,
                  static_cast<float>(tipFontSize));
    addChild(entryMenuTips(std::string(key) + ".png", at(l.m_menuCenterPosX, l.m_tipsPicturePosY)));
}

void CTilvMenuGameOver::hit(const eng::Vec2& /*position*/, int index, CTilvCircle* /*circle*/) {
    switch (index) {
        case kItemStart:
            // Unlike Back, this does not close first, because menuNext() may keep the menu open
            // beneath the review request.
            menuNext();
            break;
        case kItemBack:
            close();
            menuPrev();
            break;
        case kItemShare:
            CTilvSound::GetInstance().playSeNumberPush(kShareSoundNumber, false);
            menuShare();
            break;
        case kItemLeaderboard:
            CTilvSound::GetInstance().playSeNumberPush(kLeaderboardSoundNumber, false);
            LobiInterface::presentRanking();
            break;
        default:
            break;
    }
}

void CTilvMenuGameOver::close() {
    CTilvSound::GetInstance().playSeOk();
    slideOut();
    CTilvLife::GetInstance().endView();
    CTilvAd::GetInstance().hideIconAd();
    CTilvAd::GetInstance().hideMiddleBanner();
    CTilvStar::GetInstance().endView();
    CTilvGameManager& game = session();
    // Prepares the question for the mode and stage just played, before menuNext() goes on to
    // toStart().
    CTilvQuestion::GetInstance().initQuestionLevel(game.m_gameMode, game.m_practiceMode,
                                                   game.m_level, game.m_stageIndex);
}

void CTilvMenuGameOver::menuNext() {
    CTilvGameManager& game = session();
    // Asked at every START!: the question itself counts down to the request.
    const bool reviewDue = game.checkReviewCheckCount();
    // An interstitial takes precedence over the review request: when both fall on the same
    // game-over, the request is passed over and START! goes ahead.
    if (!reviewDue || interstitialNow) {
        close();
        if (nextUnlocked) {
            CTilvMenuFlow::passControl(this, CTilvMenuMode::create(kTagMenu));
        } else {
            game.toStart();
        }
        return;
    }
    // Only the ads are hidden here. close() would also slide the menu out and end the star view,
    // yet the player returns to this menu after the request.
    CTilvAd::GetInstance().hideIconAd();
    CTilvAd::GetInstance().hideMiddleBanner();
    // The request shows itself above this menu, which stays current beneath it.
    CTilvModalShareReviewLock::create(true);
}

void CTilvMenuGameOver::menuPrev() {
    CTilvMenuFlow::passControl(this, CTilvMenuTop::create(kTagMenu));
}

void CTilvMenuGameOver::menuShare() {
    CTilvShare::post(shareText);
}

void CTilvMenuGameOver::update(float dt) {
    if (CTilvMenuFlow::backRequested(this)) {
        close();
        menuPrev();
        // The menu is on its way out, so a rank must not be added to it any more.
        return;
    }
    if (!isPractice()) {
        updateRank(dt);
    }
}

void CTilvMenuGameOver::updateRank(float dt) {
    g_clock += dt;
    // The clock has to pass the delay, not just reach it. From then on the rank is asked for in
    // each update until an answer of 1 or more arrives, and rankShown keeps it from being
    // displayed twice.
    if (rankShown || g_clock <= define().m_gameOverRankDelay) {
        return;
    }
    const int rank = LobiInterface::getRank();
    if (rank < 1) {
        return;
    }
    rankShown = true;
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    // Takes the saved rank along with the new one, so it must run before setRank() overwrites the
    // old value.
    entryDisplayRanking(rank, save.getRank(),
                        at(layout().m_menuCenterPosX, layout().m_gameOverRankPosY), 0.0f);
    save.setRank(rank);
    LobiInterface::resetRank();
}
