#pragma once

#include "game/menus/CTilvModalNode.h"

// The review request: rate the game in the store, which also opens locked music. create shows it.
class CTilvModalShareReviewLock : public CTilvModalNode {
public:
    static CTilvModalShareReviewLock* create(bool review);
    void close();
    const char* menuClassName() const override { return "CTilvModalShareReviewLock"; }

private:
    CTilvModalShareReviewLock() = default;
};
