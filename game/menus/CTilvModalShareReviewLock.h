#pragma once

#include "game/menus/CTilvModalNode.h"

// The review request: rate the game in the store, which also opens locked music. create shows it
// with five lit stars under the text.
class CTilvModalShareReviewLock : public CTilvModalNode {
public:
    static constexpr int kTag = 804;
    static constexpr int kIndexYes = 0;
    static constexpr int kIndexNo = 1;

    static CTilvModalShareReviewLock* create(bool review);
    void hit(const eng::Vec2& position, int index, CTilvCircle* circle) override;
    // Yes: the store page, the review counted, and the music menu rebuilt when music was locked.
    void selectMenuReview();
    void closeSoundMenu();
    void close();
    const char* menuClassName() const override { return "CTilvModalShareReviewLock"; }

    int panelTag = 402;
    // The argument of create; every caller asks for a review, so nothing reads it yet.
    bool review = true;

private:
    CTilvModalShareReviewLock() = default;
};
