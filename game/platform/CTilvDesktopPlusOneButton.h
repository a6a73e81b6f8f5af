#pragma once

// The desktop's own "+1" button: where a phone shows its platform's button over the "+1" dialog,
// the desktop shows a round button in the game's style above everything. A tap on it counts as a
// "+1" given, which the dialog polls for. One button at most.
class CTilvDesktopPlusOneButton {
public:
    CTilvDesktopPlusOneButton() = delete;

    static constexpr int kTag = 1001;     // in the running scene, above the dialogs
    static constexpr int kZOrder = 1000;  // dialogs sit at 900

    static void show();
    static void remove();
    static bool isShown();
    // 1 once the button was tapped; what the host reports to the dialog.
    static int getSuccess();
    static void setSuccess(int state);
};
