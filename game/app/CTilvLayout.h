#pragma once

#include <cstdint>

// Where things sit on the window: positions, sizes, spacing and grid shapes of the menus, modal
// panels, setting panels, the music menu and the play screen's displays (score, timer, typed
// number, star rows). Kept apart from CTilvDefine so that a layout change rebuilds only the screens
// that read it. Window fractions that decide play stay in CTilvDefine (enemy entry heights and
// columns, the touch-adjustment line, laser start heights, the keypad and its pause key, which
// enemies run into), as do timings, animation offsets, scales, font sizes, colours and opacities.
// Built once with compiled-in values and read-only afterwards. Units: fractions of the visible
// window's width or height (0 = left or bottom edge) unless marked "points".
class CTilvLayout {
public:
    // The one instance, created on the heap by the first call and never destroyed.
    static CTilvLayout* getInstance();

    // --- Score display ---
    float m_scorePosX = 0.15f;       // score display x, fraction of width
    float m_scorePosY = 0.95f;       // score display y, fraction of height
    float m_scoreIconPosX = -15.0f;  // star icon x beside the score number, points

    // --- Game timer display ---
    float m_timerPosX = 0.78f;       // timer display x, fraction of width
    float m_timerPosY = 0.95f;       // timer display y, fraction of height
    float m_timerIconPosX = -40.0f;  // clock icon x beside the number, points

    // --- Star rows ---
    float m_starRowY = 0.75f;          // result row height before its offset, fraction of height
    float m_starSpacing = 30.0f;       // distance between stars of a row, points
    float m_starTutorialRowY = 0.52f;  // tutorial row height, fraction of height
    float m_multiStarPosY = -25.0f;    // small row y under the stage circle, points
    float m_multiStarSpacing = 10.0f;  // distance between stars of the small row, points

    // --- Typed-number display ---
    float m_inputDisplayPosX = 0.5f;           // typed-number display x, fraction of width
    float m_inputDisplayPosY = 0.4f;           // typed-number display y, fraction of height
    float m_inputDisplayPosYTutorial = 0.35f;  // that y while a tutorial runs, fraction of height

    // --- Menu framework: titles and text blocks ---
    float m_menuTitleY = 0.98f;     // title height of the full-screen menus, fraction of height
    float m_menuTextWidth = 0.9f;   // text block width, fraction of width
    float m_menuTextHeight = 0.2f;  // usual text block height, fraction of height

    // --- Menu framework: button row ---
    float m_menuBackPosX = 0.1f;    // Back item x, fraction of width
    float m_menuNextPosX = 0.9f;    // Next and START! item x, fraction of width
    float m_menuCenterPosX = 0.5f;  // middle item x, fraction of width
    float m_menuButtonPosY = 0.5f;  // button row y of most menus, fraction of height

    // --- Menu framework: rank display ---
    float m_rankChangeOffsetY = 0.8f;  // change line sits this many line heights lower

    // --- Modal dialogs: panel and one-message layout ---
    float m_modalPanelPosY = 0.52f;    // small panel centre y, fraction of height
    float m_modalPanelHeight = 0.27f;  // small panel height, fraction of height
    float m_modalTextPosY = 0.6f;      // small dialog text y, fraction of height
    float m_modalButtonPosY = 0.45f;   // small dialog button y, fraction of height
    float m_modalItemLeftX = 0.333f;   // left item of a two-choice dialog, fraction of width
    float m_modalItemRightX = 0.666f;  // right item of a two-choice dialog, fraction of width

    // --- Top and start menus ---
    float m_topItemLeftX = 0.3f;     // Practice Mode item x, fraction of width
    float m_topItemRightX = 0.7f;    // Try Mode item x, fraction of width
    float m_topItemRowY = 0.5f;      // mode item row y, fraction of height
    float m_topItemBottomY = 0.2f;   // lower item row y, fraction of height
    float m_topItemSettingX = 0.5f;  // Preferences x when More Games is shown, fraction of width
    float m_topItemSettingAloneX = 0.75f;  // Preferences x when alone, fraction of width
    float m_topItemMoreGamesX = 0.75f;     // More Games x, fraction of width
    float m_topTitleY = 0.7f;              // title height, fraction of height
    float m_topRankPosX = 0.7f;            // rank display x, fraction of width
    // Rank display y, fraction of height: low enough to clear the Try Mode caption.
    float m_topRankPosY = 0.42f;
    float m_startTitleY = 0.65f;  // START! title height, fraction of height

    // --- Practice grid and Try Mode menu ---
    int32_t m_practiceGridColumns = 4;  // stage columns
    float m_practiceGridX = 0.25f;      // first column x, fraction of width
    float m_practiceGridStepX = 0.17f;  // column step, fraction of width
    float m_practiceGridY = 0.75f;      // first row y, fraction of height
    float m_practiceGridStepY = 0.11f;  // row step, fraction of height
    float m_practiceTextY = 0.85f;      // grid description y, fraction of height
    float m_rankMenuTextY = 0.75f;      // Try Mode description y, fraction of height
    float m_rankMenuTextHeight = 0.4f;  // Try Mode description height, fraction of height
    float m_rankMenuRankPosY = 0.40f;   // Try Mode rank display y (below the Leaderboards caption)

    // --- Game-over menu ---
    float m_gameOverItemY = 0.6f;     // item row y, fraction of height
    float m_gameOverTitleY = 0.907f;  // stage name title y, fraction of height; a letter height
                                      // above the SCORE line
    float m_gameOverScoreY = 0.845f;  // SCORE line y, fraction of height
    float m_gameOverBestY = 0.745f;   // BEST line y, fraction of height
    float m_gameOverStarOffsetY = 0.015f;  // star row lift above its usual y, fraction of height
    float m_gameOverRankPosY = 0.5f;       // rank display y, fraction of height; below the captions
    float m_tipsTextY = 0.2f;              // tip text y, fraction of height
    float m_tipsTextHeight = 0.2f;         // tip text height, fraction of height
    float m_tipsPicturePosY = 0.375f;      // tip picture y, fraction of height; a 160-point picture
                                           // fits between the tip text and the captions

    // --- Pause dialog ---
    float m_pauseItemLeftX = 0.3f;   // Resume item x, fraction of width
    float m_pauseItemRightX = 0.7f;  // Quit item x, fraction of width
    float m_pauseItemY = 0.6f;       // item row y, fraction of height

    // --- Information notice ---
    float m_infoTitleY = 0.95f;     // title y, fraction of height
    float m_infoTextY = 0.55f;      // text y, fraction of height
    float m_infoTextHeight = 0.8f;  // text height, fraction of height
    float m_infoItemY = 0.15f;      // item row y, fraction of height

    // --- Review request and +1 dialogs ---
    float m_reviewTextY = 0.7f;         // review text y, fraction of height
    float m_reviewTextHeight = 0.4f;    // review text height, fraction of height
    float m_reviewItemY = 0.35f;        // review item row y, fraction of height
    float m_reviewStarRowY = 0.42f;     // review star row y, fraction of height
    float m_plusOneTextY = 0.62f;       // +1 text y, fraction of height
    float m_plusOneItemY = 0.35f;       // +1 close item y, fraction of height
    float m_plusOnePanelPosY = 0.48f;   // +1 panel centre y, fraction of height
    float m_plusOnePanelHeight = 0.4f;  // +1 panel height, fraction of height

    // --- Settings menu ---
    int32_t m_settingGridColumns = 3;   // item columns
    float m_settingGridX = 0.35f;       // first column x, fraction of width
    float m_settingGridStepX = 0.233f;  // column step, fraction of width
    float m_settingGridY = 0.8f;        // first row y, fraction of height
    float m_settingGridStepY = 0.15f;   // row step, fraction of height

    // --- Setting panels: shared ---
    float m_panelOnX = 0.4f;             // ON item x, fraction of width
    float m_panelOffX = 0.6f;            // OFF item x, fraction of width
    float m_panelTallTextHeight = 0.3f;  // taller description boxes' height, fraction of height
    float m_panelLevelX = 0.2f;          // first level item x, fraction of width
    float m_panelLevelStepX = 0.15f;     // level item step, fraction of width
    float m_panelFormationX = 0.1f;      // first formation item x, fraction of width
    float m_panelFormationStepX = 0.2f;  // formation item step, fraction of width

    // --- Setting panels: sound ---
    float m_soundTextY = 0.9f;         // description y, fraction of height
    float m_soundMusicTitleY = 0.85f;  // music title y, fraction of height
    float m_soundMusicItemY = 0.75f;   // music level row y, fraction of height
    float m_soundSeTitleY = 0.68f;     // effects title y, fraction of height
    float m_soundSeItemY = 0.58f;      // effect level row y, fraction of height
    float m_soundPitchTitleY = 0.51f;  // pitch-up title y, fraction of height
    float m_soundPitchItemY = 0.41f;   // pitch-up row y, fraction of height
    float m_soundPitchTextY = 0.29f;   // pitch-up description y, fraction of height

    // --- Setting panels: visual, groups top to bottom ---
    float m_visualTitleY0 = 0.97f;  // background title y, fraction of height
    float m_visualItemY0 = 0.87f;   // background row y, fraction of height
    float m_visualTextY0 = 0.81f;   // background description y, fraction of height
    float m_visualTitleY1 = 0.78f;  // effects title y, fraction of height
    float m_visualItemY1 = 0.68f;   // effects row y, fraction of height
    float m_visualTextY1 = 0.62f;   // effects description y, fraction of height
    float m_visualTitleY2 = 0.59f;  // larger digits title y, fraction of height
    float m_visualItemY2 = 0.49f;   // larger digits row y, fraction of height
    float m_visualTextY2 = 0.43f;   // larger digits description y, fraction of height
    float m_visualTitleY3 = 0.40f;  // keypad circle size title y, fraction of height
    float m_visualItemY3 = 0.30f;   // keypad circle size row y, fraction of height
    float m_visualTextY3 = 0.24f;   // keypad circle size description y, fraction of height
    float m_visualTitleY4 = 0.21f;  // enemy circle size title y, fraction of height
    float m_visualItemY4 = 0.11f;   // enemy circle size row y, fraction of height
    float m_visualTextY4 = 0.05f;   // enemy circle size description y, fraction of height

    // --- Setting panels: notification, formation, single hand, auto adjust ---
    float m_notificationTitleY = 0.75f;  // notification title y, fraction of height
    float m_notificationItemY = 0.63f;   // notification row y, fraction of height
    float m_notificationTextY = 0.55f;   // notification description y, fraction of height
    float m_formationTitleY = 0.9f;      // formation title y, fraction of height
    float m_formationTextY = 0.8f;       // formation description y, fraction of height
    float m_formationItemY = 0.7f;       // formation row y, fraction of height
    float m_singleHandTitleY = 0.95f;    // single-hand title y, fraction of height
    float m_singleHandItemY = 0.85f;     // single-hand row y, fraction of height
    float m_singleHandTextY = 0.73f;     // single-hand description y, fraction of height
    float m_autoAjustTitleY0 = 0.95f;    // first adjustment title y, fraction of height
    float m_autoAjustItemY0 = 0.85f;     // first adjustment row y, fraction of height
    float m_autoAjustTextY0 = 0.73f;     // first adjustment description y, fraction of height
    float m_autoAjustTitleY1 = 0.45f;    // second adjustment title y, fraction of height
    float m_autoAjustItemY1 = 0.35f;     // second adjustment row y, fraction of height
    float m_autoAjustTextY1 = 0.23f;     // second adjustment description y, fraction of height

    // --- Music selection menu ---
    int32_t m_musicTrackRows = 6;       // tracks per column
    float m_musicTrackLeftX = 0.325f;   // first track column x, fraction of width
    float m_musicTrackRightX = 0.625f;  // second track column x, fraction of width
    float m_musicTrackTopY = 0.75f;     // track rows start below this, fraction of height
    float m_musicTrackStep = 48.0f;     // track row step, points (the first row is one step down)
    float m_musicTextY = 0.85f;         // description y, fraction of height
};
