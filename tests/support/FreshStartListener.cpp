/*
 * Forwards gtest's start and end events to FreshStart::reset, whichever test is running.
 */
#include "tests/support/FreshStartListener.h"

#include "tests/support/FreshStart.h"

void FreshStartListener::OnTestStart(const ::testing::TestInfo& /*test*/) {
    FreshStart::reset();
}

void FreshStartListener::OnTestEnd(const ::testing::TestInfo& /*test*/) {
    FreshStart::reset();
}
