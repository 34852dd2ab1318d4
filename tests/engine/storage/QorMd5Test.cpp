/*
 * Compares the hexadecimal MD5 of known texts with their published digests, then checks input that
 * is not plain text. Data file names on disk are made from these digests, so a changed result
 * would make existing files unfindable.
 */
#include "engine/storage/QorMd5.h"

#include <gtest/gtest.h>

TEST(QorMd5, MatchesTheRfc1321TestSuite) {
    struct Case { const char* text; const char* digest; };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) EXPECT_EQ(md5Hex(c.text), c.digest) << '"' << c.text << '"';
}

TEST(QorMd5, HashesEmbeddedZeroAndHighBytes) {
    // The digest covers every byte given, including zeros and bytes above 0x7f.
    std::string text("a\0b\xc3\xa9", 5);
    // The length of 5 given above keeps the zero in the string. Hashing that stopped there would
    // give the digest of "a".
    EXPECT_NE(md5Hex(text), md5Hex("a"));
    EXPECT_EQ(md5Hex(text).size(), 32u);
}
