#pragma once

namespace eng {

// Keys the game reacts to. The platforms translate their own key codes:
// the phone's Back key, and Escape on desktop, both arrive as Back. Digit keys
// (the top row and the number pad alike) and letters carry their characters.
enum class KeyCode : int {
    Unknown = 0,
    Back = 6,
    Digit0 = '0',
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    P = 'P',
};

// The digit a digit key types; -1 for every other key.
constexpr int digitOfKey(KeyCode key) {
    const int offset = static_cast<int>(key) - static_cast<int>(KeyCode::Digit0);
    return offset >= 0 && offset <= 9 ? offset : -1;
}

// The key of a digit 0..9.
constexpr KeyCode keyOfDigit(int digit) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + digit);
}

}  // namespace eng
