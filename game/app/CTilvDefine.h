#pragma once

#include <cstdint>

#include "game/audio/CueNumbers.h"

// The one record of the game's tuning numbers: play balance, the playfield geometry that play
// depends on, counts, timings, animation and effect settings, colours, and the look of widgets and
// text. Built once with compiled-in values and read-only afterwards: game code asks it instead of
// writing tunable numbers inline. Where screens, panels and displays sit on the window lives in
// CTilvLayout, so moving a panel does not rebuild the game's play. Units: times in seconds (s);
// positions as fractions of the visible window (0 = left or bottom edge) unless marked "points";
// touch areas as multiples of a sprite's unscaled size; speeds as multipliers of an action's
// normal rate; colours and opacities 0..255 (floats are truncated to bytes where used).
class CTilvDefine {
public:
    // The one instance, created on the heap by the first call and never destroyed.
    static CTilvDefine* getInstance();

    // --- Play balance: enemy entries and movement ---
    float m_enemyEntryInterval = 3.0f;  // s between two enemy entries while entries are allowed
    float m_enemyMaxNum = 5.0f;         // entries pause at this many unshot enemies (as integer)
    float m_enemyMoveDuration = 26.0f;  // s from entry point to bottom edge at speed 1
    float m_enemyEntryHeight = 0.85f;   // entry height, fraction of window height
    float m_enemyEntryHeightSingleHand = 0.5f;  // single-hand entry height, fraction of height
    float m_enemyEntrySpacing = 2.5f;  // factor on enemy rects that rejects a candidate entry point
    float m_singleHandSpeed = 0.37f;   // enemy speed factor in the single-hand layout
    float m_attackResumeSpeed = 1.2f;  // speed factor after a counter-attack (wrong answer)
    float m_enemySizeUpScale = 1.2f;   // node scale of enemies and keys when enlargement is on

    // --- Play balance: touches and contact ---
    float m_enemyTouchScale = 2.0f;      // factor on an enemy's rect for touch hits
    float m_autoAjustTouchScale = 1.5f;  // extra touch factor of the first automatic adjustment
    float m_autoAjustTouchAreaY = 0.5f;  // first adjustment's lowest touch, fraction of height
    float m_autoAjustSubScale = 1.05f;   // extra touch factor for the sub-number retry
    float m_enemyContactScale = 0.5f;    // factor on an enemy's half width for keypad contact
    float m_numberContactScale = 0.8f;   // factor on a key's half width for that contact

    // --- Play balance: answers, combo, time ---
    float m_hitReactionTime = 0.45f;   // s from the volley touch to shatter or counter-attack
    float m_comboTime = 2.0f;          // s window in which the next correct answer raises the combo
    float m_missTimePenalty = 5.0f;    // s off the timer per enemy reaching the keypad (as integer)
    float m_missShakeTime = 0.1f;      // s of screen shake on a miss
    float m_missShakeStrength = 5.0f;  // strength of that shake, points
    float m_gameTime = 60.5f;          // s on the timer at the start of a game
    float m_timeWarning = 15.0f;       // below this many s the timer warns and the music pitches up
    float m_stageMinTime = 4.0f;       // Try Mode: s spent on a level entry before it may advance
    float m_stageMinAnswers = 4.0f;    // Try Mode: answer credits needed to advance (as integer)
    float m_slideInterval = 0.05f;     // s added between consecutive circles sliding in or out

    // --- Session: state phases, entries, combo ---
    float m_startPhaseTime = 1.0f;  // s in the start state before play begins (strictly more)
    float m_endPhaseTime = 0.5f;    // s in the end state before the game-over menu (strictly more)
    int32_t m_conboMax = 9;         // highest combo count
    int32_t m_enemyEntryTryNum = 100;     // random entry points tried before an entry is skipped
    int32_t m_enemyEntryColumnNum = 8;    // entry columns, 1..this
    float m_enemyEntryColumnStep = 0.1f;  // x of entry column k is k times this, fraction of width

    // --- Question generator ---
    int32_t m_questionTryNum = 100;  // draws per question before the fallback question

    // --- Enemy ---
    float m_enemySpriteScale = 1.0f;         // scale of the enemy disc sprite
    float m_tutorialEnemyStopHeight = 0.7f;  // tutorial enemies stop here, fraction of height

    // --- Score: points, count-up and the flying award ---
    float m_addScoreBase = 100.0f;       // points per answer, times (combo + 1)
    float m_scoreLabelScale = 1.5f;      // score number label scale
    int32_t m_scoreCountStepNum = 10;    // count-up ticks per award (the step is award / this)
    float m_scoreCountTime = 0.05f;      // s between count-up ticks
    float m_scoreLabelFadeTime = 0.05f;  // s the replaced score label takes to fade out
    float m_scoreFlyOffsetY = 30.0f;     // flying award starts this far above the enemy, points
    float m_scoreFlyScale = 0.7f;        // scale of the flying award's label and icon
    float m_scoreFlyColorR = 255.0f;     // flying award colour, red 0..255
    float m_scoreFlyColorG = 255.0f;     // flying award colour, green 0..255
    float m_scoreFlyColorB = 255.0f;     // flying award colour, blue 0..255
    float m_scoreFlyWait = 0.3f;         // s the flying award waits before it moves
    float m_scoreFlyMoveTime = 0.5f;     // s the flying award takes to reach the score display
    float m_scoreFlyEndScale = 0.3f;     // scale the flying award shrinks to
    float m_scoreLeaveHoldTime = 0.5f;   // s the final score stays in view before the display goes

    // --- Game timer: number labels, warning and time penalty ---
    float m_timerIconScale = 1.0f;   // clock icon scale
    float m_timerLabelScale = 1.5f;  // timer number label scale
    // Score and timer digits are drawn this narrow (times their height scale), so three fit
    // between the clock and the pause key through the pulse, and six stay clear of the clock.
    float m_displayDigitWidth = 0.7f;
    float m_timerLabelOutScale = 3.0f;   // a replaced timer label grows to this scale while fading
    float m_timerLabelOutTime = 0.5f;    // s of that grow-and-fade
    float m_timeWarningColorR = 255.0f;  // warning colour, red 0..255
    float m_timeWarningColorG = 20.0f;   // warning colour, green 0..255
    float m_timeWarningColorB = 147.0f;  // warning colour, blue 0..255
    float m_timerPulseScaleA = 0.9f;     // warning pulse, small scale
    float m_timerPulseScaleB = 1.1f;     // warning pulse, large scale
    float m_timerPulseTime = 1.0f;       // s of each half of the warning pulse
    float m_timePenaltyOffsetY = 30.0f;  // time penalty starts this far above the enemy, points
    float m_timePenaltyScale = 1.0f;     // scale of the penalty's label and icon
    float m_timePenaltyWait = 0.6f;      // s the penalty waits before it moves
    float m_timePenaltyMoveTime = 0.5f;  // s the penalty takes to reach the timer display
    float m_timePenaltyEndScale = 0.3f;  // scale the penalty shrinks to

    // --- Star rating: thresholds and the look of the stars ---
    float m_starScore2 = 2500.0f;            // lowest score for two stars
    float m_starScore3 = 5000.0f;            // lowest score for three stars
    float m_starScore4 = 10000.0f;           // lowest score for four stars
    float m_starScore5 = 15000.0f;           // lowest score for five stars
    float m_stageUnlockScore = 5000.0f;      // best score on a stage that opens the next one
    int32_t m_starNumMax = 5;                // stars in a full row
    float m_starScale = 0.7f;                // star scale in a row
    float m_starColorR = 255.0f;             // earned star heartbeat colour, red 0..255
    float m_starColorG = 255.0f;             // earned star heartbeat colour, green 0..255
    float m_starColorB = 64.0f;              // earned star heartbeat colour, blue 0..255
    float m_starOpacityOn = 100.0f;          // opacity of an earned star
    float m_starOpacityOff = 64.0f;          // opacity of a missing star
    float m_starHeartBeatScale = 1.3f;       // heartbeat size, times the star scale
    float m_starPulseScaleA = 0.9f;          // heartbeat pulse, small factor
    float m_starPulseScaleB = 1.1f;          // heartbeat pulse, large factor
    float m_starSlideDelay = 2.0f;           // s before the result row slides in
    float m_starHighlightDelay = 1.0f;       // s extra slide delay of the highlighted next star
    float m_starTutorialDelay = 1.0f;        // s before a tutorial row slides in
    float m_multiStarScale = 0.3f;           // star scale under a stage circle
    float m_multiStarHeartBeatScale = 1.1f;  // small row heartbeat size, times the star scale

    // --- Circle widget: breathing, sprites and labels ---
    float m_circleFadeOpacityMin = 64.0f;   // breathing of keys, enemies, menu items: low, 0..255
    float m_circleFadeOpacityMax = 255.0f;  // that breathing, high, 0..255
    float m_circleFadeTime = 1.0f;          // s of each half of the breathing
    float m_childSpriteScale = 0.7f;        // default scale of the icon on a disc
    float m_badgeSpritePosX = 16.0f;        // lock icon x; the new badge sits at minus this, points
    float m_badgeSpritePosY = -16.0f;       // lock and new-badge icon y, points
    float m_badgeSpriteScale = 0.9f;        // lock and new-badge icon scale
    float m_badgeSpriteOpacity = 192.0f;    // lock and new-badge icon opacity, 0..255
    float m_subLabelOffsetY = -45.0f;  // caption y below the disc, points times the caption scale
    float m_subLabelOutline = 1.0f;    // caption outline width, points
    float m_subLabelFadeTime = 1.0f;   // s of the caption fade in or out
    float m_pushLabelScale = 1.0f;     // key digit label scale
    float m_pushLabelSizeUpScale = 1.5f;   // key digit label scale with larger digits on
    float m_enemyLabelScale = 0.5f;        // enemy question label scale
    float m_enemyLabelSizeUpScale = 0.8f;  // enemy question label scale with larger digits on
    float m_labelRaisedZ = 5.0f;           // vertex z of raised labels

    // --- Circle widget: break, attack and approach ---
    float m_breakPushLead = 0.05f;       // s before the shatter at which the push burst fires
    float m_breakPushRotation = 90.0f;   // rotation step between the three push bursts, degrees
    float m_breakRemoveDelay = 1.0f;     // s from shatter to removal
    float m_breakShakeTime = 0.075f;     // s of the scene shake on a shatter
    float m_breakShakeStrength = 1.0f;   // strength of that shake, points
    float m_attackFlashEndScale = 7.0f;  // refusal flash grows from 1 to this scale
    float m_attackFlashTime = 0.5f;      // s of the refusal flash
    float m_moveFadeOutTime = 1.0f;      // s an enemy fades at the end of its fall

    // --- Circle widget: slides and highlight ---
    float m_slideMoveTime = 0.7f;       // s of the bouncing slide move
    float m_slideSeDelay = 0.3f;        // s into a slide at which its sound plays
    int32_t m_slideSeNum = 10;          // number of slide sounds to pick from
    float m_slideLiftScale = 1.5f;      // slide-in lift, times the disc content height
    float m_slideNoDiscExtra = 0.1f;    // extra slide-in height without a disc, fraction of height
    float m_slideOutNoDiscY = -0.1f;    // slide-out target without a disc, fraction of height
    float m_slideSubLabelDelay = 0.5f;  // s after the slide delay until the caption fades in
    float m_slideSubLabelDelayTutorial = 0.25f;  // the same while a tutorial runs
    float m_highlightShakeTime = 0.5f;           // s of each attention shake
    float m_highlightShakeStrength = 3.0f;       // strength of the attention shake, points

    // --- Circle widget: tap, target, choice, arrow and lock-on ---
    float m_targetEffectScale = 7.0f;   // target effect shrinks from this scale to 1
    float m_targetEffectTime = 0.5f;    // s of the target effect
    float m_targetEffectTint = 128.0f;  // grey level the target effect tints to, 0..255
    float m_tapFlashScale = 4.0f;       // tap flash grows to this scale
    float m_tapFlashTime = 1.0f;        // s of the tap flash
    float m_tapFlashTint = 64.0f;       // grey level the tap flash tints to, 0..255
    float m_tapSwellScale = 3.0f;       // a tapped circle swells to this scale
    float m_tapSwellTime = 0.1f;        // s of the swell
    float m_tapReturnTime = 0.3f;       // s back to the base scale
    float m_tapShakeTime = 0.5f;        // s of the shake after a tap
    float m_tapShakeStrength = 3.0f;    // strength of that shake, points
    float m_choiceScaleA = 0.9f;  // current-choice pulse of keys, enemies and menus, small factor
    float m_choiceScaleB = 1.1f;  // that pulse, large factor
    float m_choiceSizeUpScaleA = 0.8f;   // the pulse with the size-up setting on, small factor
    float m_choiceSizeUpScaleB = 0.95f;  // the pulse with the size-up setting on, large factor
    float m_choiceRingTime = 1.0f;       // s of each half of the ring pulse
    float m_choiceDiscTimeA = 0.9f;      // s of the first two quarters of the disc pulse
    float m_choiceDiscTimeB = 1.1f;      // s of the last two quarters of the disc pulse
    float m_heartBeatTime = 1.0f;        // s of each half of a heartbeat
    float m_arrowDistance = 40.0f;       // pointing arrow distance from the circle centre, points
    float m_arrowBobDistance = 10.0f;    // arrow bob distance, points
    float m_arrowBobTime = 0.5f;         // s of each half of the bob
    float m_lockonScaleA = 0.9f;         // lock-on ring pulse, small factor
    float m_lockonScaleB = 1.1f;         // lock-on ring pulse, large factor
    float m_lockonTime = 1.0f;           // s of each half of the lock-on pulse

    // --- Keypad ---
    float m_numberSpriteScale = 0.8f;    // key disc sprite scale
    float m_numberScale = 0.8f;          // key node scale (m_enemySizeUpScale with larger keys on)
    float m_numberLabelAnchorX = 0.5f;   // digit label anchor x, fraction of the label width
    float m_numberLabelAnchorY = 0.4f;   // digit label anchor y, fraction of the label height
    float m_numberHitScale = 1.4f;       // key touch box, times the disc content size
    float m_autoAjustNearRadius = 0.8f;  // neighbour-key search radius, times disc content width
    float m_pauseKeyPosX = 0.94f;        // pause key x, fraction of width
    float m_pauseKeyPosY = 0.95f;        // pause key y, fraction of height
    int32_t m_inputDigitMax = 10;        // most digits in one entry
    float m_inputDisplayScale = 1.0f;    // typed-number label scale
    float m_cancelSeDelay = 0.2f;        // s from a cleared entry to the cancel sound
    float m_missNumberOffsetY = 30.0f;   // missed answer shows this far above the enemy, points
    float m_missNumberScale = 1.0f;      // missed answer label scale
    float m_missNumberColorR = 255.0f;   // missed answer colour, red 0..255
    float m_missNumberColorG = 20.0f;    // missed answer colour, green 0..255
    float m_missNumberColorB = 147.0f;   // missed answer colour, blue 0..255
    float m_missNumberFadeTime = 4.0f;   // s the missed answer takes to fade out

    // --- Laser trail ---
    int32_t m_laserMaxPoints = 50;           // most head positions a laser keeps
    float m_laserPointSpacing = 10.0f;       // longest gap between recorded points, points
    float m_laserStroke = 3.0f;              // ribbon half-width at its widest, points
    int32_t m_laserColorR = 255;             // laser colour, red 0..255
    int32_t m_laserColorG = 255;             // laser colour, green 0..255
    int32_t m_laserColorB = 255;             // laser colour, blue 0..255
    int32_t m_laserOpacity = 100;            // laser opacity, 0..255, 0..255
    float m_laserFlightTime = 0.5f;          // s of the flight along the curve
    float m_laserEaseRate = 0.7f;            // rate (exponent) of the flight's ease-in-out
    int32_t m_laserSlowMotionPercent = 20;   // time scale of the slow-motion moment, percent
    float m_laserSlowMotionTime = 0.1f;      // s of game time the slow motion lasts
    int32_t m_laserSlowMotionMaxLasers = 9;  // slow motion only while at most this many lasers fly
    float m_laserTimeScaleRate = 1.0f;       // multiplier on the slow-motion time scale
    float m_laserExplosionScale = 1.1f;      // factor the shine particles grow by at impact
    float m_laserShineDuration = 0.61f;      // s the shine particles emit
    float m_laserHeadDuration = 1.0f;        // s the head particles emit
    float m_laserCleanupEmitterDuration = 1.0f;        // s both particle systems emit after impact
    float m_laserDrainInterval = 1.0f / 30.0f;         // s between drain ticks while flying
    float m_laserCleanupDrainInterval = 1.0f / 60.0f;  // s between drain ticks if none was set
    int32_t m_laserDrainPerTick = 1;         // trail points dropped per drain tick in flight
    int32_t m_laserCleanupDrainPerTick = 2;  // trail points dropped per drain tick after impact
    int32_t m_laserBlurColorR = 16;          // glow tint of ordinary volleys, red
    int32_t m_laserBlurColorG = 64;          // glow tint of ordinary volleys, green
    int32_t m_laserBlurColorB = 255;         // glow tint of ordinary volleys, blue
    int32_t m_laserRandomColorR = 16;        // glow tint at the start of a random tint, red 0..255
    int32_t m_laserRandomColorG = 64;     // glow tint at the start of a random tint, green 0..255
    int32_t m_laserRandomColorB = 128;    // glow tint at the start of a random tint, blue 0..255
    int32_t m_laserRandomColorMax = 128;  // random tint components are drawn below this, 0..255
    float m_laserRandomTintTime = 0.5f;   // s of the random tint

    // --- Laser volleys and firing patterns ---
    int32_t m_laserRandomComboStep = 9;       // combo step whose volleys get the random glow tint
    float m_laserStartHighY = 0.8f;           // upper start height of a volley, fraction of height
    float m_laserStartLowY = 0.35f;           // lower start height of a volley, fraction of height
    float m_laserStartMinGapX = 100.0f;       // least x distance from start to target, points
    float m_laserInterval = 0.03f;            // s between the lasers of one volley
    float m_laserAlignmentRadius = 300.0f;    // alignment pattern: control point distance, points
    float m_laserAlignmentAngleStep = 45.0f;  // alignment pattern: angle between lasers, degrees
    float m_laserAlignmentAngleOffset = 15.0f;  // alignment pattern: first laser's angle, degrees
    float m_laserSideSpacing = 100.0f;          // side pattern: control point spacing, points
    int32_t m_laserHistoryMax = 100;  // remembered targets reach this count and drop the oldest

    // --- Screen blur ---
    int32_t m_blurDepth = 8;          // smallest blur level is 1/this of the window
    float m_blurTapOffset = 0.3f;     // offset of the four glow taps, points
    float m_blurEchoScale = 1.02f;    // factor the echo grows by each frame
    float m_blurEchoColorR = 230.0f;  // echo tint per frame, red
    float m_blurEchoColorG = 230.0f;  // echo tint per frame, green
    float m_blurEchoColorB = 240.0f;  // echo tint per frame, blue

    // --- Music ---
    int32_t m_bgmNum = CueNumbers::kBgmCount;  // number of music tracks (the cue sheet has them)
    float m_bgmPitchTarget = 200.0f;           // music pitch at the end of the rise, cents
    float m_bgmPitchRiseTime = 10.0f;          // s the pitch takes to rise from 0 to the target
    float m_bgmPitchFallTime = 1.0f;           // s the pitch takes to fall from the target to 0

    // --- Menu framework: items, titles, texts and icons ---
    float m_menuItemSpriteScale = 0.8f;    // disc scale of menu items
    float m_menuHitScale = 1.2f;           // menu item touch box, times the disc content size
    float m_menuHitSlideDelay = 0.3f;      // s extra slide-out delay of the item just tapped
    float m_menuOpeningEndDelay = 1.0f;    // s after the last slide-in start until the menu is open
    float m_menuSkipTimeScale = 5.0f;      // time scale of a skipped menu opening
    float m_menuCaptionScale = 1.0f;       // item caption scale
    float m_menuCaptionWidth = 96.0f;      // item caption box width, points
    float m_menuCaptionHeight = 45.0f;     // item caption box height, points
    float m_menuCaptionFontSize = 15.0f;   // item caption font size, points
    float m_menuTitleScale = 1.5f;         // title letter scale
    float m_menuTitleKerning = -1.0f;      // added to each title letter's advance, points
    float m_menuTextFontSize = 15.0f;      // text block font size, points
    float m_menuBgIconScale = 2.5f;        // background icon scale
    float m_menuBgIconOpacityMin = 32.0f;  // background icon breathing, low opacity, 0..255
    float m_menuBgIconOpacityMax = 64.0f;  // background icon breathing, high opacity, 0..255
    float m_menuBgIconColorR = 32.0f;      // background icon tint, red 0..255
    float m_menuBgIconColorG = 32.0f;      // background icon tint, green 0..255
    float m_menuBgIconColorB = 255.0f;     // background icon tint, blue 0..255
    float m_menuTipsScale = 1.0f;          // tip picture scale

    // --- Menu framework: rank display ---
    float m_rankLabelScale = 0.8f;    // rank letter scale
    float m_rankStartDelay = 1.5f;    // s before the first rank letter drops, less the elapsed time
    float m_rankLetterDelay = 0.1f;   // s between rank letters
    float m_rankChangeScale = 0.8f;   // change line letter scale, times the rank letter scale
    float m_rankDownColorR = 255.0f;  // rank-down line colour, red 0..255
    float m_rankDownColorG = 96.0f;   // rank-down line colour, green 0..255
    float m_rankDownColorB = 96.0f;   // rank-down line colour, blue 0..255
    float m_rankUpColorR = 96.0f;     // rank-up line colour, red 0..255
    float m_rankUpColorG = 96.0f;     // rank-up line colour, green 0..255
    float m_rankUpColorB = 255.0f;    // rank-up line colour, blue 0..255

    // --- Background gradient and modal panels ---
    float m_bgTopColorR = 0.0f;        // background gradient top, red 0..255 (also modal panels)
    float m_bgTopColorG = 16.0f;       // background gradient top, green 0..255
    float m_bgTopColorB = 38.0f;       // background gradient top, blue 0..255
    float m_bgBottomColorR = 20.0f;    // background gradient bottom, red 0..255
    float m_bgBottomColorG = 50.0f;    // background gradient bottom, green 0..255
    float m_bgBottomColorB = 120.0f;   // background gradient bottom, blue 0..255
    float m_modalPanelAlpha = 172.0f;  // opacity of every modal panel

    // --- Top and start menus ---
    float m_topRankDelay = 1.0f;   // s before the rank display may be built
    float m_startMenuTime = 3.0f;  // s the start menu stays before it slides out

    // --- Practice grid and Try Mode menu ---
    int32_t m_practiceFreeStage = 16;    // stages from this index on are always open
    float m_stageLabelScale = 1.0f;      // stage name label scale
    float m_rankMenuRankElapsed = 1.0f;  // elapsed time handed to its rank display, s

    // --- Game-over menu ---
    float m_gameOverHighlightDelay = 1.5f;     // s before the Share item's first attention shake
    float m_gameOverHighlightInterval = 1.5f;  // s between its attention shakes
    int32_t m_gameOverInterstitialNum = 3;     // every this-many-th game-over shows an interstitial
    float m_gameOverRankDelay = 1.0f;          // s before the rank display may be built
    float m_tipsFontSize = 15.0f;              // tip font size, points
    float m_tipsSmallFontSize = 11.0f;         // font size of the long tips, points
    float m_achievementScore1 = 10000.0f;      // score for the first score achievement
    float m_achievementScore2 = 20000.0f;      // score for the second score achievement
    float m_achievementScore3 = 50000.0f;      // score for the third score achievement

    // --- Information notice ---
    int32_t m_infomationNumber = 124;  // number of the current notice
    float m_infoJumpDelay = 1.0f;      // s from Rate to the store page

    // --- Review request and +1 dialogs ---
    float m_reviewStarDelay = 1.0f;     // s before the review stars slide in
    float m_plusOneButtonDelay = 1.0f;  // s before the host's +1 button shows

    // --- Saved settings ---
    float m_moveHighlightInterval = 10.0f;  // one attention pulse per this many checks (as integer)
    int32_t m_volumeLevelMax = 4;           // highest volume level
    float m_volumeLevelStep = 0.25f;        // volume per level, 0..1

    // --- Settings menu ---
    float m_settingCaptionScale = 0.85f;  // caption scale of the settings items

    // --- Setting panels ---
    float m_panelFormationPreviewDelay = 0.65f;  // s before a new keypad preview slides in

    // --- Music selection menu ---
    float m_musicLabelScale = 1.0f;    // track number label scale
    int32_t m_musicNewTrackFrom = 10;  // track items from this index on carry the new badge
    int32_t m_musicLockTrackFrom = 5;  // track items from this index on can be locked
};
