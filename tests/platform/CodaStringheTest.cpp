/*
 * Checks that the string queue returns strings in insertion order, that taking from a drained one
 * yields an empty string, and that Svuota discards what is still waiting.
 */
#include "platform/CodaStringhe.h"

#include <gtest/gtest.h>

TEST(CodaStringhe, FirstInFirstOutAndEmptyWhenDrained) {
    platform::CodaStringhe coda;
    EXPECT_EQ(coda.Preleva(), QString());
    coda.Aggiungi("A");
    coda.Aggiungi("");
    coda.Aggiungi("C");
    EXPECT_EQ(coda.Conta(), 3);
    EXPECT_EQ(coda.Preleva(), "A");
    EXPECT_EQ(coda.Preleva(), "");
    EXPECT_EQ(coda.Conta(), 1);
    EXPECT_EQ(coda.Preleva(), "C");
    EXPECT_EQ(coda.Preleva(), QString());
    EXPECT_EQ(coda.Conta(), 0);
    coda.Aggiungi("D");
    coda.Svuota();
    EXPECT_EQ(coda.Conta(), 0);
    EXPECT_TRUE(coda.Preleva().isEmpty());
}
