/*
 * Runs hit works through simulated frames and checks where they end up, whether they stand on
 * ground and which damage reaches them. The motion tests follow one path: build a harness, load a
 * small text map or place box platforms, add a work, give its position tracks a speed, step, then
 * compare. The expected numbers rest on 16-unit map cells and on a body whose position is the
 * middle of its feet, so changing the helper body's size shifts many of them at once. The spike
 * test adds a subclass that records the damage callbacks.
 */
#include "game/framework/work/cHitWork.h"
#include "game/framework/work/cPlWork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/work/BoxSides.h"
#include "tests/game/framework/work/HitWorkMaps.h"
#include "tests/support/game/cGameHarness.h"

namespace {

// As the last argument of setSpeed, a finite value is the number of frames the speed lasts (8
// units for 5 frames make 40), while this one keeps the track running for the whole test.
constexpr float kHitNever = QorObjMotion::kNeverEnds;
const cMapChip kSolid = kSolidChip;
const cMapChip kOneWay = kOneWayChip;

// No map is loaded and no camera is set, so the three steps also show that a bare work runs
// without either and does not ask to be ended.
TEST(cHitWork, StartsWithItsDefaultsAndStepsInTheHarness) {
    cGameHarness h;
    cHitWork::SPtr work(new cHitWork(0, 0, 0, 0));
    h.addToLayer(work.get(), 10);
    EXPECT_EQ(work->movement().flags, 0x50u);
    EXPECT_EQ(work->hits().flags, 0x10u);
    EXPECT_EQ(work->movement().sinkDepth, 16.0f);
    EXPECT_EQ(work->getMaxSpeedX(), 8.0f);
    EXPECT_EQ(work->getFrozenRenderPass(), 14);
    EXPECT_EQ(work->getHitParams()->attackScale, 1.0f);
    h.step(3);
    EXPECT_FALSE(work->endRequested);
}

TEST(cHitWork, BoxSidesNameTheAdjustRectangleByMinAndMaxY) {
    QorObjAdjust box(nullptr, 0, 0, 20, 10, 0x10);
    box.moveTo(QorVec3(100, 50, 0));
    // The box is placed by its centre, so each side lies half a size away: 100 - 20 / 2 = 90 and
    // 50 + 10 / 2 = 55.
    const cBoxSides s = boxSidesOf(box);
    EXPECT_EQ(s.minX, 90.0f);
    EXPECT_EQ(s.maxX, 110.0f);
    EXPECT_EQ(s.minY, 45.0f);  // the engine's "top"
    EXPECT_EQ(s.maxY, 55.0f);  // what a rider stands on
}

struct FallCase {
    const char* name;
    cMapChip floor;
    float speedY;
    uint32_t flags;
    float expectY;
    bool ground;
};

TEST(cHitWork, FallsAndRisesAgainstFloorsAndCeilings) {
    const FallCase cases[] = {
        {"solid floor stops a fall at its top", kSolid, -8.0f, 0x1, 32.0f, true},
        {"one-way floor stops a fall", kOneWay, -8.0f, 0x1, 32.0f, true},
        {"one-way floor lets a rise through", kOneWay, 8.0f, 0x9, 60.0f, false},
    };
    for (const FallCase& c : cases) {
        SCOPED_TRACE(c.name);
        cGameHarness h;
        // Rows are written top to bottom and a cell is 16 units, so the last row covers y 0 to 16
        // and the F row 16 to 32.
        h.loadMap(mapOf({"        ", "        ", "        ", "FFFFFFFF", "########"}, {{'#', kSolid}, {'F', c.floor}}));
        h.setCamera({64, 64, 0});
        const float startY = c.speedY < 0 ? 44.0f : 4.0f;
        cHitWork::SPtr w = makeBody(h, {40, c.speedY < 0 ? startY : 20.0f, 0}, c.flags);
        if (c.speedY > 0) w->setPosition({40, 20, 0});
        w->setSpeed(QorObjMotion::kPositionY, c.speedY, 5.0f);
        // The falling cases go from 44 to 36, then stop at 32 instead of 28 and must hold there
        // while the speed still runs. The rising case starts at 20, inside the F row, and covers
        // the full 5 * 8 = 40 units.
        h.step(5);
        EXPECT_EQ(w->getPosition().y, c.expectY);
        EXPECT_EQ(w->isOnGround(), c.ground);
    }
}

TEST(cHitWork, LandsOnTheFloorInTheMoveThatReachesIt) {
    cGameHarness h;
    h.loadMap(mapOf({"########", "########"}, {{'#', kSolid}}));
    h.setCamera({64, 64, 0});
    cHitWork::SPtr w = makeBody(h, {40, 44, 0}, 0x1);
    w->setSpeed(QorObjMotion::kPositionY, -8.0f, kHitNever);
    h.step(1);
    // One move leaves the body 4 above the floor, so it must not count as grounded yet.
    EXPECT_EQ(w->getPosition().y, 36.0f);
    EXPECT_FALSE(w->isOnGround());
    // The next move would end at 28. The position is put on 32 and ground is reported in this same
    // step, not a frame later.
    h.step(1);
    EXPECT_EQ(w->getPosition().y, 32.0f);
    EXPECT_TRUE(w->isOnGround());
    EXPECT_NE(w->movement().flags & cHitWork::kMoveFloor, 0u);
}

TEST(cHitWork, CeilingsStopOnlyWithTheCeilingFlag) {
    // Only bit 0x8 differs between the two runs, so the different results come from it alone.
    for (uint32_t flags : {0x1u, 0x9u}) {
        cGameHarness h;
        h.loadMap(mapOf({"########", "        ", "        ", "########"}, {{'#', kSolid}}));
        h.setCamera({64, 64, 0});
        cHitWork::SPtr w = makeBody(h, {40, 16, 0}, flags);
        w->setSpeed(QorObjMotion::kPositionY, 4.0f, 8.0f);
        h.step(8);
        // Unhindered, 8 moves of 4 carry the feet from 16 to 48. The ceiling row begins at 48 and
        // the body is 16 high, so with the flag the feet stop 1/256 short of 32, which keeps the
        // head just below the cell.
        if (flags == 0x9u) EXPECT_EQ(w->getPosition().y, 48.0f - 1.0f / 256.0f - 16.0f);
        else EXPECT_GT(w->getPosition().y, 40.0f);
    }
}

TEST(cHitWork, WallsSnapTheSidesAndOneWayCellsAreNeverWalls) {
    struct WallCase {
        cMapChip wall;
        float speedX;
        float expectX;
    };
    const WallCase cases[] = {
        {kSolid, -4.0f, 16.0f + 8.0f},                // left side on the cell's right side
        {kSolid, 4.0f, 112.0f - 1.0f / 256.0f - 8.0f},  // right side 1/256 short of the cell
        {kOneWay, -4.0f, 40.0f - 40.0f},
    };
    for (const WallCase& c : cases) {
        cGameHarness h;
        h.loadMap(mapOf({"W      W", "W      W", "########"}, {{'#', kSolid}, {'W', c.wall}}));
        h.setCamera({64, 64, 0});
        // The wall columns cover x 0 to 16 and 112 to 128. Ten moves of 4 from 64 reach 24 or 104,
        // where a half width of 8 meets the wall. The right side must stay 1/256 short because x
        // 112 already belongs to the wall cell.
        cHitWork::SPtr w = makeBody(h, {64, 16, 0}, 0x1);
        w->setSpeed(QorObjMotion::kPositionX, c.speedX, 10.0f);
        h.step(10);
        if (c.wall.flags == kOneWay.flags) EXPECT_LT(w->getPosition().x, 30.0f);
        else EXPECT_FLOAT_EQ(w->getPosition().x, c.expectX);
    }
}

// Every slope shape at columns 0, 7 and 15: the work comes to rest on the slope's surface at
// its column and stays there.
TEST(cHitWork, RestsOnSlopesAndStaysThere) {
    for (uint32_t shape = 1; shape < 32; ++shape) {
        // The cells are built from shape | 0x10, and 16 is the one value in the range whose low
        // four bits are zero, so it selects no slope.
        if (shape == 16) continue;
        for (int column : {0, 7, 15}) {
            SCOPED_TRACE("shape " + std::to_string(shape) + " column " + std::to_string(column));
            cGameHarness h;
            h.loadMap(mapOf({"   S    ", "########"}, {{'#', kSolid}, {'S', {shape | 0x10, 0}}}));
            h.setCamera({64, 64, 0});
            cHitWork::SPtr w = makeBody(h, {48.0f + column, 60, 0}, 0x1);
            // Without width the floor probes fall in the tested column; a wider body could be held
            // up by a neighbouring one.
            w->movement().body.width = 0.0f;
            w->setSpeed(QorObjMotion::kPositionY, -4.0f, kHitNever);
            // Twenty moves are ample: from 60 even the bottom of the slope cell is 44 units away,
            // which takes 11 moves of 4.
            h.step(20);
            // The feet rest one unit above the highest filled row, counted up from the cell's
            // bottom. Row 15 gives 16 + 15 + 1 = 32, the height of a whole chip.
            const float expect = 16.0f + QorScroll::slopeTopRow(shape | 0x10, column, 16, 16) + 1.0f;
            EXPECT_EQ(w->getPosition().y, expect);
            // The downward speed is still on, so sixty more frames would expose slow sinking that
            // the first check misses.
            h.step(60);
            EXPECT_EQ(w->getPosition().y, expect);
            EXPECT_TRUE(w->isOnGround());
        }
    }
}

// A body whose two floor columns stand over a whole chip and a slope chip, reached in one move:
// it rests on the higher of the two floors, whichever column proposes last.
TEST(cHitWork, AcrossASlopeAndAWholeChipTheHigherFloorHolds) {
    for (uint32_t shape = 1; shape < 32; ++shape) {
        if (shape == 16) continue;
        SCOPED_TRACE("shape " + std::to_string(shape));
        cGameHarness h;
        h.loadMap(mapOf({"  S#    ", "########"}, {{'#', kSolid}, {'S', {shape | 0x10, 0}}}));
        h.setCamera({64, 64, 0});
        // A half width of 8 at x 48 puts the two columns at 40 and 56, one in each cell. The first
        // move, from 33 towards 25, already passes the whole chip's top at 32, and no slope shape
        // reaches higher than that.
        cHitWork::SPtr w = makeBody(h, {48, 33, 0}, 0x1);
        w->movement().body.probeColumns = 2;
        w->setSpeed(QorObjMotion::kPositionY, -8.0f, kHitNever);
        h.step(10);
        EXPECT_EQ(w->getPosition().y, 32.0f);
        EXPECT_TRUE(w->isOnGround());
    }
}

TEST(cHitWork, ACameraClampAndMaxSpeedsLimitTheMove) {
    cGameHarness h;
    h.setCamera({0, 0, 0});
    cHitWork::SPtr w = makeBody(h, {210, 0, 0}, 0x20);
    w->setSpeed(QorObjMotion::kPositionX, 8.0f, 1.0f);
    h.step(1);
    // The camera sees 213 units either way, so the wished 218 is cut. This plain work is held by
    // its position, not by its side.
    EXPECT_EQ(w->getPosition().x, 213.0f);

    // A player's whole body stays on screen: his position stops half his width short of the edge.
    cPlWork::SPtr player(new cPlWork(0, 0, 0, 0));
    player->movement().body.width = 14.0f;
    player->movement().flags = 0x20;
    player->setPosition({-200, 0, 0});
    h.addToLayer(player.get(), 10);
    player->setSpeed(QorObjMotion::kPositionX, -8.0f, 1.0f);
    h.step(1);
    // Half of 14 is 7, so the limit is -213 + 7 = -206, while the free move would end at -208.
    EXPECT_EQ(player->getPosition().x, -206.0f);

    cHitWork::SPtr fast = makeBody(h, {0, 0, 0}, 0x0);
    fast->setSpeed(QorObjMotion::kPositionX, 12.0f, 1.0f);
    fast->setSpeed(QorObjMotion::kPositionY, -20.0f, 1.0f);
    h.step(1);
    // Each axis is limited on its own and keeps its sign: 12 becomes 8 and -20 becomes -8.
    EXPECT_EQ(fast->getPosition(), QorVec3(8, -8, 0));
}

// A platform that moves by its own tracks and carries riders.
cHitWork::SPtr makePlatform(cGameHarness& h, QorVec3 at, float dx, float dy, uint32_t flags = 0x10) {
    cHitWork::SPtr p(new cHitWork(0, 0, 0, 0));
    p->movement().flags = 0;
    p->setPosition(at);
    // The box reaches 16 to each side and 8 above the platform's position, so a rider of a
    // platform at y 0 stands at 8.
    const float box[4] = {0, 0, 32, 16};
    p->addObjAdjust(box, flags, 0);
    h.addToLayer(p.get(), 9);
    if (dx != 0) p->setSpeed(QorObjMotion::kPositionX, dx, kHitNever);
    if (dy != 0) p->setSpeed(QorObjMotion::kPositionY, dy, kHitNever);
    return p;
}

TEST(cHitWork, SolidBoxesCarryTheirRidersByTheCombiningRule) {
    struct CarryCase {
        float a, b;     // x movement of the two platforms
        float carried;  // per frame
    };
    // Pushes in the same direction do not add up; the larger one counts, so 3 and 5 carry by 5.
    // Opposed pushes do add up, so 3 and -5 carry by -2.
    const CarryCase cases[] = {{3, 5, 5}, {3, -5, -2}, {-3, -5, -5}, {3, 3, 3}};
    for (const CarryCase& c : cases) {
        cGameHarness h;
        h.setCamera({0, 0, 0});
        // The boxes cover x -32 to 0 and 0 to 32, so the rider at 0 stands half on each.
        cHitWork::SPtr p1 = makePlatform(h, {-16, 0, 0}, c.a, 0);
        cHitWork::SPtr p2 = makePlatform(h, {16, 0, 0}, c.b, 0);
        cHitWork::SPtr rider = makeBody(h, {0, 8, 0}, 0x3);
        h.step(3);
        // Three frames let the rider settle, so only the steady carry of the fourth is measured.
        const float x0 = rider->getPosition().x;
        h.step(1);
        EXPECT_FLOAT_EQ(rider->getPosition().x - x0, c.carried) << c.a << " " << c.b;
    }
}

// A body that lands across two boxes is lifted by the larger of their pushes, not by both.
TEST(cHitWork, LandingAcrossTwoBoxesLiftsOnce) {
    cGameHarness h;
    h.setCamera({0, 0, 0});
    cHitWork::SPtr p1 = makePlatform(h, {-16, 0, 0}, 0, 0);
    cHitWork::SPtr p2 = makePlatform(h, {16, 0, 0}, 0, 0);
    cHitWork::SPtr rider = makeBody(h, {0, 30, 0}, 0x3);
    rider->setSpeed(QorObjMotion::kPositionY, -5.0f, kHitNever);
    // The fall goes 25, 20, 15, 10 and then 5, which is 3 inside both boxes. One push of 3 gives
    // 8, the top of the boxes; adding both would give 11.
    h.step(10);
    EXPECT_EQ(rider->getPosition().y, 8.0f);
    EXPECT_TRUE(rider->isOnGround());
}

TEST(cHitWork, ARiderStaysExactlyOnTopOfARisingBox) {
    cGameHarness h;
    h.setCamera({0, 0, 0});
    cHitWork::SPtr p = makePlatform(h, {0, 0, 0}, 3, 2);
    cHitWork::SPtr rider = makeBody(h, {0, 8, 0}, 0x3);
    for (int frame = 0; frame < 30; ++frame) {
        h.step(1);
        // The top is read from the live box in each frame, so a rider lagging one frame behind
        // would show a gap of 2.
        const float top = boxSidesOf(*p->solids().boxes.at(0).box).maxY;
        ASSERT_EQ(rider->getPosition().y, top) << "frame " << frame;
    }
    // The loop compares only y, so this last frame checks the sideways carry as well.
    const QorVec3 before = rider->getPosition();
    h.step(1);
    EXPECT_EQ(rider->getPosition() - before, QorVec3(3, 2, 0));
}

}  // namespace

namespace {

// Counts the damage operations that map spikes reach.
class cSpikeProbe : public cHitWork {
public:
    cSpikeProbe() : cHitWork(0, 0, 0, 0) {}
    // With hurt false the work declines the spike, and neither damage callback is expected.
    bool isHurtBySpike(uint32_t flags) override { return hurt && flags != 0xdead; }
    void onDamage(DamageInfo& info) override {
        // Stored before the base runs, so the copy holds what arrived. The base is still called so
        // that life really drops.
        damages.push_back(info);
        cHitWork::onDamage(info);
    }
    void onDamageInvincible(DamageInfo& info) override { invincibleDamages.push_back(info); }
    bool hurt = true;
    std::vector<DamageInfo> damages;
    std::vector<DamageInfo> invincibleDamages;
};

// The params keep a pointer to this record, so it must outlive the works of all cases.
const HitParam::LifeRecord kLife{100.0f, 0};

TEST(cHitWork, SpikesUnderTheFeetDamageByTheLowestSpikeNumber) {
    struct SpikeCase {
        const char* name;
        bool slot;
        bool hurt;
        bool invincible;
        size_t damages, invincibleDamages;
        float damage;
        uint32_t flags;
    };
    // Map 1: spike 1 deals 5 with flags 3. Without a slot map 15 has no hazards.
    const SpikeCase cases[] = {
        {"map 1", true, true, false, 1, 0, 5.0f, 3},
        {"no slot", false, true, false, 1, 0, 0.0f, 0},
        {"spared", true, false, false, 0, 0, 0.0f, 0},
        {"invincible", true, true, true, 0, 1, 5.0f, 3},
    };
    for (const SpikeCase& c : cases) {
        SCOPED_TRACE(c.name);
        cGameHarness h;
        h.links.hasSlot = c.slot;
        // Both upper cells are spikes, with their number stored from bit 21 up. Number 2 lies on
        // the left, so simply taking the leftmost cell would fail the test.
        h.loadMap(mapOf({"  21    ", "########"}, {{'#', kSolid}, {'1', {16, 0x800000 | (1u << 21)}}, {'2', {16, 0x800000 | (2u << 21)}}}));
        h.setCamera({64, 64, 0});
        QorTSharedPointer<cSpikeProbe> w(new cSpikeProbe());
        w->hurt = c.hurt;
        // At x 48 a body 24 wide spans 36 to 60 and so has its feet over both spike cells.
        w->movement().body = {0, -0.5f, 24, 16, 3, 1, 0};
        w->movement().flags = 0x1;
        w->getHitParams()->lifeRecord = &kLife;
        w->getHitParams()->life = 100.0f;
        if (c.invincible) w->hits().flags |= cHitWork::kHitInvincible;
        w->setPosition({48, 36, 0});
        h.addToLayer(w.get(), 10);
        w->setSpeed(QorObjMotion::kPositionY, -4.0f, 1.0f);
        h.step(1);
        ASSERT_EQ(w->damages.size(), c.damages);
        ASSERT_EQ(w->invincibleDamages.size(), c.invincibleDamages);
        // The fallback is a temporary, so the conditional yields a copy, which the reference keeps
        // alive for the checks below. The sizes are asserted first, which keeps the indexing in
        // range.
        const DamageInfo& d = c.damages != 0 ? w->damages[0] : c.invincibleDamages != 0 ? w->invincibleDamages[0] : DamageInfo{};
        if (c.damages + c.invincibleDamages == 0) continue;
        EXPECT_EQ(d.damage, c.damage);
        EXPECT_EQ(d.spikeFlags, c.flags);
        EXPECT_EQ(d.mapHazard, 1);
        EXPECT_EQ(d.attackKind, 1u);
        EXPECT_EQ(d.other, nullptr);
        EXPECT_GE(d.contactX, 48.0f);  // the number-1 cell right of the middle
        // Life drops only through onDamage: to 95 on map 1, while the zero damage without a slot
        // and the invincible hit leave it at 100.
        EXPECT_EQ(w->getHitParams()->life, 100.0f - (c.damages != 0 ? c.damage : 0.0f));
    }
}

// A sinking column that reaches the top of the map: points above it answer the top row, so the
// climb to the column's top must end.
TEST(cHitWork, SinkingFloorsSinkAndAColumnToTheMapTopEnds) {
    cGameHarness h;
    cTextMap map;
    map.legend = {{'~', {0, 0x8000}}, {'#', kSolid}};
    map.rows.assign(15, std::string("  ~~~   "));  // with the floor, one whole block high
    map.rows.push_back("########");
    h.loadMap(map);
    h.setCamera({64, 64, 0});
    // Sixteen rows make the map 256 high, so the body starts above it and goes 262, 258, 254, into
    // the column's top cell.
    cHitWork::SPtr w = makeBody(h, {48, 262, 0}, 0x1 | cHitWork::kMoveSink);
    w->movement().body.width = 8.0f;
    w->setSpeed(QorObjMotion::kPositionY, -4.0f, 2.0f);
    // Returning from this call is part of the test, since an endless climb would hang here.
    h.step(2);
    EXPECT_NE(w->movement().flags & cHitWork::kMoveInSink, 0u);
    EXPECT_LE(w->getPosition().y, 262.0f);
}

}  // namespace
