// A hit work's solid boxes on their own: placing, replacing and removing boxes by key, and the
// riders each box takes in a frame. The works only stand for riders.
#include "game/framework/work/cSolidBoxes.h"

#include <gtest/gtest.h>

#include "game/framework/work/cHitWork.h"

namespace {

QorObjAdjust::SPtr makeBox(float width) {
    return QorObjAdjust::SPtr(new QorObjAdjust(nullptr, 0.0f, 0.0f, width, 8.0f, 0));
}

TEST(cSolidBoxes, ABoxPlacedUnderAKeptKeyReplacesTheOldOneAndKeepsItsRiders) {
    cSolidBoxes boxes;
    cHitWork::SPtr rider(new cHitWork(0, 0, 0, 0));
    const QorObjAdjust::SPtr first = makeBox(16.0f);
    boxes.place(3, first);
    ASSERT_TRUE(boxes.addRider(*first, *rider));

    const QorObjAdjust::SPtr second = makeBox(32.0f);
    cSolidBoxes::SolidBox& entry = boxes.place(3, second);
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(entry.box.get(), second.get());
    ASSERT_EQ(entry.riders.size(), 1u);
    EXPECT_EQ(entry.riders.front().get(), rider.get());

    EXPECT_EQ(boxes.find(4), nullptr);
    EXPECT_EQ(boxes.find(3), &entry);
    boxes.remove(3);
    EXPECT_EQ(boxes.find(3), nullptr);
}

TEST(cSolidBoxes, ARiderIsTakenOnceAndOnlyByTheBoxItStandsOn) {
    cSolidBoxes boxes;
    cHitWork::SPtr rider(new cHitWork(0, 0, 0, 0)), other(new cHitWork(0, 0, 0, 0));
    const QorObjAdjust::SPtr a = makeBox(16.0f), b = makeBox(16.0f), elsewhere = makeBox(16.0f);
    boxes.place(1, a);
    boxes.place(2, b);

    EXPECT_TRUE(boxes.addRider(*b, *rider));
    EXPECT_TRUE(boxes.addRider(*b, *rider));
    EXPECT_TRUE(boxes.addRider(*b, *other));
    EXPECT_FALSE(boxes.addRider(*elsewhere, *rider));
    EXPECT_TRUE(boxes.find(1)->riders.empty());
    EXPECT_EQ(boxes.find(2)->riders.size(), 2u);
}

}  // namespace
