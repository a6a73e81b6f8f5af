#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/FreshStartListener.h"

int main(int argc, char** argv) {
    // The software GL rasterizer starts a thread per core in every process that draws, and many
    // tests run side by side, each starting games that draw: drawing on the calling thread
    // instead gives the same pixels without hundreds of threads fighting for the cores. A value
    // set from outside is kept.
    ::setenv("LP_NUM_THREADS", "0", 0);
    ::testing::InitGoogleTest(&argc, argv);
    // Owned by gtest from here on.
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStartListener());
    return RUN_ALL_TESTS();
}
