#pragma once

class CTilvMenuNode;
class CTilvModalNode;

// How one screen hands over to the next: the next menu joins the running scene, becomes the
// session's current menu and drops in while the old one slides away. Modals go the same way with
// the current-modal reference.
class CTilvMenuFlow {
public:
    CTilvMenuFlow() = delete;

    // Adds `next` to the running scene, makes it current and slides it in.
    static void show(CTilvMenuNode* next);
    // `from` slides out; `next` is shown. Does nothing when `next` is null.
    static void passControl(CTilvMenuNode* from, CTilvMenuNode* next);
    // Adds the modal above everything, makes it the current modal and slides it in.
    static void showModal(CTilvModalNode* modal);
    // The modal is no longer current (it slides out on its own).
    static void releaseModal(const CTilvModalNode* modal);
    // Back was pressed this frame and is the menu's to answer: it is not leaving already, and no
    // dialog stands in front of it (a menu must not go from under a dialog).
    static bool backRequested(const CTilvMenuNode* menu);
};
