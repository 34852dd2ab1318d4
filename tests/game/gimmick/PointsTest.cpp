/*
 * Tests retry points and return points through the start index and return id they leave in the
 * manager. A test places the points, sets the manager's values, moves or revives a player and
 * steps, so that a point can notice who is near. The braziers' labels are checked as well, slot 0
 * being the body and slot 1 the flame. Several tests first write a recognisable number into the
 * manager, so that a value left alone can be told from one written again.
 */
#include <gtest/gtest.h>

#include "engine/core/QorHashName.h"
#include "game/gimmick/stage/GmkRetryPoint.h"
#include "game/gimmick/stage/GmkReturnPoint.h"
#include "tests/game/gimmick/GimmickFixture.h"

namespace {

using gimmicktest::cGimmickFixture;

// The length given to fire_start. Tests step kFlame + 3 frames, which is enough for the flame to
// get past it to fire.
constexpr float kFlame = 5.0f;

class PointsTest : public testing::Test, public cGimmickFixture {
protected:
    PointsTest() {
        h.loadSequence("Set46_01.osb", cSceneHarness::describeLabels(
                                           {{"wait", 1}, {"light_on", 1}, {"fire_start", kFlame}, {"fire", 1}}));
    }
    GmkRetryPoint::cBody* retry(int32_t index, const QorVec3& at, uint32_t a = 0) {
        return place(new GmkRetryPoint::cBody(at, a, index, 0, 0, 0));
    }
    // The default area is 2 by 2 cells around the point with no offset, so it reaches 16 units to
    // each side.
    GmkReturnPoint::cBody* returnPoint(int32_t id, const QorVec3& at, uint32_t area = 0x0202) {
        return place(new GmkReturnPoint::cBody(at, 0, id, static_cast<int32_t>(area), 0, 0));
    }
};

TEST_F(PointsTest, ARetryPointBelowTheCurrentIndexLightsAtOnceAndChangesNothing) {
    manager->currentStartIndex = 5;
    manager->currentReturnId = 9;
    GmkRetryPoint::cBody* point = retry(3, QorVec3(500, 0, 0), 1);
    ASSERT_EQ(manager->startPoints.count(3), 1u);
    // The 1 given to retry() as its last argument arrives here as the flags of the start point.
    EXPECT_EQ(manager->startPoints[3].flags, 1u);
    step(kFlame + 3);
    EXPECT_EQ(point->getObjSeqLabel(0), hashName("light_on"));
    EXPECT_EQ(point->getObjSeqLabel(1), hashName("fire"));
    EXPECT_EQ(manager->currentStartIndex, 5);
    EXPECT_EQ(manager->currentReturnId, 9);
}

TEST_F(PointsTest, PassingARetryPointClearsTheReturnPointAndAReturnAreaSetsItAgain) {
    addFreePlayer(0, QorVec3(0, 0, 0));
    GmkRetryPoint::cBody* point = retry(2, QorVec3(200, 0, 0));
    GmkReturnPoint::cBody* area = returnPoint(0, QorVec3(400, 0, 0));
    // Any value but 0 would do: passing the retry point has to be seen to clear it.
    manager->currentReturnId = 77;
    step(3);
    EXPECT_EQ(point->getObjSeqLabel(0), hashName("wait"));
    movePlayer(0, QorVec3(230, 100, 0));  // within 2 cells of the point and 8 cells up
    step(2);
    EXPECT_EQ(manager->currentStartIndex, 2);
    EXPECT_EQ(manager->currentReturnId, 0);
    // Inside the area, which spans x 384 to 416 and y -16 to 16.
    movePlayer(0, QorVec3(400, 10, 0));
    step(2);
    EXPECT_EQ(static_cast<uint32_t>(manager->currentReturnId), area->key());
    // An id of 0 makes the point derive its key from its position, x in the upper 16 bits and y in
    // the lower.
    EXPECT_EQ(area->key(), (400u << 16) + 0u);
}

// Any live player passes a retry point: the second alone does, but not while it is down.
TEST_F(PointsTest, TheSecondPlayerAlonePassesARetryPointWhileAlive) {
    addFreePlayer(0, QorVec3(0, 0, 0));
    addFreePlayer(1, QorVec3(210, 20, 0));
    setAlive(1, false);
    // The second player is 10 units away, well within reach, so only being down keeps the index at
    // 0 for the first three steps.
    retry(1, QorVec3(200, 0, 0));
    step(3);
    EXPECT_EQ(manager->currentStartIndex, 0);
    setAlive(1, true);
    step(2);
    EXPECT_EQ(manager->currentStartIndex, 1);
}

TEST_F(PointsTest, ReturnIdsByPosition) {
    EXPECT_EQ(GmkReturnPoint::cBody::positionId(QorVec3(0.5f, 0.5f, 0)), 0u);
    // Fractions are cut off, so 3.9 gives 3, and y keeps its low 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(GmkReturnPoint::cBody::positionId(QorVec3(3.9f, 70000.0f, 0)), (3u << 16) + (70000u & 0xffffu));
}

TEST_F(PointsTest, AnExplicitIdReplacesOnlyALowerOneAndADerivedOneAlways) {
    addFreePlayer(0, QorVec3(0, 0, 0));
    returnPoint(7, QorVec3(100, 0, 0));
    GmkReturnPoint::cBody* derived = returnPoint(0, QorVec3(300, 0, 0));
    manager->currentReturnId = 9;
    step();
    movePlayer(0, QorVec3(100, 0, 0));
    step(2);
    // The explicit id 7 is lower than the current 9 and leaves it alone.
    EXPECT_EQ(manager->currentReturnId, 9);
    movePlayer(0, QorVec3(300, 0, 0));
    step(2);
    EXPECT_EQ(static_cast<uint32_t>(manager->currentReturnId), derived->key());
    // Leaving and coming back applies the point again.
    manager->currentReturnId = 5;
    movePlayer(0, QorVec3(600, 0, 0));
    step(2);
    movePlayer(0, QorVec3(300, 0, 0));
    step(2);
    EXPECT_EQ(static_cast<uint32_t>(manager->currentReturnId), derived->key());
}

TEST_F(PointsTest, TheReturnAreaIsPackedIntoTheThirdWord) {
    // 4 cells wide, 2 high, the centre 1 cell right and 2 up.
    GmkReturnPoint::cBody* area = returnPoint(0, QorVec3(100, 100, 0), 0x10200402u);
    float a[4];
    area->area(a);
    EXPECT_EQ(a[0], 116.0f);
    EXPECT_EQ(a[1], 132.0f);
    EXPECT_EQ(a[2], 32.0f);
    EXPECT_EQ(a[3], 16.0f);
}

TEST_F(PointsTest, CasualVariantsExistOnlyOnDifficultyTwo) {
    for (uint32_t difficulty : {0u, 2u}) {
        SCOPED_TRACE(difficulty);
        slot().params().difficulty = difficulty;
        h.links.slot.difficulty = difficulty;
        // Entries of the first round would otherwise be counted in the second.
        manager->startPoints.clear();
        manager->returnPoints.clear();
        QorWorkBase::SPtr r = GmkRetryPoint::createCasual(QorVec3(10, 0, 0), 0x60018, 0, 4, 0, 0, 0);
        QorWorkBase::SPtr p = GmkReturnPoint::createCasual(QorVec3(10, 0, 0), 0x60019, 0, 6, 0, 0, 0);
        place(r.get());
        place(p.get());
        step();
        const bool exists = difficulty == 2;
        EXPECT_EQ(r->endRequested == 0, exists);
        EXPECT_EQ(p->endRequested == 0, exists);
        EXPECT_EQ(manager->startPoints.count(4), exists ? 1u : 0u);
        EXPECT_EQ(manager->returnPoints.count(6), exists ? 1u : 0u);
    }
}

TEST_F(PointsTest, AFrozenBrazierLightsItsFlameAndShowsItselfLitAfterTheFreeze) {
    addFreePlayer(0, QorVec3(200, 0, 0));
    GmkRetryPoint::cBody* point = retry(1, QorVec3(200, 0, 0));
    QorTSharedPointer<cWork> ice(new cWork(0, 0, 0, 0));
    // Any work set as the ice makes the brazier count as frozen, so no freezing hit is needed. The
    // test takes it away by hand before it calls onFreezeEnd.
    point->freezing().ice = ice;
    step(kFlame + 3);
    EXPECT_EQ(point->getObjSeqLabel(1), hashName("fire"));
    EXPECT_EQ(point->getObjSeqLabel(0), hashName("wait"));
    point->freezing().ice = nullptr;
    point->onFreezeEnd();
    EXPECT_EQ(point->getObjSeqLabel(0), hashName("light_on"));
}

}  // namespace
