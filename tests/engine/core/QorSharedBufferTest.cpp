/*
 * Checks that a range over a shared buffer yields bytes only when it lies wholly inside, and that
 * a range holds a reference.
 */
#include "engine/core/QorSharedBuffer.h"

#include <gtest/gtest.h>

TEST(QorSharedBuffer, RangesReadOnlyInsideTheirBuffer) {
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(16));
    for (uint32_t i = 0; i < 16; ++i) buffer->data[i] = static_cast<uint8_t>(i);
    struct Case { uint32_t offset, length; bool inside; };
    // The last two cases wrap in 32 bits: 8 + 0xfffffff9 gives 1, which a plain offset + length <=
    // 16 test would accept.
    const Case cases[] = {{0, 16, true}, {4, 12, true}, {15, 1, true}, {16, 1, false}, {4, 13, false},
                          {0xffffffffu, 2, false}, {8, 0xfffffff9u, false}};
    for (const Case& c : cases) {
        QorSharedBufferRange range(buffer, c.offset, c.length);
        EXPECT_EQ(range.bytes() != nullptr, c.inside) << c.offset << "+" << c.length;
        if (c.inside) {
            EXPECT_EQ(range.bytes()[0], c.offset);
        }
    }
    QorSharedBufferRange copy(buffer, 2, 2);
    EXPECT_EQ(buffer->sharedCount(), 2);
}
