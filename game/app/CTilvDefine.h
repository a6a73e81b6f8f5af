#pragma once

#include <cstdint>

// The one record of the game's tuning numbers. Built once with compiled-in values and read-only
// afterwards: game code asks it instead of writing tunable numbers inline. Units: times in
// seconds; positions as fractions of the visible window (0 = left or bottom edge) unless marked
// "points"; touch areas as multiples of a sprite's unscaled size; speeds as multipliers of an
// action's normal rate; colours and opacities 0..255 (floats are truncated to bytes where used).
class CTilvDefine {
public:
    // The one instance, created on the heap by the first call and never destroyed.
    static CTilvDefine* getInstance();

    CTilvDefine();

    // --- Play balance: enemy entries and movement ---
    float m_enemyEntryInterval;  // s between two enemy entries while entries are allowed
    float m_enemyMaxNum;  // entries pause at this many unshot enemies (compared as an integer)
    float m_enemyMoveDuration;           // s from entry point to bottom edge at speed 1
    float m_enemyEntryHeight;            // entry height, fraction of window height
    float m_enemyEntryHeightSingleHand;  // entry height in the single-hand layout
    float m_enemyEntrySpacing;  // factor on enemy rects that rejects a candidate entry point
    float m_singleHandSpeed;    // enemy speed factor in the single-hand layout
    float m_attackResumeSpeed;  // speed factor after a counter-attack (wrong answer)
    float m_enemySizeUpScale;   // node scale of enemies and keys when enlargement is on

    // --- Play balance: touches and contact ---
    float m_enemyTouchScale;      // factor on an enemy's rect for touch hits
    float m_autoAjustTouchScale;  // extra touch factor of the first automatic adjustment
    float m_autoAjustTouchAreaY;  // first adjustment applies at or above this height fraction
    float m_autoAjustSubScale;    // extra touch factor for the sub-number retry
    float m_enemyContactScale;    // factor on an enemy's half width for keypad contact
    float m_numberContactScale;   // factor on a key's half width for that contact

    // --- Play balance: answers, combo, time ---
    float m_hitReactionTime;    // s from the volley touch to shatter or counter-attack
    float m_comboTime;          // s window in which the next correct answer raises the combo
    float m_missTimePenalty;    // s off the timer when an enemy reaches the keypad (as integer)
    float m_missShakeTime;      // s of screen shake on a miss
    float m_missShakeStrength;  // strength of that shake, points
    float m_gameTime;           // s on the timer at the start of a game
    float m_timeWarning;        // below this many s the timer warns and the music pitches up
    float m_stageMinTime;       // Try Mode: s spent on a level entry before it may advance
    float m_stageMinAnswers;    // Try Mode: answer credits needed to advance (as integer)
    float m_slideInterval;      // s added between consecutive circles sliding in or out

    // --- Session: state phases, entries, combo ---
    float m_startPhaseTime;  // s in the start state before play begins (strictly more than)
    float m_endPhaseTime;    // s in the end state before the game-over menu (strictly more than)
    int32_t m_conboMax;      // highest combo count
    int32_t m_enemyEntryTryNum;     // random entry points tried before an entry is skipped
    int32_t m_enemyEntryColumnNum;  // entry columns, 1..this
    float m_enemyEntryColumnStep;   // x of entry column k is k times this, fraction of width

    // --- Question generator ---
    int32_t m_questionTryNum;  // draws per question before the fixed fallback question is used

    // --- Enemy ---
    float m_enemySpriteScale;         // scale of the enemy disc sprite
    float m_tutorialEnemyStopHeight;  // tutorial enemies stop falling here, fraction of height

    // --- Score display and points ---
    float m_addScoreBase;         // points per answer, times (combo + 1)
    float m_scorePosX;            // score display x, fraction of width
    float m_scorePosY;            // score display y, fraction of height
    float m_scoreIconPosX;        // star icon x beside the score number, points
    float m_scoreLabelScale;      // score number label scale
    int32_t m_scoreCountStepNum;  // count-up ticks per award (the step is award / this)
    float m_scoreCountTime;       // s between count-up ticks
    float m_scoreLabelFadeTime;   // s the replaced score label takes to fade out
    float m_scoreFlyOffsetY;      // flying award starts this far above the enemy, points
    float m_scoreFlyScale;        // scale of the flying award's label and icon
    float m_scoreFlyColorR;       // flying award colour, red
    float m_scoreFlyColorG;       // flying award colour, green
    float m_scoreFlyColorB;       // flying award colour, blue
    float m_scoreFlyWait;         // s the flying award waits before it moves
    float m_scoreFlyMoveTime;     // s the flying award takes to reach the score display
    float m_scoreFlyEndScale;     // scale the flying award shrinks to

    // --- Game timer display and time penalty ---
    float m_timerPosX;            // timer display x, fraction of width
    float m_timerPosY;            // timer display y, fraction of height
    float m_timerIconPosX;        // clock icon x beside the number, points
    float m_timerIconScale;       // clock icon scale
    float m_timerLabelScale;      // timer number label scale
    float m_timerLabelOutScale;   // a replaced timer label grows to this scale while fading
    float m_timerLabelOutTime;    // s of that grow-and-fade
    float m_timeWarningColorR;    // warning colour, red
    float m_timeWarningColorG;    // warning colour, green
    float m_timeWarningColorB;    // warning colour, blue
    float m_timerPulseScaleA;     // warning pulse, small scale
    float m_timerPulseScaleB;     // warning pulse, large scale
    float m_timerPulseTime;       // s of each half of the warning pulse
    float m_timePenaltyOffsetY;   // time penalty starts this far above the enemy, points
    float m_timePenaltyScale;     // scale of the penalty's label and icon
    float m_timePenaltyWait;      // s the penalty waits before it moves
    float m_timePenaltyMoveTime;  // s the penalty takes to reach the timer display
    float m_timePenaltyEndScale;  // scale the penalty shrinks to

    // --- Star rating and star rows ---
    float m_starScore2;               // lowest score for two stars
    float m_starScore3;               // lowest score for three stars
    float m_starScore4;               // lowest score for four stars
    float m_starScore5;               // lowest score for five stars
    float m_stageUnlockScore;         // best score on a stage that opens the next one
    int32_t m_starNumMax;             // stars in a full row
    float m_starRowY;                 // result row height before its offset, fraction of height
    float m_starSpacing;              // distance between stars of a row, points
    float m_starScale;                // star scale in a row
    float m_starColorR;               // earned star heartbeat colour, red
    float m_starColorG;               // earned star heartbeat colour, green
    float m_starColorB;               // earned star heartbeat colour, blue
    float m_starOpacityOn;            // opacity of an earned star
    float m_starOpacityOff;           // opacity of a missing star
    float m_starHeartBeatScale;       // heartbeat size, times the star scale
    float m_starPulseScaleA;          // heartbeat pulse, small factor
    float m_starPulseScaleB;          // heartbeat pulse, large factor
    float m_starSlideDelay;           // s before the result row slides in
    float m_starHighlightDelay;       // s extra slide delay of the highlighted next star
    float m_starTutorialDelay;        // s before a tutorial row slides in
    float m_starTutorialRowY;         // tutorial row height, fraction of height
    float m_multiStarScale;           // star scale under a stage circle
    float m_multiStarPosY;            // small row y under the stage circle, points
    float m_multiStarSpacing;         // distance between stars of the small row, points
    float m_multiStarHeartBeatScale;  // small row heartbeat size, times the star scale

    // --- Circle widget: breathing, sprites and labels ---
    float m_circleFadeOpacityMin;   // disc breathing of keys, enemies and menu items, low opacity
    float m_circleFadeOpacityMax;   // that breathing, high opacity
    float m_circleFadeTime;         // s of each half of the breathing
    float m_childSpriteScale;       // default scale of the icon on a disc
    float m_badgeSpritePosX;        // lock icon x; the new badge sits at minus this, points
    float m_badgeSpritePosY;        // lock and new-badge icon y, points
    float m_badgeSpriteScale;       // lock and new-badge icon scale
    float m_badgeSpriteOpacity;     // lock and new-badge icon opacity
    float m_subLabelOffsetY;        // caption y below the disc, points times the caption scale
    float m_subLabelOutline;        // caption outline width, points
    float m_subLabelFadeTime;       // s of the caption fade in or out
    float m_pushLabelScale;         // key digit label scale
    float m_pushLabelSizeUpScale;   // key digit label scale with larger digits on
    float m_enemyLabelScale;        // enemy question label scale
    float m_enemyLabelSizeUpScale;  // enemy question label scale with larger digits on
    float m_labelRaisedZ;           // vertex z of raised labels

    // --- Circle widget: break, attack and approach ---
    float m_breakPushLead;        // s before the shatter at which the push burst fires
    float m_breakPushRotation;    // rotation step between the three push bursts, degrees
    float m_breakRemoveDelay;     // s from shatter to removal
    float m_breakShakeTime;       // s of the scene shake on a shatter
    float m_breakShakeStrength;   // strength of that shake, points
    float m_attackFlashEndScale;  // refusal flash grows from 1 to this scale
    float m_attackFlashTime;      // s of the refusal flash
    float m_moveFadeOutTime;      // s an enemy fades at the end of its fall

    // --- Circle widget: slides and highlight ---
    float m_slideMoveTime;               // s of the bouncing slide move
    float m_slideSeDelay;                // s into a slide at which its sound plays
    int32_t m_slideSeNum;                // number of slide sounds to pick from
    float m_slideLiftScale;              // slide-in lift, times the disc content height
    float m_slideNoDiscExtra;            // extra slide-in height without a disc, fraction of height
    float m_slideOutNoDiscY;             // slide-out target without a disc, fraction of height
    float m_slideSubLabelDelay;          // s after the slide delay until the caption fades in
    float m_slideSubLabelDelayTutorial;  // the same while a tutorial runs
    float m_highlightShakeTime;          // s of each attention shake
    float m_highlightShakeStrength;      // strength of the attention shake, points

    // --- Circle widget: tap, target, choice, arrow and lock-on ---
    float m_targetEffectScale;   // target effect shrinks from this scale to 1
    float m_targetEffectTime;    // s of the target effect
    float m_targetEffectTint;    // grey level the target effect tints to
    float m_tapFlashScale;       // tap flash grows to this scale
    float m_tapFlashTime;        // s of the tap flash
    float m_tapFlashTint;        // grey level the tap flash tints to
    float m_tapSwellScale;       // a tapped circle swells to this scale
    float m_tapSwellTime;        // s of the swell
    float m_tapReturnTime;       // s back to the base scale
    float m_tapShakeTime;        // s of the shake after a tap
    float m_tapShakeStrength;    // strength of that shake, points
    float m_choiceScaleA;        // current-choice pulse of keys, enemies and menus, small factor
    float m_choiceScaleB;        // that pulse, large factor
    float m_choiceSizeUpScaleA;  // the pulse with the size-up setting on, small factor
    float m_choiceSizeUpScaleB;  // the pulse with the size-up setting on, large factor
    float m_choiceRingTime;      // s of each half of the ring pulse
    float m_choiceDiscTimeA;     // s of the first two quarters of the disc pulse
    float m_choiceDiscTimeB;     // s of the last two quarters of the disc pulse
    float m_heartBeatTime;       // s of each half of a heartbeat
    float m_arrowDistance;       // pointing arrow distance from the circle centre, points
    float m_arrowBobDistance;    // arrow bob distance, points
    float m_arrowBobTime;        // s of each half of the bob
    float m_lockonScaleA;        // lock-on ring pulse, small factor
    float m_lockonScaleB;        // lock-on ring pulse, large factor
    float m_lockonTime;          // s of each half of the lock-on pulse

    // --- Keypad ---
    float m_numberSpriteScale;         // key disc sprite scale
    float m_numberScale;               // key node scale (m_enemySizeUpScale with larger keys on)
    float m_numberLabelAnchorX;        // digit label anchor x
    float m_numberLabelAnchorY;        // digit label anchor y
    float m_numberHitScale;            // key touch box, times the disc content size
    float m_autoAjustNearRadius;       // neighbour-key search radius, times the disc content width
    float m_pauseKeyPosX;              // pause key x, fraction of width
    float m_pauseKeyPosY;              // pause key y, fraction of height
    int32_t m_inputDigitMax;           // most digits in one entry
    float m_inputDisplayPosX;          // typed-number display x, fraction of width
    float m_inputDisplayPosY;          // typed-number display y, fraction of height
    float m_inputDisplayPosYTutorial;  // that y while a tutorial runs
    float m_inputDisplayScale;         // typed-number label scale
    float m_cancelSeDelay;             // s from a cleared entry to the cancel sound
    float m_missNumberOffsetY;         // missed answer shows this far above the enemy, points
    float m_missNumberScale;           // missed answer label scale
    float m_missNumberColorR;          // missed answer colour, red
    float m_missNumberColorG;          // missed answer colour, green
    float m_missNumberColorB;          // missed answer colour, blue
    float m_missNumberFadeTime;        // s the missed answer takes to fade out

    // --- Laser trail ---
    int32_t m_laserMaxPoints;             // most head positions a laser keeps
    float m_laserPointSpacing;            // longest gap between recorded points, points
    float m_laserStroke;                  // ribbon half-width at its widest, points
    int32_t m_laserColorR;                // laser colour, red
    int32_t m_laserColorG;                // laser colour, green
    int32_t m_laserColorB;                // laser colour, blue
    int32_t m_laserOpacity;               // laser opacity
    float m_laserFlightTime;              // s of the flight along the curve
    float m_laserEaseRate;                // rate of the flight's ease-in-out
    int32_t m_laserSlowMotionPercent;     // time scale of the slow-motion moment, percent
    float m_laserSlowMotionTime;          // s of game time the slow motion lasts
    int32_t m_laserSlowMotionMaxLasers;   // slow motion only while at most this many lasers fly
    float m_laserTimeScaleRate;           // multiplier on the slow-motion time scale
    float m_laserExplosionScale;          // shine particles grow by this at impact
    float m_laserShineDuration;           // s the shine particles emit
    float m_laserHeadDuration;            // s the head particles emit
    float m_laserCleanupEmitterDuration;  // s both particle systems emit after impact
    float m_laserDrainInterval;           // s between drain ticks while flying
    float m_laserCleanupDrainInterval;    // s between drain ticks if none was set
    int32_t m_laserDrainPerTick;          // points dropped per drain tick while flying
    int32_t m_laserCleanupDrainPerTick;   // points dropped per drain tick after impact
    int32_t m_laserBlurColorR;            // glow tint of ordinary volleys, red
    int32_t m_laserBlurColorG;            // glow tint of ordinary volleys, green
    int32_t m_laserBlurColorB;            // glow tint of ordinary volleys, blue
    int32_t m_laserRandomColorR;          // glow tint at the start of a random tint, red
    int32_t m_laserRandomColorG;          // glow tint at the start of a random tint, green
    int32_t m_laserRandomColorB;          // glow tint at the start of a random tint, blue
    int32_t m_laserRandomColorMax;        // random tint components are drawn below this
    float m_laserRandomTintTime;          // s of the random tint

    // --- Laser volleys and firing patterns ---
    int32_t m_laserRandomComboStep;     // combo step whose volleys get the random glow tint
    float m_laserStartHighY;            // upper start height of a volley, fraction of height
    float m_laserStartLowY;             // lower start height of a volley, fraction of height
    float m_laserStartMinGapX;          // least x distance from start to target, points
    float m_laserInterval;              // s between the lasers of one volley
    float m_laserAlignmentRadius;       // alignment pattern: control point distance, points
    float m_laserAlignmentAngleStep;    // alignment pattern: angle between lasers, degrees
    float m_laserAlignmentAngleOffset;  // alignment pattern: angle of the first laser, degrees
    float m_laserSideSpacing;           // side pattern: control point spacing, points
    int32_t m_laserHistoryMax;          // remembered targets reach this count and drop the oldest

    // --- Screen blur ---
    int32_t m_blurDepth;     // smallest blur level is 1/this of the window
    float m_blurTapOffset;   // offset of the four glow taps, points
    float m_blurEchoScale;   // the echo grows by this each frame
    float m_blurEchoColorR;  // echo tint per frame, red
    float m_blurEchoColorG;  // echo tint per frame, green
    float m_blurEchoColorB;  // echo tint per frame, blue

    // --- Music ---
    int32_t m_bgmNum;          // number of music tracks
    float m_bgmPitchTarget;    // music pitch at the end of the rise, cents
    float m_bgmPitchRiseTime;  // s the pitch takes to rise from 0 to the target
    float m_bgmPitchFallTime;  // s the pitch takes to fall from the target to 0

    // --- Menu framework: items, titles, texts and icons ---
    float m_menuItemSpriteScale;   // disc scale of menu items
    float m_menuHitScale;          // menu item touch box, times the disc content size
    float m_menuHitSlideDelay;     // s extra slide-out delay of the item just tapped
    float m_menuOpeningEndDelay;   // s after the last slide-in start until the menu is open
    float m_menuSkipTimeScale;     // time scale of a skipped menu opening
    float m_menuCaptionScale;      // item caption scale
    float m_menuCaptionWidth;      // item caption box width, points
    float m_menuCaptionHeight;     // item caption box height, points
    float m_menuCaptionFontSize;   // item caption font size, points
    float m_menuTitleScale;        // title letter scale
    float m_menuTitleKerning;      // added to each title letter's advance, points
    float m_menuTitleY;            // title height of the full-screen menus, fraction of height
    float m_menuTextWidth;         // text block width, fraction of width
    float m_menuTextHeight;        // usual text block height, fraction of height
    float m_menuTextFontSize;      // text block font size, points
    float m_menuBgIconScale;       // background icon scale
    float m_menuBgIconOpacityMin;  // background icon breathing, low opacity
    float m_menuBgIconOpacityMax;  // background icon breathing, high opacity
    float m_menuBgIconColorR;      // background icon tint, red
    float m_menuBgIconColorG;      // background icon tint, green
    float m_menuBgIconColorB;      // background icon tint, blue
    float m_menuTipsScale;         // tip picture scale

    // --- Menu framework: button row ---
    float m_menuBackPosX;    // Back item x, fraction of width
    float m_menuNextPosX;    // Next and START! item x, fraction of width
    float m_menuCenterPosX;  // middle item x, fraction of width
    float m_menuButtonPosY;  // button row y of most menus, fraction of height

    // --- Menu framework: rank display ---
    float m_rankLabelScale;     // rank letter scale
    float m_rankStartDelay;     // s before the first rank letter drops, less the elapsed time
    float m_rankLetterDelay;    // s between rank letters
    float m_rankChangeScale;    // change line letter scale, times the rank letter scale
    float m_rankChangeOffsetY;  // change line sits this many line heights lower
    float m_rankDownColorR;     // rank-down line colour, red
    float m_rankDownColorG;     // rank-down line colour, green
    float m_rankDownColorB;     // rank-down line colour, blue
    float m_rankUpColorR;       // rank-up line colour, red
    float m_rankUpColorG;       // rank-up line colour, green
    float m_rankUpColorB;       // rank-up line colour, blue

    // --- Modal dialogs: panel and one-message layout ---
    float m_bgTopColorR;       // background gradient top, red (also modal panels)
    float m_bgTopColorG;       // background gradient top, green
    float m_bgTopColorB;       // background gradient top, blue
    float m_bgBottomColorR;    // background gradient bottom, red
    float m_bgBottomColorG;    // background gradient bottom, green
    float m_bgBottomColorB;    // background gradient bottom, blue
    float m_modalPanelAlpha;   // opacity of every modal panel
    float m_modalPanelPosY;    // small panel centre y, fraction of height
    float m_modalPanelHeight;  // small panel height, fraction of height
    float m_modalTextPosY;     // small dialog text y, fraction of height
    float m_modalButtonPosY;   // small dialog button y, fraction of height
    float m_modalItemLeftX;    // left item of a two-choice dialog, fraction of width
    float m_modalItemRightX;   // right item of a two-choice dialog, fraction of width

    // --- Top and start menus ---
    float m_topItemLeftX;          // Practice Mode item x, fraction of width
    float m_topItemRightX;         // Try Mode item x, fraction of width
    float m_topItemRowY;           // mode item row y, fraction of height
    float m_topItemBottomY;        // lower item row y, fraction of height
    float m_topItemSettingX;       // Preferences x when More Games is shown, fraction of width
    float m_topItemSettingAloneX;  // Preferences x when alone, fraction of width
    float m_topItemMoreGamesX;     // More Games x, fraction of width
    float m_topTitleY;             // title height, fraction of height
    float m_topRankDelay;          // s before the rank display may be built
    float m_topRankPosX;           // rank display x, fraction of width
    float m_topRankPosY;           // rank display y, fraction of height
    float m_startTitleY;           // START! title height, fraction of height
    float m_startMenuTime;         // s the start menu stays before it slides out

    // --- Practice grid and Try Mode menu ---
    int32_t m_practiceGridColumns;  // stage columns
    float m_practiceGridX;          // first column x, fraction of width
    float m_practiceGridStepX;      // column step, fraction of width
    float m_practiceGridY;          // first row y, fraction of height
    float m_practiceGridStepY;      // row step, fraction of height
    int32_t m_practiceFreeStage;    // stages from this index on are always open
    float m_stageLabelScale;        // stage name label scale
    float m_practiceTextY;          // grid description y, fraction of height
    float m_rankMenuTextY;          // Try Mode description y, fraction of height
    float m_rankMenuTextHeight;     // Try Mode description height, fraction of height
    float m_rankMenuRankPosY;       // Try Mode rank display y, fraction of height
    float m_rankMenuRankElapsed;    // elapsed time handed to its rank display, s

    // --- Game-over menu ---
    float m_gameOverItemY;           // item row y, fraction of height
    float m_gameOverTitleY;          // stage name title y, fraction of height
    float m_gameOverScoreY;          // SCORE line y, fraction of height
    float m_gameOverBestY;           // BEST line y, fraction of height
    float m_gameOverStarOffsetY;     // star row offset above its usual height, fraction of height
    float m_gameOverHighlightDelay;  // s before the Share item's first attention shake
    float m_gameOverHighlightInterval;  // s between its attention shakes
    int32_t m_gameOverInterstitialNum;  // every this-many-th game-over shows an interstitial
    float m_gameOverRankDelay;          // s before the rank display may be built
    float m_gameOverRankPosY;           // rank display y, fraction of height
    float m_tipsTextY;                  // tip text y, fraction of height
    float m_tipsTextHeight;             // tip text height, fraction of height
    float m_tipsFontSize;               // tip font size, points
    float m_tipsSmallFontSize;          // font size of the long tips, points
    float m_tipsPicturePosY;            // tip picture y, fraction of height
    float m_achievementScore1;          // score for the first score achievement
    float m_achievementScore2;          // score for the second score achievement
    float m_achievementScore3;          // score for the third score achievement

    // --- Pause dialog ---
    float m_pauseItemLeftX;   // Resume item x, fraction of width
    float m_pauseItemRightX;  // Quit item x, fraction of width
    float m_pauseItemY;       // item row y, fraction of height

    // --- Information notice ---
    int32_t m_infomationNumber;  // number of the current notice
    float m_infoTitleY;          // title y, fraction of height
    float m_infoTextY;           // text y, fraction of height
    float m_infoTextHeight;      // text height, fraction of height
    float m_infoItemY;           // item row y, fraction of height
    float m_infoJumpDelay;       // s from Rate to the store page

    // --- Review request and +1 dialogs ---
    float m_reviewTextY;         // review text y, fraction of height
    float m_reviewTextHeight;    // review text height, fraction of height
    float m_reviewItemY;         // review item row y, fraction of height
    float m_reviewStarRowY;      // review star row y, fraction of height
    float m_reviewStarDelay;     // s before the review stars slide in
    float m_plusOneTextY;        // +1 text y, fraction of height
    float m_plusOneItemY;        // +1 close item y, fraction of height
    float m_plusOnePanelPosY;    // +1 panel centre y, fraction of height
    float m_plusOnePanelHeight;  // +1 panel height, fraction of height
    float m_plusOneButtonDelay;  // s before the host's +1 button shows

    // --- Saved settings ---
    float m_moveHighlightInterval;  // one attention pulse per this many checks (as integer)
    int32_t m_volumeLevelMax;       // highest volume level
    float m_volumeLevelStep;        // volume per level

    // --- Settings menu ---
    int32_t m_settingGridColumns;  // item columns
    float m_settingGridX;          // first column x, fraction of width
    float m_settingGridStepX;      // column step, fraction of width
    float m_settingGridY;          // first row y, fraction of height
    float m_settingGridStepY;      // row step, fraction of height
    float m_settingCaptionScale;   // caption scale of the settings items

    // --- Setting panels: shared layout ---
    float m_panelOnX;             // ON item x, fraction of width
    float m_panelOffX;            // OFF item x, fraction of width
    float m_panelTallTextHeight;  // height of the taller description boxes, fraction of height
    float m_panelLevelX;          // first level item x, fraction of width
    float m_panelLevelStepX;      // level item step, fraction of width
    float m_panelFormationX;      // first formation item x, fraction of width
    float m_panelFormationStepX;  // formation item step, fraction of width
    float m_panelFormationPreviewDelay;  // s before a new keypad preview slides in

    // --- Setting panels: sound (heights as fractions of height) ---
    float m_soundTextY;        // description y
    float m_soundMusicTitleY;  // music title y
    float m_soundMusicItemY;   // music level row y
    float m_soundSeTitleY;     // effects title y
    float m_soundSeItemY;      // effect level row y
    float m_soundPitchTitleY;  // pitch-up title y
    float m_soundPitchItemY;   // pitch-up row y
    float m_soundPitchTextY;   // pitch-up description y

    // --- Setting panels: visual, groups top to bottom (fractions of height) ---
    float m_visualTitleY0;  // background title y
    float m_visualItemY0;   // background row y
    float m_visualTextY0;   // background description y
    float m_visualTitleY1;  // effects title y
    float m_visualItemY1;   // effects row y
    float m_visualTextY1;   // effects description y
    float m_visualTitleY2;  // larger digits title y
    float m_visualItemY2;   // larger digits row y
    float m_visualTextY2;   // larger digits description y
    float m_visualTitleY3;  // keypad circle size title y
    float m_visualItemY3;   // keypad circle size row y
    float m_visualTextY3;   // keypad circle size description y
    float m_visualTitleY4;  // enemy circle size title y
    float m_visualItemY4;   // enemy circle size row y
    float m_visualTextY4;   // enemy circle size description y

    // --- Setting panels: notification, formation, single hand, auto adjust (fractions of height)
    // ---
    float m_notificationTitleY;  // notification title y
    float m_notificationItemY;   // notification row y
    float m_notificationTextY;   // notification description y
    float m_formationTitleY;     // formation title y
    float m_formationTextY;      // formation description y
    float m_formationItemY;      // formation row y
    float m_singleHandTitleY;    // single-hand title y
    float m_singleHandItemY;     // single-hand row y
    float m_singleHandTextY;     // single-hand description y
    float m_autoAjustTitleY0;    // first adjustment title y
    float m_autoAjustItemY0;     // first adjustment row y
    float m_autoAjustTextY0;     // first adjustment description y
    float m_autoAjustTitleY1;    // second adjustment title y
    float m_autoAjustItemY1;     // second adjustment row y
    float m_autoAjustTextY1;     // second adjustment description y

    // --- Music selection menu ---
    int32_t m_musicTrackRows;      // tracks per column
    float m_musicTrackLeftX;       // first track column x, fraction of width
    float m_musicTrackRightX;      // second track column x, fraction of width
    float m_musicTrackTopY;        // track rows start below this, fraction of height
    float m_musicTrackStep;        // track row step, points (the first row is one step down)
    float m_musicLabelScale;       // track number label scale
    int32_t m_musicNewTrackFrom;   // track items from this index on carry the new badge
    int32_t m_musicLockTrackFrom;  // track items from this index on can be locked
    float m_musicTextY;            // description y, fraction of height
};
