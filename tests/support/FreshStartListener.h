#pragma once

#include <gtest/gtest.h>

// Installed by the test main: every test starts and ends on a fresh start, whatever its fixture.
class FreshStartListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;
};
