#pragma once

#include <functional>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"
#include "game/widgets/kArrowDirection.h"

class CTilvCircle;

// The on-screen number keypad: ten digit keys in one of five formations (plus
// the pause key in play), the digits typed so far, the typed number shown above
// the keys, and the missed answer shown at an enemy.
//
// An entry is read twice: as typed, and with every digit replaced by the
// neighbouring key that lay nearest to its touch. When the typed reading misses
// the enemy aimed at, the session manager tries the neighbour reading, which
// forgives near-miss taps.
//
// The keypad has no node of its own: its keys live in the keypad layer the
// session hands it, whose coordinates are the window's.
class CTilvInputNumber {
public:
    // One key of a formation table: its digit and its place as fractions of the window.
    struct FormationKey {
        int digit;
        float x;
        float y;
    };
    static constexpr int kFormationNum = 5;
    static constexpr int kPauseKey = 10;  // built like a digit key, tagged 110

    // How a running tutorial limits the keys; a normal game has none of it.
    struct Lesson {
        bool running = false;
        int acceptedKey = -1;          // the one digit that types
        bool clearTapAllowed = false;  // whether a tap beside the keys may throw the entry away
    };
    // What the keypad asks of the game around it; the session manager fills these in when it
    // hands over its layer. Left empty, the keypad is never paused, types every key and tells
    // no one.
    struct Hooks {
        std::function<bool()> paused;       // touches do nothing while it answers true
        std::function<void()> keyTouched;   // a key (even one refused) was touched
        std::function<void()> pauseKey;     // the pause key was pressed outside a tutorial
        std::function<Lesson()> lesson;     // the limits of a running tutorial
        std::function<void()> cancelSound;  // an entry was thrown away: its sound follows shortly
        std::function<void()> lessonStep;   // the tutorial's awaited key or clearing tap came
    };

    static CTilvInputNumber& GetInstance();
    // Back to the state of a fresh start (tests).
    void resetForTests();
    virtual ~CTilvInputNumber();

    // The layer the keys live in (the session's keypad layer).
    void setLayer(eng::Node* layer) { m_layer = layer; }
    eng::Node* getLayer() const { return m_layer.get(); }

    // The keys of formation `type` (0..4) in creation order, which also decides
    // which key wins where touch boxes overlap; the last row has a negative digit.
    static const FormationKey* getFormation(int type);

    // Builds the keys of the saved formation (and the pause key when asked) and
    // starts an empty entry. Keys already there are left alone.
    void init(bool withPauseKey);
    // One key at (x, y) in the keypad layer, tagged 100 + digit.
    CTilvCircle* entryNumber(int digit, float x, float y);
    // The key of `digit` (the first one when a formation has two), or null.
    CTilvCircle* getNode(int digit) const;
    void setArrow(int digit, kArrowDirection direction);
    void clearArrow(int digit);

    // One touch handed over by the session manager; true when a key took it.
    // A touch that adds no digit throws the entry away (unless it was just reset).
    bool touch(const eng::Vec2& point);
    // Appends a digit and its neighbour reading (-1: the digit itself); nothing
    // once the entry is full.
    void addInputNumber(int digit, int subDigit);
    // The key other than `excluded` nearest to `point`, strictly within `radius`.
    CTilvCircle* getTouchNearInputCircle(const eng::Vec2& point, const eng::Node* excluded,
                                         float radius) const;

    // Empties the entry; the display is the caller's (clearDisplay).
    void clear();
    // The round is over: the display goes and the entry is emptied.
    bool finish();
    // Sends the display away below the keys; the cancel sound follows shortly when asked.
    void clearDisplay(bool withCancelSound);

    int getInputNumber() const { return digitValue(inputDigits); }
    int getInputSubNumber() const { return digitValue(inputSubDigits); }

    // Shows `number` above the keys (nothing below 1).
    void updateDisplayInputNumber(int number, bool withEffect);
    // A missed answer fading out above the enemy at `position`.
    void displayMissNumber(const eng::Vec2& position, int number);

    // -1 marks an empty slot; slots fill from the first.
    std::vector<int> inputDigits;
    std::vector<int> inputSubDigits;
    // Set by an appended digit or a reset; a touch that ends with it clear discards the entry.
    bool keepEntry = false;
    int inputNumber = 0;
    int inputSubNumber = 0;
    Hooks hooks;

private:
    CTilvInputNumber();

    // The decimal value of the filled slots, wrapping like 32-bit arithmetic.
    static int digitValue(const std::vector<int>& digits);
    // The largest node scale at which `key`, pulsing up to `pulseScale`, stays on the screen.
    static float fitInWindow(const CTilvCircle* key, float pulseScale);
    void emptyEntry();
    // The keypad child under `point`, in child order.
    CTilvCircle* findTouchedKey(const eng::Vec2& point) const;
    bool isPaused() const { return hooks.paused && hooks.paused(); }
    Lesson lesson() const { return hooks.lesson ? hooks.lesson() : Lesson(); }

    eng::RefPtr<eng::Node> m_layer;
};
