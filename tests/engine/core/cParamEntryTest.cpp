/*
 * Checks that a parameter entry keeps its value as four raw bytes with a type tag, and that the
 * getters reinterpret those bytes. The tests write through static init functions, which set name,
 * type and value together, and read back through typed getters or the byte array. Name hashes are
 * tested apart from the values, since they depend on the name alone.
 */
#include "engine/core/cParamEntry.h"

#include "engine/core/QorHashName.h"

#include <gtest/gtest.h>

namespace {
const char* const kName = "0_\xe5\x8f\xb3\xe9\xa0\xad\xef\xbc\x9a[a:b:c:d]";  // a Japanese name with options
}

TEST(cParamEntry, DefaultEntry) {
    const cParamEntry entry;
    EXPECT_EQ(entry.type, cParamEntry::kTypeUnsigned);
    // Only the text is valid at first; the hash is worked out when getNameHash() first asks for
    // it.
    EXPECT_EQ(entry.name.getValidFlags(), QorKEMString::kValidText);
    EXPECT_EQ(entry.getUnsigned(), 0u);
    EXPECT_EQ(entry.getNameHash(), 0xcde723a5u);
}

TEST(cParamEntry, ValuesAndTypes) {
    cParamEntry entry;
    cParamEntry::initFloat(entry, "speed", 60.0f);
    EXPECT_EQ(entry.type, cParamEntry::kTypeFloat);
    EXPECT_EQ(entry.getUnsigned(), 0x42700000u);
    EXPECT_EQ(entry.value[3], 0x42);  // little-endian pattern
    EXPECT_EQ(entry.getFloat(), 60.0f);

    cParamEntry::initInteger(entry, "wait", -3);
    EXPECT_EQ(entry.type, cParamEntry::kTypeInteger);
    EXPECT_EQ(entry.getInteger(), -3);
    // The same four bytes read without a sign: 2^32 - 3.
    EXPECT_EQ(entry.getUnsigned(), 0xfffffffdu);

    cParamEntry::initUnsigned(entry, "life", 0x01020304u);
    EXPECT_EQ(entry.type, cParamEntry::kTypeUnsigned);
    EXPECT_EQ(entry.getByte(0), 4);
    EXPECT_EQ(entry.getByte(3), 1);
    // An index past the fourth byte gives 0 instead of reading beyond the value.
    EXPECT_EQ(entry.getByte(4), 0);

    cParamEntry::initFlags(entry, "flags", 0x80000003u);
    EXPECT_EQ(entry.type, cParamEntry::kTypeFlags);
    EXPECT_EQ(entry.getUnsigned(), 0x80000003u);

    cParamEntry::initBytes(entry, kName, {4, 4, 6, 2});
    EXPECT_EQ(entry.type, cParamEntry::kTypeBytes);
    const uint8_t expected[4] = {4, 4, 6, 2};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(entry.value[k], expected[k]) << k;

    // A re-initialised entry starts from the default: no byte of the previous value survives.
    cParamEntry::initBytes(entry, "short", {9});
    EXPECT_EQ(entry.getUnsigned(), 9u);
    // Only the first four of the six bytes are kept, and 1 becomes the lowest byte.
    cParamEntry::initBytes(entry, "long", {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(entry.getUnsigned(), 0x04030201u);
}

// Two signed 16-bit values fill the 4-byte value area, first value first, little-endian.
TEST(cParamEntry, ShortList) {
    cParamEntry entry;
    cParamEntry::initBytes(entry, "old", {9, 9, 9, 9});
    cParamEntry::initShortList(entry, "angles", {-200, -230});
    EXPECT_EQ(entry.type, cParamEntry::kTypeShortList);
    EXPECT_EQ(entry.getShort(0), -200);
    EXPECT_EQ(entry.getShort(1), -230);
    EXPECT_EQ(entry.getShort(2), 0);
    // -200 is 0xff38 and fills the low half; -230 is 0xff1a and fills the high half.
    EXPECT_EQ(entry.getUnsigned(), 0xff1aff38u);

    cParamEntry::initShortList(entry, "one", {32});
    EXPECT_EQ(entry.getShort(0), 32);
    EXPECT_EQ(entry.getShort(1), 0);  // nothing of the previous list survives
}

#if !defined(NDEBUG) && GTEST_HAS_DEATH_TEST
TEST(cParamEntryDeathTest, ShortListLongerThanTheValueArea) {
    cParamEntry entry;
    // Unlike a byte list, which is cut to fit, an overlong short list stops the program with a
    // message.
    EXPECT_DEATH(cParamEntry::initShortList(entry, "four", {1, 2, 3, 4}), "at most two");
}
#endif

TEST(cParamEntry, NameHash) {
    cParamEntry a, b, empty;
    cParamEntry::initFloat(a, kName, 1.0f);
    // Type and value differ from those of a, so equal hashes show that only the name counts.
    cParamEntry::initUnsigned(b, kName, 2);
    cParamEntry::initInteger(empty, "", 0);
    EXPECT_EQ(a.getNameHash(), b.getNameHash());
    EXPECT_EQ(a.getNameHash(), hashName(kName));
    EXPECT_EQ(empty.getNameHash(), 0xcde723a5u);
    EXPECT_TRUE(a.name.getValidFlags() & QorKEMString::kValidHash);  // computed once, then cached
    EXPECT_STREQ(a.name.getCStr(), kName);
}
