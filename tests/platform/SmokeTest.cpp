#include <gtest/gtest.h>
#include "core/GlobaliCore.h"

TEST(Smoke, GlobalsReset) {
    core::PathBase = "x/";
    core::ResetPercorsiStazione();
    EXPECT_TRUE(core::PathBase.isEmpty());
}
