/*
 * Two getInstance() calls in a row must compare equal, for CTilvDefine and CTilvLayout alike.
 */
#include "game/app/CTilvDefine.h"

#include <gtest/gtest.h>

#include "game/app/CTilvLayout.h"

namespace {

TEST(CTilvDefine, EachRecordIsOneSharedInstance) {
    EXPECT_EQ(CTilvDefine::getInstance(), CTilvDefine::getInstance());
    EXPECT_EQ(CTilvLayout::getInstance(), CTilvLayout::getInstance());
}

}  // namespace
