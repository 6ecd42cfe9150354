/*
 * Gives PathBase a value first, so finding it empty proves the reset.
 */
#include "core/GlobaliCore.h"
#include <gtest/gtest.h>

TEST(Smoke, GlobalsReset) {
    core::PathBase = "x/";
    core::ResetPercorsiStazione();
    EXPECT_TRUE(core::PathBase.isEmpty());
}
