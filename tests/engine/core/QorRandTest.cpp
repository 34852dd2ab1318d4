#include "engine/core/QorRand.h"

#include <gtest/gtest.h>

TEST(QorRand, ConstructionStateDrawsTheKnownSequence) {
    QorRand rand;
    EXPECT_EQ(rand.next(), 3701687786u);
    EXPECT_EQ(rand.next(), 458299110u);
    EXPECT_EQ(rand.next(), 2500872618u);
    // The words shift down: the third draw's predecessor is now z.
    EXPECT_EQ(rand.getZ(), 458299110u);
}

TEST(QorRand, SetStateReproducesAndRefusesAllZero) {
    QorRand a(1, 2, 3, 4);
    QorRand b;
    b.setState(1, 2, 3, 4);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(a.next(), b.next()) << k;

    QorRand zero(0, 0, 0, 0);
    EXPECT_EQ(zero.getX(), QorRand::kInitX);
    EXPECT_EQ(zero.next(), 3701687786u);

    // One non-zero word is a valid state and is kept as given.
    QorRand single(0, 0, 0, 1);
    EXPECT_EQ(single.getW(), 1u);
    EXPECT_NE(single.next(), 0u);
}
