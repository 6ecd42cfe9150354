#include <gtest/gtest.h>
#include "links/GlobaliLinks.h"

TEST(Smoke, GlobalsReset) {
    links::PathBase = "x/";
    links::ResetGlobaliLinks();
    EXPECT_TRUE(links::PathBase.isEmpty());
}
