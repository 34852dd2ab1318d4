/*
 * Pins the name hash to fixed values: each character is added to the running value, which is then
 * multiplied by 141 in 32 bits, so "a" gives (0xcde723a5 + 97) * 141 = 0x684ed74e.
 */
#include "engine/core/QorHashName.h"

#include <gtest/gtest.h>

TEST(HashName, KnownValues) {
    struct Case { const char* text; uint32_t hash; };
    const Case cases[] = {
        {"", 0xcde723a5u},
        {"main", 0x06d4550eu},
        {"a", 0x684ed74eu},
        {"COMMON", 0x3f5711e6u},
        {"\xc3\xa9", 0x733c77bdu},  // "é": both bytes count as negative
    };
    for (const Case& c : cases) EXPECT_EQ(hashName(c.text), c.hash) << c.text;
    EXPECT_EQ(hashName(nullptr), 0u);
}

TEST(HashName, HighBytesAreSigned) {
    // 0xE9 adds -23: (seed - 23) * 141, not (seed + 233) * 141.
    EXPECT_EQ(hashName("\xe9"), (kHashNameSeed - 23u) * 141u);
    EXPECT_EQ(hashName("main", 4), hashName("main"));
    // The explicit length ends the text: the X after four characters is not hashed.
    EXPECT_EQ(hashName("mainX", 4), hashName("main"));
}
