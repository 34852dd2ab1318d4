// The hit work's map rules, conveyors, friction, gravity, sinking, the out-of-range end and the
// probes, each as a table over small text maps.
#include "game/framework/work/cHitWork.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/game/framework/work/HitWorkMaps.h"
#include "tests/support/game/cGameHarness.h"

namespace {

constexpr float kNever = QorObjMotion::kNeverEnds;
constexpr float kEps = 1.0f / 256.0f;
constexpr uint32_t kMap = cHitWork::kMoveMap;

const cMapChip kIce{16, 0x10000};            // solid with the ice bit
const cMapChip kPlayerOnly{0, 0x400};        // solid for the player only
const cMapChip kSinking{0, 0x8000};
const cMapChip kLowGravity{0, 0x4000};
cMapChip conveyor(uint32_t number) { return {0, 0x100000 | number << 18}; }

const std::map<char, cMapChip> kLegend = {
    {'#', kSolidChip}, {'-', kOneWayChip}, {'I', kIce}, {'P', kPlayerOnly}, {'~', kSinking}, {'L', kLowGravity},
};

enum Kind : uint32_t { kPlayer = cWork::kKindPlayer, kEnemy = cWork::kKindEnemy };

struct MapRuleCase {
    const char* name;
    std::vector<std::string> rows;  // bottom rows, top first
    uint32_t kind;
    uint32_t map;
    QorVec3 start;
    float vx, vy;
    uint32_t flags;
    int frames;
    QorVec3 expect;
};

// One 16 by 16 body; its single floor probe sits on its right edge and its single wall probe
// row on its top edge.
TEST(cHitWorkMove, MapRulesStopOrPassTheWork) {
    const uint32_t kCols = kMap | cHitWork::kMoveWallColumns;
    const uint32_t kOnGround = cHitWork::kMoveOnGround;
    const MapRuleCase cases[] = {
        // A floor with an empty cell and a solid one above it is a gap in a wall column.
        {"one-cell gap is no floor with wall columns", {"########", "        ", "########", "########"}, kEnemy, 1,
         {36, 36, 0}, 0, -8, kCols, 1, {36, 28, 0}},
        {"one-cell gap is a floor without them", {"########", "        ", "########", "########"}, kEnemy, 1,
         {36, 36, 0}, 0, -8, kMap, 1, {36, 32, 0}},
        {"wall column stops the wall probe", {" #      ", "        ", " #      ", "########", "########"}, kEnemy, 1,
         {56, 32, 0}, -4, 0, kCols, 10, {40, 32, 0}},
        {"wall column needs the flag", {" #      ", "        ", " #      ", "########", "########"}, kEnemy, 1,
         {56, 32, 0}, -4, 0, kMap, 10, {16, 32, 0}},
        {"wall column under a one-way cell is none", {" -      ", "        ", " #      ", "########", "########"}, kEnemy,
         1, {56, 32, 0}, -4, 0, kCols, 10, {16, 32, 0}},
        {"player-only floor holds the player", {"PPPPPPPP", "########"}, kPlayer, 1, {36, 44, 0}, 0, -8, kMap, 2,
         {36, 32, 0}},
        {"player-only floor lets an enemy fall", {"PPPPPPPP", "########"}, kEnemy, 1, {36, 44, 0}, 0, -8, kMap, 2,
         {36, 28, 0}},
        {"player-only wall stops the player", {" P      ", " P      ", " P      ", "########", "########"}, kPlayer, 1,
         {56, 32, 0}, -4, 0, kMap, 10, {40, 32, 0}},
        {"player-only wall lets an enemy through", {" P      ", " P      ", " P      ", "########", "########"}, kEnemy,
         1, {56, 32, 0}, -4, 0, kMap, 10, {16, 32, 0}},
        {"player-only ceiling stops the player", {"PPPPPPPP", "        ", "        ", "########"}, kPlayer, 1,
         {36, 16, 0}, 0, 4, kMap | cHitWork::kMoveCeiling, 8, {36, 32 - kEps, 0}},
        {"player-only ceiling lets an enemy rise", {"PPPPPPPP", "        ", "        ", "########"}, kEnemy, 1,
         {36, 16, 0}, 0, 4, kMap | cHitWork::kMoveCeiling, 8, {36, 48, 0}},
        // Map 3: the player stands inside ice on the floor under it and does not slide there; in
        // the air inside ice its walls ignore ice cells.
        {"map 3 player inside ice lands on the floor below", {"IIIIIIII", "########", "########"}, kPlayer, 3,
         {36, 36, 0}, 0, -8, kMap, 1, {36, 32, 0}},
        {"elsewhere the ice is solid and there is no floor", {"IIIIIIII", "########", "########"}, kPlayer, 1,
         {36, 36, 0}, 0, -8, kMap, 1, {36, 28, 0}},
        {"map 3 enemy inside ice has no floor either", {"IIIIIIII", "########", "########"}, kEnemy, 3,
         {36, 36, 0}, 0, -8, kMap, 1, {36, 28, 0}},
        {"map 3 player on ground in ice does not slide", {"IIIIIIII", "########", "########"}, kPlayer, 3,
         {36, 32, 0}, 4, 0, kMap | kOnGround, 5, {36, 32, 0}},
        {"elsewhere the player walks through ice", {"IIIIIIII", "########", "########"}, kPlayer, 1,
         {36, 32, 0}, 4, 0, kMap | kOnGround, 5, {56, 32, 0}},
        {"map 3 player in the air passes an ice wall", {"     I  ", "IIIIIIII", "########", "########"}, kPlayer, 3,
         {40, 40, 0}, 4, 0, kMap, 10, {80, 40, 0}},
        {"elsewhere an ice wall stops the player", {"     I  ", "IIIIIIII", "########", "########"}, kPlayer, 1,
         {40, 40, 0}, 4, 0, kMap, 10, {72 - kEps, 40, 0}},
        // A wall probe already inside a wall (the probe 16 back hits too) does not snap; a thin
        // wall snaps.
        {"thick wall: no snap", {"######  ", "        ", "########", "########"}, kEnemy, 1, {72, 32, 0}, -4, 0, kMap,
         5, {52, 32, 0}},
        {"thin wall: snap", {"   #    ", "        ", "########", "########"}, kEnemy, 1, {72, 32, 0}, -4, 0, kMap, 5,
         {72, 32, 0}},
        // The ledge guard: the first wall at foot level still stops a work whose probe row
        // rides through a wall above.
        {"guard stops at a foot-level wall, moving left", {"######  ", " #      ", "########", "########"}, kEnemy, 1,
         {72, 32, 0}, -4, 0, kMap, 14, {40, 32, 0}},
        {"no foot-level wall, no guard", {"######  ", "        ", "########", "########"}, kEnemy, 1, {72, 32, 0}, -4, 0,
         kMap, 14, {16, 32, 0}},
        {"guard stops 1/256 short, moving right", {"  ######", "      # ", "########", "########"}, kEnemy, 1,
         {40, 32, 0}, 4, 0, kMap, 14, {88 - kEps, 32, 0}},
    };
    for (const MapRuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        cGameHarness h;
        h.links.slot.stage = c.map;
        h.loadMap(mapOf(c.rows, kLegend));
        h.setCamera({64, 64, 0});
        cHitWork::SPtr w = makeBody(h, c.start, c.flags);
        w->reservedWord = c.kind;
        if (c.vx != 0) w->setSpeed(QorObjMotion::kPositionX, c.vx, kNever);
        if (c.vy != 0) w->setSpeed(QorObjMotion::kPositionY, c.vy, kNever);
        h.step(c.frames);
        EXPECT_EQ(w->getPosition(), c.expect);
    }
}

// A platform that moves by its own tracks and carries riders.
cHitWork::SPtr makeBox(cGameHarness& h, QorVec3 at, float w, float hgt, uint32_t flags) {
    cHitWork::SPtr p(new cHitWork(0, 0, 0, 0));
    p->movement().flags = 0;
    p->reservedWord = cWork::kKindEnemy;
    p->setPosition(at);
    const float box[4] = {0, 0, w, hgt};
    p->addObjAdjust(box, flags, 0);
    h.addToLayer(p.get(), 9);
    return p;
}

TEST(cHitWorkMove, BoxesOfThePlayerOnlyKindStopOnlyThePlayer) {
    for (uint32_t boxFlags : {0x10u | 0x80000u, 0x10u | 0x100000u}) {
        for (uint32_t kind : {kPlayer, kEnemy}) {
            SCOPED_TRACE(std::to_string(boxFlags) + " kind " + std::to_string(kind));
            cGameHarness h;
            h.setCamera({0, 0, 0});
            cHitWork::SPtr box = makeBox(h, {0, 0, 0}, 32, 16, boxFlags);
            cHitWork::SPtr w = makeBody(h, {0, 20, 0}, kMap | cHitWork::kMoveSolidBoxes);
            w->reservedWord = kind;
            w->setSpeed(QorObjMotion::kPositionY, -4.0f, kNever);
            h.step(5);
            EXPECT_EQ(w->getPosition().y, kind == kPlayer ? 8.0f : 0.0f);
        }
    }
}

TEST(cHitWorkMove, ConveyorsPushByTheCombiningRule) {
    struct ConveyorCase {
        char left, right;  // the cells the body's two lower probe points stand in
        uint32_t flags;
        float push;
    };
    // Map 1's belts: 0 moves by 1.0, 1 by -1.0, 2 by 1.5, 3 by -1.5.
    const ConveyorCase cases[] = {
        {'0', '2', cHitWork::kMoveConveyor, 1.5f},  {'2', '1', cHitWork::kMoveConveyor, 0.5f},
        {'1', '3', cHitWork::kMoveConveyor, -1.5f}, {'0', ' ', cHitWork::kMoveConveyor, 1.0f},
        {'3', '3', cHitWork::kMoveConveyor, -1.5f}, {'0', '2', 0, 0.0f},
    };
    for (const ConveyorCase& c : cases) {
        SCOPED_TRACE(std::string(1, c.left) + c.right);
        cGameHarness h;
        std::map<char, cMapChip> legend = kLegend;
        for (uint32_t n = 0; n < 4; ++n) legend[static_cast<char>('0' + n)] = conveyor(n);
        h.loadMap(mapOf({std::string(" ") + c.left + c.right + "     ", "########", "########"}, legend));
        h.setCamera({64, 64, 0});
        cHitWork::SPtr w = makeBody(h, {32, 32, 0}, kMap | c.flags);
        h.step(1);
        EXPECT_EQ(w->getPosition(), QorVec3(32 + c.push, 32, 0));
    }
}

// Friction and gravity values a test sets; negative: the work's own rule.
class cPhysicsWork : public cHitWork {
public:
    cPhysicsWork() : cHitWork(0, 0, 0, 0) { reservedWord = kKindEnemy; }
    uint32_t getGravityType() override { return gravityType; }
    float getFriction() override { return friction < 0.0f ? cHitWork::getFriction() : friction; }
    void onOutOfRange() override {
        ++outOfRangeCalls;
        cHitWork::onOutOfRange();
    }
    uint32_t gravityType = 0;
    float friction = -1.0f;
    int outOfRangeCalls = 0;
};

QorTSharedPointer<cPhysicsWork> makePhysicsWork(cGameHarness& h, QorVec3 at, uint32_t flags) {
    QorTSharedPointer<cPhysicsWork> w(new cPhysicsWork());
    w->movement().body = {0.0f, -0.5f, 16.0f, 16.0f, 1, 1, 0};
    w->movement().flags = flags;
    w->setPosition(at);
    h.addToLayer(w.get(), 10);
    return w;
}

TEST(cHitWorkMove, FrictionStopsSmallSlidesAndDeceleratesLargeOnes) {
    cGameHarness h;
    h.loadMap(mapOf({"########", "########"}, kLegend));
    h.setCamera({64, 64, 0});
    auto slow = makePhysicsWork(h, {40, 32, 0}, kMap | cHitWork::kMoveFriction);
    slow->friction = 0.5f;
    slow->setSpeed(QorObjMotion::kPositionX, 0.3f, kNever);
    auto fast = makePhysicsWork(h, {60, 32, 0}, kMap | cHitWork::kMoveFriction);
    fast->friction = 0.5f;
    fast->setSpeed(QorObjMotion::kPositionX, 2.0f, kNever);

    std::vector<float> steps;
    for (int frame = 0; frame < 4; ++frame) {
        const float x = fast->getPosition().x;
        h.step(1);
        steps.push_back(fast->getPosition().x - x);
    }
    EXPECT_FALSE(slow->hasSpeed(QorObjMotion::kPositionX));
    EXPECT_FLOAT_EQ(slow->getPosition().x, 40.3f);
    EXPECT_EQ(fast->getAccel(QorObjMotion::kPositionX), -0.5f);
    EXPECT_FLOAT_EQ(steps[2] - steps[1], -0.5f);
    EXPECT_FLOAT_EQ(steps[3] - steps[2], -0.5f);
}

TEST(cHitWorkMove, FrictionTypeComesFromTheCellsUnderTheFeet) {
    struct FrictionCase {
        char left, right;  // the cells under the left and right probe columns
        float expect;
    };
    // Physics: normal 1.0, on ice 0.05. The scan starts at the right column; a plain solid cell
    // ends it, an ice cell goes on.
    const FrictionCase cases[] = {
        {'#', '#', 1.0f}, {'I', 'I', 0.05f}, {' ', 'I', 0.05f}, {'#', 'I', 1.0f}, {'I', '#', 1.0f}, {' ', ' ', 1.0f},
    };
    for (const FrictionCase& c : cases) {
        SCOPED_TRACE(std::string(1, c.left) + c.right);
        cGameHarness h;
        h.loadMap(mapOf({std::string(" ") + c.left + c.right + "     ", "########"}, kLegend));
        auto w = makePhysicsWork(h, {32, 32, 0}, 0);
        w->movement().body.probeColumns = 2;
        EXPECT_FLOAT_EQ(w->getFriction(), c.expect);
    }
}

TEST(cHitWorkMove, GravityFollowsLowGravityCellsAndMap11) {
    struct GravityCase {
        const char* name;
        bool slot;
        uint32_t map;
        char air;  // the cells around the body
        bool lowBox;
        uint32_t gravityType;
        float expect;
    };
    // Physics: type 0 -0.2, type 1 -0.217687, type 3 (low) -0.1.
    const GravityCase cases[] = {
        {"normal", true, 1, ' ', false, 0, -0.2f},
        {"the work's own type", true, 1, ' ', false, 1, -0.217687f},
        {"low-gravity cells", true, 1, 'L', false, 0, -0.1f},
        {"a low-gravity box", true, 1, ' ', true, 1, -0.1f},
        {"map 11", true, 11, ' ', false, 1, -0.1f},
        {"no slot", false, 11, ' ', false, 0, -0.2f},
    };
    for (const GravityCase& c : cases) {
        SCOPED_TRACE(c.name);
        cGameHarness h;
        h.links.hasSlot = c.slot;
        h.links.slot.stage = c.map;
        const std::string air(8, c.air);
        h.loadMap(mapOf({air, air, air, air, "        ", "########"}, kLegend));
        h.setCamera({64, 64, 0});
        cHitWork::SPtr box;
        if (c.lowBox) box = makeBox(h, {40, 56, 0}, 32, 32, 0x400000);
        auto w = makePhysicsWork(h, {40, 48, 0}, kMap | cHitWork::kMoveGravity);
        w->gravityType = c.gravityType;
        EXPECT_FLOAT_EQ(w->getGravity(), c.expect);
        h.step(1);
        EXPECT_FLOAT_EQ(w->getAccel(QorObjMotion::kPositionY), c.expect);
    }
}

TEST(cHitWorkMove, SinkingFloorsSinkBySinkSpeedAndSlowTheWalk) {
    cGameHarness h;
    h.loadMap(mapOf({"  ~~~~  ", "########"}, kLegend));
    h.setCamera({64, 64, 0});
    cHitWork::SPtr w = makeBody(h, {56, 32, 0}, kMap | cHitWork::kMoveSink);
    w->movement().sinkDepth = 0.0f;  // as after any frame outside a sinking floor
    w->setSpeed(QorObjMotion::kPositionX, 1.0f, kNever);
    h.step(5);
    // The first frame rests on the top; then 0.05 a frame. Walking there goes at 0.6 the pace.
    EXPECT_NEAR(w->getPosition().y, 32.0f - 4 * 0.05f, 1e-4);
    EXPECT_NEAR(w->getPosition().x, 56.0f + 5 * 0.6f, 1e-4);
    EXPECT_NE(w->movement().flags & cHitWork::kMoveInSink, 0u);
    EXPECT_TRUE(w->isOnGround());
}

// A work made standing in a sinking floor starts with a depth above the surface; it sinks from
// the surface all the same and comes to rest on the solid floor of the pit.
TEST(cHitWorkMove, AWorkMadeInASinkingFloorSinksToThePitFloorAndStays) {
    cGameHarness h;
    h.loadMap(mapOf({"  ~~~~  ", "########"}, kLegend));
    h.setCamera({64, 64, 0});
    cHitWork::SPtr w = makeBody(h, {56, 32, 0}, kMap | cHitWork::kMoveSink | cHitWork::kMoveGravity);
    ASSERT_EQ(w->movement().sinkDepth, 16.0f);
    h.step(5);
    EXPECT_NEAR(w->getPosition().y, 32.0f - 4 * 0.05f, 1e-4);
    h.step(400);
    EXPECT_EQ(w->getPosition().y, 16.0f);
    EXPECT_TRUE(w->isOnGround());
}

TEST(cHitWorkMove, OutOfRangeEndsOnlyWithBothMargins) {
    struct RangeCase {
        float marginX, marginY;
        QorVec3 offset;  // from the camera
        int calls;
    };
    const RangeCase cases[] = {
        {0, 0, {1000, 1000, 0}, 0},  {10, 0, {1000, 1000, 0}, 0}, {0, 10, {1000, 1000, 0}, 0},
        {10, 10, {226, 130, 0}, 0},  {10, 10, {226.5f, 0, 0}, 1}, {10, 10, {-226.5f, 0, 0}, 1},
        {10, 10, {0, -130.5f, 0}, 1}, {10, 10, {0, 130.5f, 0}, 1},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.marginX) + " " + std::to_string(c.marginY) + " at " + std::to_string(c.offset.x) +
                     ", " + std::to_string(c.offset.y));
        cGameHarness h;
        const QorVec3 camera(100, 50, 0);
        h.setCamera(camera);
        auto w = makePhysicsWork(h, camera + c.offset, 0);
        w->movement().outOfRangeX = c.marginX;
        w->movement().outOfRangeY = c.marginY;
        h.step(1);
        EXPECT_EQ(w->outOfRangeCalls, c.calls);
        EXPECT_EQ(w->endRequested, c.calls != 0);
    }
}

struct ProbeCase {
    const char* name;
    std::vector<std::string> rows;  // a map as text, top row first; empty: no map
    QorVec3 box;                    // centre of a 32 by 16 solid box of another work; z 1: present
    uint32_t boxFlags;
    QorVec3 at;  // the 16 by 16 body's bottom centre
    std::function<float(cHitWork&)> probe;
    float expect;
};

// Rows of a map 48 chips wide (three whole blocks): a wall column at the left (floor false) or a
// whole floor.
std::vector<std::string> wideRows(size_t rows, bool floor) {
    return std::vector<std::string>(rows, floor ? std::string(48, '#') : "#" + std::string(47, ' '));
}

TEST(cHitWorkMove, ProbesAnswerTheNearerOfCellAndBoxEdge) {
    auto floorY = [](cHitWork& w) { return w.findFloorY(); };
    auto ceilingY = [](cHitWork& w) { return w.findCeilingY(); };
    auto wallLeft = [](cHitWork& w) { return w.findWallLeftX(); };
    auto wallRight = [](cHitWork& w) { return w.findWallRightX(); };
    auto ledgeLeft = [](cHitWork& w) { return w.findLedgeLeftX(); };
    auto ledgeRight = [](cHitWork& w) { return w.findLedgeRightX(); };
    const std::vector<std::string> floor = {"########", "########"};
    const std::vector<std::string> ceiling = {"########", "        ", "        ", "        ", "        ", "        "};
    const std::vector<std::string> walls = {"#      #", "#      #", "#      #", "#      #"};
    const QorVec3 none(0, 0, 0);
    const ProbeCase cases[] = {
        {"floor cell", floor, none, 0, {36, 100, 0}, floorY, 32},
        {"floor at the end of the reach", floor, none, 0, {36, 255, 0}, floorY, 32},
        {"floor beyond the reach", floor, none, 0, {36, 272, 0}, floorY, -1},
        {"a box above the floor is nearer", floor, {36, 52, 1}, 0x10, {36, 100, 0}, floorY, 60},
        {"a box inside the floor is not", floor, {36, 12, 1}, 0x10, {36, 100, 0}, floorY, 32},
        {"a box alone", {}, {36, 52, 1}, 0x10, {36, 100, 0}, floorY, 60},
        {"a box beyond the reach", {}, {36, -148, 1}, 0x10, {36, 100, 0}, floorY, -1},
        {"no floor", {}, none, 0, {36, 100, 0}, floorY, -1},
        {"ceiling cell", ceiling, none, 0, {36, 32, 0}, ceilingY, 80},
        {"a lower box ceiling", ceiling, {36, 68, 1}, 0x10, {36, 32, 0}, ceilingY, 60},
        {"left wall cell", walls, none, 0, {60, 40, 0}, wallLeft, 16},
        {"right wall cell", walls, none, 0, {60, 40, 0}, wallRight, 112},
        {"a nearer box wall", walls, {22, 48, 1}, 0x10, {60, 40, 0}, wallLeft, 38},
        {"one-way cells are no walls", {"-       ", "-       ", "-       "}, none, 0, {60, 24, 0}, wallLeft, -1},
        {"wall at the end of the reach", wideRows(3, false), none, 0, {439, 24, 0}, wallLeft, 16},
        {"wall beyond the reach", wideRows(3, false), none, 0, {441, 24, 0}, wallLeft, -1},
        {"no ledge without a floor", {}, none, 0, {40, 32, 0}, ledgeLeft, -1},
        {"ledge left", {" #####  ", "########"}, none, 0, {40, 32, 0}, ledgeLeft, 15},
        {"ledge right", {" #####  ", "########"}, none, 0, {40, 32, 0}, ledgeRight, 96},
        {"a box's ledge", {}, {36, 24, 1}, 0x10, {36, 32, 0}, ledgeLeft, 19},
        {"floor everywhere: no ledge", wideRows(2, true), none, 0, {320, 32, 0}, ledgeLeft, -1},
        {"floor everywhere: no ledge right", wideRows(2, true), none, 0, {320, 32, 0}, ledgeRight, -1},
    };
    for (const ProbeCase& c : cases) {
        SCOPED_TRACE(c.name);
        cGameHarness h;
        if (!c.rows.empty()) {
            cTextMap map;
            map.legend = kLegend;
            map.rows = c.rows;
            h.loadMap(map);
        }
        h.setCamera({64, 64, 0});
        cHitWork::SPtr box;
        if (c.box.z != 0) box = makeBox(h, {c.box.x, c.box.y, 0}, 32, 16, c.boxFlags);
        cHitWork::SPtr w = makeBody(h, c.at, 0);
        w->reservedWord = kEnemy;
        h.step(1);  // places the boxes
        EXPECT_EQ(c.probe(*w), c.expect);
    }
}

TEST(cHitWorkMove, MapFreeAtSideLooksHalfABodyAway) {
    struct SideCase {
        float sx, sy;
        uint32_t boxFlags;  // a box on the right side; 0: none
        bool free;
    };
    // The body stands on the floor with a wall cell on its left.
    const SideCase cases[] = {
        {0, -1, 0, false},         {0, 1, 0, true},           {-1, 0, 0, false},
        {1, 0, 0, true},           {1, 0, 0x10, false},       {1, 0, 0x10 | 0x80000, true},
        {1, 0, 0x10000, true},     {1, 0, 0x800000, false},   {-1, 1, 0, true},
    };
    for (const SideCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.sx) + " " + std::to_string(c.sy) + " box " + std::to_string(c.boxFlags));
        cGameHarness h;
        h.loadMap(mapOf({" #      ", "########", "########"}, kLegend));
        h.setCamera({64, 64, 0});
        cHitWork::SPtr box;
        if (c.boxFlags != 0) box = makeBox(h, {56, 40, 0}, 16, 16, c.boxFlags);
        cHitWork::SPtr w = makeBody(h, {40, 32, 0}, 0);
        h.step(1);
        EXPECT_EQ(w->isMapFreeAtSide(c.sx, c.sy), c.free);
    }
}

// A box that lands on a work's side by a move of its own shoves the work out; one that jumps
// further than a screen in a frame (a platform put back in place) counts as still, and the work
// inside it is not shoved.
TEST(cHitWorkMove, ABoxThatJumpsFarCountsAsStillInX) {
    for (float from : {70.0f, -1000.0f}) {
        SCOPED_TRACE(from);
        cGameHarness h;
        h.loadMap(mapOf({"        ", "########", "########"}, kLegend));
        h.setCamera({64, 64, 0});
        cHitWork::SPtr box = makeBox(h, {from, 40, 0}, 32, 16, 0x10);
        cHitWork::SPtr w = makeBody(h, {100, 32, 0}, kMap | cHitWork::kMoveSolidBoxes);
        w->reservedWord = kEnemy;
        h.step(2);
        box->setPosition({90, 40, 0});
        h.step(3);
        EXPECT_EQ(w->getPosition().x, from == 70.0f ? 114.0f : 100.0f);
    }
}

// Spikes under a frozen work (an ice block carrying it) reach its frozen-damage operation.
TEST(cHitWorkMove, AFrozenWorkTakesSpikesThroughItsFrozenDamage) {
    class cFrozenProbe : public cHitWork {
    public:
        cFrozenProbe() : cHitWork(0, 0, 0, 0) {}
        void onDamage(DamageInfo& info) override { damages.push_back(info.damage); }
        void onDamageFrozen(DamageInfo& info) override { frozenDamages.push_back(info.damage); }
        std::vector<float> damages, frozenDamages;
    };
    cGameHarness h;
    h.loadMap(mapOf({"   1    ", "########"}, {{'#', kSolidChip}, {'1', {16, 0x800000 | (1u << 21)}}}));
    h.setCamera({64, 64, 0});
    QorTSharedPointer<cFrozenProbe> w(new cFrozenProbe());
    w->movement().body = {0, -0.5f, 16, 16, 1, 1, 0};
    w->movement().flags = kMap;
    w->getHitParams()->life = 100.0f;
    w->setPosition({48, 36, 0});
    h.addToLayer(w.get(), 10);
    cHitWork::SPtr block(new cHitWork(0, 0, 0, 0));
    h.addToLayer(block.get(), 10);
    w->freezing().ice = block.get();
    w->moveWithCollision(QorVec3(0, -8, 0));
    EXPECT_EQ(w->frozenDamages, std::vector<float>{5.0f});
    EXPECT_TRUE(w->damages.empty());
}

}  // namespace
