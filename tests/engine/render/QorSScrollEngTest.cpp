/*
 * Checks the search for solid boxes in the way of a moving box, and the push that takes the moving
 * box out of them. A Stage hands the engine a record array and puts one solid into the ring that
 * starts at adjustRoot(). The tests call findAdjust for a plain overlap and pushOutOfAdjusts for
 * an overlap after a movement, then resume a search from an earlier hit. The last test takes the
 * record away, after which both searches come back empty.
 */
#include "engine/render/QorSScrollEng.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A box at x -24 touches the solid's low edge at -16, and findAdjust counts that as an overlap, so
// a push to the low side goes 1/256 further. Touching the high edge does not count, so a push
// there ends exactly on it.
constexpr float kMargin = 1.0f / 256.0f;

// The stage record of a scene and a 32 x 32 solid centred at the origin.
struct Stage {
    QorSScrollEng engine;
    QorObject::SPtr record[QorSScrollEng::kRecordSlots];
    QorObject solidOwner, mover;
    QorObjAdjust::SPtr solid;
    Stage() {
        engine.setStageRecord(record);
        solid = new QorObjAdjust(&solidOwner, 0.0f, 0.0f, 32.0f, 32.0f, 0x4);
        solid->moveTo(QorVec3());
        engine.adjustRoot()->append(solid.get());
    }
};

TEST(QorSScrollEng, PushOutOfAdjusts) {
    struct Case {
        const char* what;
        float x, y, w, h, dx, dy;
        float solidDx;
        uint32_t mask;
        bool ownSolid;
        bool found;
        float outX, outY;
    };
    // The push is measured from the moved box. In the first case the centre goes from -25 to -21
    // and the right edge to -13, so reaching -16 takes -3 and the margin. In the case entered from
    // +y the low edge was at 18, above the solid's 16, and is now at 8: the push is 8 along y
    // although 6 along x would do.
    const Case cases[] = {
        {"toward +x: stops 1/256 short of the left edge", -25, 0, 16, 16, 4, 0, 0, 0, false, true, -3.0f - kMargin, 0},
        {"toward -x: exactly onto the right edge", 25, 0, 16, 16, -4, 0, 0, 0, false, true, 3.0f, 0},
        {"toward +y: 1/256 short of the low edge", 0, -25, 16, 16, 0, 4, 0, 0, false, true, 0, -3.0f - kMargin},
        {"standing still inside: the shorter way out", 10, 2, 8, 8, 0, 0, 0, 0, false, true, 10.0f, 0},
        {"deep inside moving +x: along y, shorter than back", 4, 0, 8, 8, 4, 0, 0, 0, false, true, 0, 20.0f},
        {"a solid moving with the box: relative movement 0", 4, 0, 8, 8, 4, 0, 4, 0, false, true, 12.0f, 0},
        {"the owner's own solid is passed", -25, 0, 16, 16, 4, 0, 0, 0, true, false, 0, 0},
        {"a masked kind is passed", -25, 0, 16, 16, 4, 0, 0, 0x4, false, false, 0, 0},
        {"a mask that misses the kind", -25, 0, 16, 16, 4, 0, 0, 0x2, false, true, -3.0f - kMargin, 0},
        {"entered from +y: back on top though x is shorter", 14, 22, 8, 8, 0, -10, 0, 0, false, true, 0, 8.0f},
        {"already beside it: the shorter x push", 14, 12, 8, 8, 0, -4, 0, 0, false, true, 6.0f, 0},
        {"the moved box misses", -40, 0, 16, 16, 4, 0, 0, 0, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        Stage stage;
        // The two moves make solidDx the solid's last movement while it still ends at the origin.
        stage.solid->moveTo(QorVec3(-c.solidDx, 0.0f, 0.0f));
        stage.solid->moveTo(QorVec3());
        // The 9s show that a search without a hit sets x and y to 0 instead of leaving them.
        QorVec3 out(9.0f, 9.0f, 9.0f);
        const QorObjectBase* owner = c.ownSolid ? &stage.solidOwner : &stage.mover;
        QorObjAdjust* hit =
            stage.engine.pushOutOfAdjusts(owner, nullptr, c.x, c.y, c.w, c.h, c.dx, c.dy, c.mask, out);
        EXPECT_EQ(hit != nullptr, c.found) << c.what;
        EXPECT_FLOAT_EQ(out.x, c.outX) << c.what;
        EXPECT_FLOAT_EQ(out.y, c.outY) << c.what;
    }
}

TEST(QorSScrollEng, FindAdjustCountsEdgesOnTheLowEdgesOnly) {
    Stage stage;
    QorObject other;
    struct Case {
        float x, y;
        bool overlaps;
    };
    // 16 x 16 boxes: right edge on the solid's left edge, left edge on its right edge, and the
    // same for y.
    const Case cases[] = {{-24, 0, true}, {24, 0, false}, {0, -24, true}, {0, 24, false}, {-24.01f, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(stage.engine.findAdjust(&other, c.x, c.y, 16, 16) != nullptr, c.overlaps) << c.x << "," << c.y;
    // This box lies right on the solid, but an owner does not collide with its own box.
    EXPECT_EQ(stage.engine.findAdjust(&stage.solidOwner, 0, 0, 16, 16), nullptr);
}

TEST(QorSScrollEng, ACallFromAfterTheReturnedBoxFindsTheNextOne) {
    Stage stage;
    QorObject owner2;
    // This pointer keeps the second box alive; being in the ring does not, which the reset below
    // relies on.
    QorObjAdjust::SPtr second(new QorObjAdjust(&owner2, 0.0f, 0.0f, 8.0f, 8.0f, 0));
    second->moveTo(QorVec3(2.0f, 0.0f, 0.0f));
    stage.engine.adjustRoot()->append(second.get());
    QorVec3 out;
    QorObjAdjust* first = stage.engine.pushOutOfAdjusts(&stage.mover, nullptr, 0, 0, 4, 4, 1, 0, 0, out);
    EXPECT_EQ(first, stage.solid.get());
    EXPECT_EQ(stage.engine.pushOutOfAdjusts(&stage.mover, first, 0, 0, 4, 4, 1, 0, 0, out), second.get());
    // The search stops at the end of the ring and does not come round to the solid again.
    EXPECT_EQ(stage.engine.pushOutOfAdjusts(&stage.mover, second.get(), 0, 0, 4, 4, 1, 0, 0, out), nullptr);
    // A box that dies leaves the ring.
    second.reset();
    EXPECT_EQ(stage.engine.pushOutOfAdjusts(&stage.mover, first, 0, 0, 4, 4, 1, 0, 0, out), nullptr);
}

TEST(QorSScrollEng, WithoutAStageRecordNothingIsFoundOrKept) {
    Stage stage;
    stage.engine.setStageRecord(nullptr);
    QorVec3 out(1.0f, 1.0f, 1.0f);
    EXPECT_EQ(stage.engine.findAdjust(&stage.mover, 0, 0, 16, 16), nullptr);
    EXPECT_EQ(stage.engine.pushOutOfAdjusts(&stage.mover, nullptr, 0, 0, 16, 16, 1, 0, 0, out), nullptr);
    EXPECT_EQ(out.x, 0.0f);
    EXPECT_EQ(stage.engine.adjustRoot(), nullptr);
    stage.engine.loadScrollData("Stage/Map01.scb");
    EXPECT_EQ(stage.engine.createScroll(1.0f, 0.0f), nullptr);
    // The array is still there but detached, so the load must not have put a loader into it.
    EXPECT_FALSE(stage.record[QorSScrollEng::kLoaderSlot]);
}

} // namespace
