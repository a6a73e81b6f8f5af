#pragma once

namespace eng {

// Keys the game reacts to. The platforms translate their own key codes:
// the phone's Back key, and Escape on desktop, both arrive as Back.
enum class KeyCode : int {
    Unknown = 0,
    Back = 6,
};

}  // namespace eng
