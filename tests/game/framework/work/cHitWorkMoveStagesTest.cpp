// The stages of one move, each alone on a small map drawn as text rows (top row first, the last
// row spanning y 0 to 16).
#include "game/framework/work/cHitWorkMove.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/framework/work/HitWorkTextMap.h"

namespace HitWorkMoveStagesTest {

// Cells are 16 wide, and a point at 48 already belongs to the cell that starts there. Stops
// against a ceiling or a wall on the right therefore stand this far short of the edge, while stops
// on a floor or a wall on the left lie exactly on it. As a power of two, 1/256 leaves sums such as
// 32 - kEps exact in a float, so EXPECT_EQ can compare them.
constexpr float kEps = cHitWorkMap::kNudge;
constexpr uint32_t kOnGround = cHitWork::kMoveOnGround;
constexpr uint32_t kColumns = cHitWork::kMoveWallColumns;
constexpr uint32_t kSink = cHitWork::kMoveSink;

// A 16 by 16 body whose position is its bottom centre, with one probe column (on its right edge)
// and one probe row (on its top edge).
const cHitWork::BodyBox kBody{0.0f, -0.5f, 16.0f, 16.0f, 1, 1, 0};

// Who is moving, as the two flags the cHitWorkMove constructor takes. They decide whether
// player-only cells are solid and whether the ice rules of the ice map apply.
struct Who {
    bool player = false;
    bool iceMap = false;
};
constexpr Who kEnemy{false, false};
constexpr Who kPlayer{true, false};
constexpr Who kPlayerOnIceMap{true, true};

// Builds a move with no stage run yet, so a test calls just the one it checks and supplies by hand
// whatever an earlier stage would have left, such as the guard.
cHitWorkMove moveOf(const cHitWorkMap& map, QorVec3 at, QorVec3 v, uint32_t flags, Who who = kEnemy) {
    // The centre has to agree with the bottom-centre position: feet at y 36 put it at 44 and the
    // head at 52.
    const QorVec3 centre(at.x, at.y + kBody.height / 2.0f, 0.0f);
    return cHitWorkMove(map, kBody, at, centre, v, flags, who.player, who.iceMap);
}

// The clamp returns a corrected speed, not a position. From 210 at speed 8 the move would end at
// 218, so 3 comes back and it ends at 213. A body already outside is pulled in even against its
// own speed or at rest: 600 with the camera at 300 has its limit at 513 and gets -87.
TEST(cHitWorkMoveStages, TheCameraClampKeepsThePositionWithin213LessTheInset) {
    const struct {
        float x, vx, cameraX, inset, expect;
    } cases[] = {
        {210, 8, 0, 0, 3}, {-210, -8, 0, 0, -3}, {0, 8, 0, 0, 8}, {213, 0, 0, 0, 0}, {520, -2, 300, 0, -7},
        {600, 4, 300, 0, -87},
        // Half a body of 14 kept inside: the edge stands at 206, and a body beyond it is drawn back.
        {200, 8, 0, 7, 6}, {-200, -8, 0, 7, -6}, {213, 0, 0, 7, -7}, {206, 1, 0, 7, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " + " + std::to_string(c.vx) + " inset " + std::to_string(c.inset));
        // The inputs are small whole numbers, so the float results are exact.
        EXPECT_EQ(cHitWorkMove::clampToCamera(c.x, c.vx, c.cameraX, c.inset), c.expect);
    }
}

// The result is the x of a wall side, with 0 for no wall. The sign of vx picks the direction of
// the search. At x 72 moving left, a wall in column 1 spans 16 to 32 and answers 32; moving right,
// one in column 6 answers its left side, 96. The reach cases start in column 18: a wall in column
// 3 is found, one in column 1 is not.
TEST(cHitWorkMoveStages, TheLedgeGuardIsTheNearSideOfTheFirstWallAtFootLevel) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        QorVec3 at;
        float vx;
        uint32_t flags;
        float cameraY;
        float expect;
    } cases[] = {
        {"a wall to the left: its right side", {"        ", " #      ", "########"}, {72, 16, 0}, -4, 0, 64, 32},
        {"a wall to the right: its left side", {"        ", " #    # ", "########"}, {72, 16, 0}, 4, 0, 64, 96},
        {"no wall", {"        ", "        ", "########"}, {72, 16, 0}, -4, 0, 64, 0},
        {"a wall 15 cells away is in reach", {"   " + std::string(17, ' '), "   #" + std::string(16, ' '),
                                               std::string(20, '#')}, {296, 16, 0}, -4, 0, 64, 64},
        {"one 17 cells away is not", {std::string(20, ' '), " #" + std::string(18, ' '), std::string(20, '#')},
         {296, 16, 0}, -4, 0, 64, 0},
        {"feet in a solid cell: from the open cell under it", {"########", " #      ", "        ", "########"},
         {72, 56, 0}, -4, 0, 64, 32},
        {"feet in solid cells down past the screen", {"########", "########", "########"}, {72, 40, 0}, -4, 0, 150,
         0},
        {"a wall column counts with the flag", {" #      ", "        ", "########"}, {72, 16, 0}, -4, kColumns, 64,
         32},
        {"and not without it", {" #      ", "        ", "########"}, {72, 16, 0}, -4, 0, 64, 0},
        {"nor under a one-way cell", {" -      ", "        ", "########"}, {72, 16, 0}, -4, kColumns, 64, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cHitWorkTextMap map(c.rows);
        EXPECT_EQ(moveOf(map, c.at, {c.vx, 0, 0}, c.flags).findLedgeGuard(c.cameraY), c.expect);
    }
}

// Without a floor the target is simply y + vy. Falling from 36 by 8 would end at 28, and a floor
// top at 32 lies between the two, so it holds. From 30 the same top is above the feet and must not
// lift the body.
TEST(cHitWorkMoveStages, TheFloorHoldsTheHighestProposalNotAboveThePosition) {
    // The floor top is at 32, with one open cell over it and a solid cell over that. Two cases
    // share the drawing and differ just in the wall column flag.
    const std::vector<std::string> gap = {"########", "        ", "########", "########"};
    const struct {
        const char* name;
        std::vector<std::string> rows;
        QorVec3 at;
        float vy;
        uint32_t flags;
        Who who;
        float expectY;
    } cases[] = {
        {"a fall reaching the floor rests on its top", {"        ", "########", "########"}, {40, 36, 0}, -8, 0,
         kEnemy, 32},
        {"a fall short of it goes on", {"        ", "########", "########"}, {40, 52, 0}, -8, 0, kEnemy, 44},
        {"a floor above the position is no floor", {"        ", "########", "########"}, {40, 30, 0}, 0, 0, kEnemy,
         30},
        {"a one-way cell is a floor", {"        ", "--------", "########"}, {40, 36, 0}, -8, 0, kEnemy, 32},
        {"a solid cell under a solid one is none", {"########", "########", "########"}, {40, 36, 0}, -8, 0,
         kEnemy, 28},
        {"a gap in a wall column is none with the flag", gap, {40, 36, 0}, -8, kColumns, kEnemy, 28},
        {"it is one without the flag", gap, {40, 36, 0}, -8, 0, kEnemy, 32},
        {"a player-only cell holds the player", {"        ", "PPPPPPPP", "########"}, {40, 36, 0}, -8, 0, kPlayer,
         32},
        {"and lets an enemy through", {"        ", "PPPPPPPP", "########"}, {40, 36, 0}, -8, 0, kEnemy, 28},
        {"on the ice map a player in ice stands on the floor under it", {"IIIIIIII", "########", "########"},
         {40, 36, 0}, -8, 0, kPlayerOnIceMap, 32},
        {"elsewhere the ice above makes it none", {"IIIIIIII", "########", "########"}, {40, 36, 0}, -8, 0, kPlayer,
         28},
        {"a work that sinks stands on the floor under sinking cells", {"~~~~~~~~", "########"}, {40, 18, 0}, -4,
         kSink, kEnemy, 16},
        {"others do not", {"~~~~~~~~", "########"}, {40, 18, 0}, -4, 0, kEnemy, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cHitWorkTextMap map(c.rows);
        cHitWorkMove move = moveOf(map, c.at, {0, c.vy, 0}, c.flags, c.who);
        // This stage changes the target and the flags inside the move and leaves stopping the fall
        // speed out of what is checked here.
        move.landOnFloor();
        EXPECT_EQ(move.target.y, c.expectY);
        // The expected flag is derived from the heights: a y other than the free fall's means a
        // floor held. A new case must therefore not end its free fall exactly on a floor top, such
        // as 36 with vy -4 over a top at 32, because the formula would read that as no floor.
        EXPECT_EQ((move.flags & cHitWork::kMoveFloor) != 0, c.expectY != c.at.y + c.vy);
    }
}

// Three columns, the first over a wall: the others' floor holds, and of the spikes under the feet
// the lowest number is noted with its point.
TEST(cHitWorkMoveStages, AcrossColumnsAFloorHoldsAndTheLowestSpikeIsNoted) {
    // The columns probe x 20, 40 and 60. The one at 60 meets solid over solid and proposes
    // nothing; 20 stands over spike 2 and 40 over spike 1, whose cells both have their top at 32.
    const cHitWorkTextMap map({"   #    ", " 21#    ", "########"});
    cHitWork::BodyBox body = kBody;
    body.width = 40.0f;
    body.probeColumns = 3;
    // Built directly because moveOf uses the one-column kBody.
    cHitWorkMove move(map, body, {40, 36, 0}, {40, 44, 0}, {0, -8, 0}, 0, false, false);
    move.landOnFloor();
    EXPECT_EQ(move.target.y, 32.0f);
    EXPECT_EQ(move.spike.number, 1u);
    EXPECT_EQ(move.spike.point.x, 40.0f);
}

// The pit spans x 32 to 96 and the feet stand on its surface at 32. The two columns are the body's
// edges: at x 56 they are 48 and 64, both in the pit, while at x 32 they are 24 and 40, the first
// outside. Any depth other than 0 here means sinking has begun, and then one column outside no
// longer ends it.
TEST(cHitWorkMoveStages, SinkingStartsOnlyWithEveryColumnInASinkingCell) {
    const cHitWorkTextMap map({"  ~~~~  ", "########"});
    cHitWork::BodyBox wide = kBody;
    wide.probeColumns = 2;
    const struct {
        const char* name;
        float x;
        uint32_t flags;
        float depth;
        bool sinks;
    } cases[] = {
        {"both columns in the pit", 56, kSink, 0, true},
        {"one column outside", 32, kSink, 0, false},
        {"already sinking it goes on", 32, kSink, -2, true},
        {"the depth a work is made with counts as sinking", 32, kSink, 16, true},
        {"without the sink flag never", 56, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The move is const because sinks only answers a question; lowering the body is left to
        // sinkIntoFloor.
        const cHitWorkMove move(map, wide, {c.x, 32, 0}, {c.x, 40, 0}, {0, 0, 0}, c.flags, false, false);
        EXPECT_EQ(move.sinks(c.depth), c.sinks);
    }
}

// The height is the surface plus the depth, which is 0 or negative once sinking. With the surface
// at 32, a depth of -4 gives 28; -20 would give 12, so the pit floor holds the body at 16 while
// the depth stays -20. In the deep pit the surface is the top of the whole column, 64, so -20
// gives 44 rather than a height counted from the cell at the feet.
TEST(cHitWorkMoveStages, ASinkingWorkSinksByItsDepthAndThePitFloorHoldsIt) {
    const std::vector<std::string> pit = {"        ", "  ~~~~  ", "########"};
    const std::vector<std::string> deep = {"        ", "  ~~~~  ", "  ~~~~  ", "  ~~~~  ", "########"};
    // Sinking reports a floor as well, and that flag is what settleOnGround needs to count the
    // work as standing.
    const uint32_t kSunk = cHitWork::kMoveInSink | cHitWork::kMoveFloor;
    const struct {
        const char* name;
        std::vector<std::string> rows;
        float y, depth;
        float expectY, expectDepth;
        uint32_t expectFlags;
    } cases[] = {
        {"at the surface", pit, 32, 0, 32, 0, kSunk},
        {"lowered by the depth", pit, 32, -4, 28, -4, kSunk},
        {"held by the floor under the pit", pit, 17, -20, 16, -20, kSunk},
        {"the depth a work is made with is the surface", pit, 32, 16, 32, 0, kSunk},
        {"deep in a column, from the column's top", deep, 44, -20, 44, -20, kSunk},
        {"a column outside the pit proposes nothing", {"        ", "########"}, 16, -4, 16, -4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cHitWorkTextMap map(c.rows);
        cHitWorkMove move = moveOf(map, {56, c.y, 0}, {1, 0, 0}, kSink);
        float depth = c.depth;
        // The depth is passed by reference and may be rewritten: the starting value 16 comes back
        // as 0. The second argument scales the walk, and this happens even when no column is in
        // the pit, as the last case shows.
        move.sinkIntoFloor(depth, 0.5f);
        EXPECT_EQ(move.v.x, 0.5f);  // the walk slowed
        EXPECT_EQ(move.target.x, 56.5f);
        EXPECT_EQ(move.target.y, c.expectY);
        EXPECT_EQ(depth, c.expectDepth);
        // The whole flag word is compared, so a stray flag set by this stage fails the test.
        EXPECT_EQ(move.flags, kSink | c.expectFlags);
    }
}

// The head is 16 above the position. Rising from 30 by 4 would take it from 46 to 50, into a
// ceiling that starts at 48, so the body ends at 32 less the nudge. A head that starts inside a
// solid cell keeps its full rise; holding it would throw the body down.
TEST(cHitWorkMoveStages, ACeilingHoldsTheHeadUnderIt) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        QorVec3 at;
        Who who;
        float expectY;
    } cases[] = {
        {"the head stops 1/256 under the ceiling", {"########", "        ", "        ", "########"}, {40, 30, 0},
         kEnemy, 32 - kEps},
        {"a ceiling out of reach", {"########", "        ", "        ", "        ", "########"}, {40, 30, 0}, kEnemy,
         34},
        {"a one-way cell is none", {"--------", "        ", "        ", "########"}, {40, 30, 0}, kEnemy, 34},
        {"a head already inside is not pushed down", {"########", "########", "        ", "########"},
         {40, 40, 0}, kEnemy, 44},
        {"a player-only cell stops the player", {"PPPPPPPP", "        ", "        ", "########"}, {40, 30, 0},
         kPlayer, 32 - kEps},
        {"and lets an enemy rise", {"PPPPPPPP", "        ", "        ", "########"}, {40, 30, 0}, kEnemy, 34},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cHitWorkTextMap map(c.rows);
        cHitWorkMove move = moveOf(map, c.at, {0, 4, 0}, cHitWork::kMoveCeiling, c.who);
        move.stopAtCeiling();
        EXPECT_EQ(move.target.y, c.expectY);
        // As with floors, the flag is derived from the height, so a case must not rise to exactly
        // the stopping height.
        EXPECT_EQ((move.flags & cHitWork::kMoveCeilingMet) != 0, c.expectY != c.at.y + 4);
    }
}

// The probe row is at head height: with the feet at 16 it reads the row from 32 to 48. Moving left
// from 26, the side goes from 18 to 14, inside a cell that ends at 16, and snaps back to leave the
// position at 24. No snap is made if the point 16 behind the probe is in a wall too, or if it
// would carry the body back beyond its start, as from 55 to 56.
TEST(cHitWorkMoveStages, WallsSnapTheSideBesideAThinWallAndTheGuardHolds) {
    const std::vector<std::string> walls = {"W      W", "W      W", "########"};
    const std::vector<std::string> thick = {"####    ", "        ", "########"};
    const std::vector<std::string> column = {" #      ", "        ", " #      ", "########"};
    const std::vector<std::string> ice = {"  I     ", "IIIIIIII", "########"};
    // One drawing serves several cases: these legends make W solid, one-way or player-only without
    // redrawing the map.
    const std::map<char, uint32_t> solidWalls = {{'#', cHitWork::kCellSolid}, {'W', cHitWork::kCellSolid}};
    const std::map<char, uint32_t> oneWayWalls = {{'#', cHitWork::kCellSolid},
                                                  {'W', cHitWork::kCellSolid | cHitWork::kCellOneWay}};
    const std::map<char, uint32_t> playerWalls = {{'#', cHitWork::kCellSolid}, {'W', cHitWork::kCellPlayerSolid}};
    const uint32_t kLeft = cHitWork::kMoveWallLeft, kRight = cHitWork::kMoveWallRight;
    const struct {
        const char* name;
        std::vector<std::string> rows;
        std::map<char, uint32_t> legend;
        QorVec3 at;
        float vx;
        uint32_t flags;
        Who who;
        float guard;
        float expectX;
        uint32_t expectWall;
    } cases[] = {
        {"left: the side on the cell's right side", walls, solidWalls, {26, 16, 0}, -4, 0, kEnemy, 0, 24, kLeft},
        {"right: the side 1/256 short of the cell", walls, solidWalls, {102, 16, 0}, 4, 0, kEnemy, 0,
         112 - kEps - 8, kRight},
        {"a one-way cell is no wall", walls, oneWayWalls, {26, 16, 0}, -4, 0, kEnemy, 0, 22, 0},
        {"a player-only wall stops the player", walls, playerWalls, {26, 16, 0}, -4, 0, kPlayer, 0, 24, kLeft},
        {"and lets an enemy through", walls, playerWalls, {26, 16, 0}, -4, 0, kEnemy, 0, 22, 0},
        {"inside a thick wall: no snap", thick, kHitWorkTextLegend, {58, 16, 0}, -4, 0, kEnemy, 0, 54, 0},
        {"a snap back past the start is none", {"###     ", "        ", "########"}, kHitWorkTextLegend,
         {55, 16, 0}, -1, 0, kEnemy, 0, 54, 0},
        {"the guard holds a probe inside a wall", thick, kHitWorkTextLegend, {58, 16, 0}, -4, 0, kEnemy, 48, 56,
         kLeft},
        {"a guard behind the side does nothing", thick, kHitWorkTextLegend, {58, 16, 0}, -4, 0, kEnemy, 40, 54, 0},
        {"the guard on the right stops 1/256 short", {"    ####", "        ", "########"}, kHitWorkTextLegend,
         {70, 16, 0}, 4, 0, kEnemy, 80, 72 - kEps, kRight},
        {"a wall column stops the probe with the flag", column, kHitWorkTextLegend, {42, 24, 0}, -4, kColumns,
         kEnemy, 0, 40, kLeft},
        {"and not without it", column, kHitWorkTextLegend, {42, 24, 0}, -4, 0, kEnemy, 0, 38, 0},
        {"on the ice map a player in ice on the ground stands still", {"IIIIIIII", "########"},
         kHitWorkTextLegend, {36, 16, 0}, 4, kOnGround, kPlayerOnIceMap, 0, 36, 0},
        {"in the air there ice is no wall", ice, kHitWorkTextLegend, {20, 20, 0}, 4, 0, kPlayerOnIceMap, 0, 24, 0},
        {"elsewhere it is one", ice, kHitWorkTextLegend, {20, 20, 0}, 4, 0, kPlayer, 0, 24 - kEps, kRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cHitWorkTextMap map(c.rows, c.legend);
        cHitWorkMove move = moveOf(map, c.at, {c.vx, 0, 0}, c.flags, c.who);
        // Set by hand where findLedgeGuard would give the value, with 0 for no guard. Moving left
        // from 58 the side ends at 46: a guard at 48 holds it and puts the position at 56, while
        // one at 40 has not been reached.
        move.guard = c.guard;
        move.stopAtWalls();
        // The tolerance of a few float steps is far below 1/256, so 24 and 24 - kEps still count
        // as different.
        EXPECT_FLOAT_EQ(move.target.x, c.expectX);
        // Flags passed in, such as the wall column one, stay in the word, so it is masked down to
        // the two results.
        EXPECT_EQ(move.flags & (kLeft | kRight), c.expectWall);
    }
}

// On entry the ground flag tells whether the work stood before this move, and the floor flag
// whether a floor was met in it; on return the ground flag holds the new state. Rising is judged
// against the carrying box: vy 2 on a box moving by 2 still stands, while vy 1 on a still one
// leaves the ground despite the floor flag.
TEST(cHitWorkMoveStages, SettlingSetsTheGroundFlagAndStopsAWalkOffTheEdge) {
    const uint32_t kStop = cHitWork::kMoveStopOnLeave, kFloor = cHitWork::kMoveFloor;
    const struct {
        const char* name;
        float vy, carriedY;
        uint32_t flags;
        bool onGround, stops;
    } cases[] = {
        {"rising leaves the ground", 1, 0, kOnGround | kFloor, false, false},
        {"rising with the box it rides stands on it", 2, 2, kFloor, true, false},
        {"a floor met", -4, 0, kFloor, true, false},
        {"walking off with stop-on-leave stops", 0, 0, kOnGround | kStop, false, true},
        {"walking off without it goes on", 0, 0, kOnGround, false, false},
        {"in the air nothing stops", -4, 0, kStop, false, false},
    };
    // An empty map is enough, since the outcome follows from the speeds and flags.
    const cHitWorkTextMap map(std::vector<std::string>{});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cHitWorkMove move = moveOf(map, {0, 0, 0}, {0, c.vy, 0}, c.flags);
        // The return value says whether the walk is to stop, which takes all three: on the ground
        // before, no floor now, and the stop-on-leave flag. The call must come before the flag
        // check below, because it updates the ground flag.
        EXPECT_EQ(move.settleOnGround(c.carriedY), c.stops);
        EXPECT_EQ((move.flags & kOnGround) != 0, c.onGround);
    }
}

}  // namespace HitWorkMoveStagesTest
