#pragma once

#include "game/menus/CTilvModalNode.h"

// The desktop's answer to "a newer version is out": a small dialog in the game's style that
// offers the store page (opened in the browser) or closes. It is a dialog of the game's own, so
// it blocks the menu under it and Back cannot leave that menu while it is up. When asked while
// another dialog or a game is on, it waits for the first moment with neither.
class CTilvDesktopVersionUpDialog : public CTilvModalNode {
public:
    static constexpr int kTag = 806;  // a blocking dialog
    static constexpr int kIndexStore = 0;
    static constexpr int kIndexClose = 1;
    static constexpr const char* kTextKey = "version_up_message";

    // Shows the dialog now, or as soon as no dialog and no game is on. One request at a time.
    static void request();
    // A request is waiting for its moment.
    static bool isPending();
    // Drops a waiting request (tests start from a fresh run).
    static void cancelPending();

    void hit(const eng::Vec2& position, int index, CTilvCircle* circle) override;
    void close();
    const char* menuClassName() const override { return "CTilvDesktopVersionUpDialog"; }

private:
    CTilvDesktopVersionUpDialog() = default;
    static bool canShowNow();
    static void show();
};
