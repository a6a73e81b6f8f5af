#include <gtest/gtest.h>

#include "tests/support/FreshStartListener.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Owned by gtest from here on.
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStartListener());
    return RUN_ALL_TESTS();
}
