// The boss's 17 move tables, built once from the point lists. The lengths in them are measured
// on a scratch curve fed the same points, in the same order, as the chains will receive them.
#include <cassert>

#include "game/boss/bs05/cBs05.h"
#include "game/boss/bs05/cBs05Chains.h"
#include "game/boss/bs05/cSplinePath.h"

namespace Bs05 {

namespace {

using Points = std::vector<QorVec3>;
// Moving a point here changes the lengths measured from its curve, while typed distances such as
// 550, 800 and 150 stay where they are.
const Points kP1 = {{-264, -56, 0}, {-184, -56, 0}, {-152, -112, 0}, {-72, -112, 0}, {-40, -56, 0}, {40, -56, 0},
                    {72, -112, 0},  {152, -112, 0}, {184, -32, 0},   {156, 16, 0},   {108, -4, 0}};
const Points kP2 = {{32, 120, 0}};
const Points kP3 = {{-192, -128, 0}, {-112, -12, 0}, {0, 32, 0}, {112, -12, 0}, {192, -128, 0}};
// The mirror image of kP3 about y = -16: each y here is -32 minus the y there, so -128 becomes 96.
const Points kP4 = {{-192, 96, 0}, {-112, -20, 0}, {0, -64, 0}, {112, -20, 0}, {192, 96, 0}};
const Points kP5 = {{-152, -104, 0}, {-185, -26, 0}, {-132, 18, 0}, {-99, -16, 0}};
const Points kP6 = {{20, -36, 0}, {102, -120, 0}};
const Points kP7 = {{111, -105, 0}, {189, -47, 0}, {178, 31, 0}, {94, 9, 0}};
const Points kP8 = {{-200, -120, 0}, {-180, -58, 0}, {-110, -42, 0}, {-50, -58, 0}};
const Points kP9 = {{50, -120, 0}};
const Points kP10 = {{-256, -32, 0}, {-140, -48, 0}, {-60, -120, 0}, {60, -120, 0}, {140, -48, 0}, {256, -32, 0}};
const Points kP11 = {{0, -122, 0}, {0, 40, 0}};

using Composition = std::map<int32_t, uint32_t>;
// Kinds with a count of zero are left out, so the map holds just the kinds the chain has:
// compose(0, 0, 0, 8, 3, 1, 1) gives four entries.
Composition compose(uint32_t front, uint32_t head, uint32_t l, uint32_t m, uint32_t s, uint32_t tail, uint32_t back) {
    Composition c;
    const std::pair<int32_t, uint32_t> counts[] = {{kPartDummyFront, front}, {kPartHead, head}, {kPartBodyL, l},
                                                   {kPartBodyM, m},          {kPartBodyS, s},   {kPartTail, tail},
                                                   {kPartDummyBack, back}};
    for (const auto& [kind, n] : counts)
        if (n != 0) c[kind] = n;
    return c;
}

// Takes the distance first, while MoveCommand is filled speed first. A command's distance is where
// its run starts and the next command's distance is where it ends, so the last command marks the
// end of the table.
MoveCommand cmd(float distance, float speed, float extra = 0.0f, int32_t profile = MoveCommand::kConstant) {
    return MoveCommand{speed, distance, extra, profile};
}

// The clear makes distances count from zero on the new points alone; insertPoints without it
// carries on the curve already there.
void renew(cSplinePath& s, const Points& points) {
    s.clear();
    s.insertPoints(points);
}

using MoveTables = std::array<MoveTable, cBs05::kTableCount>;
using PointCounts = std::array<uint32_t, cBs05::kTableCount>;

// Tables 0 and 1, applied in turn to one chain.
void buildTables0And1(MoveTables& t, PointCounts& counts) {
    const Composition A = compose(1, 1, 1, 18, 3, 1, 0);
    cSplinePath s;
    renew(s, kP1);
    const float l1 = s.getLength();
    const std::vector<cSplinePath::Segment>& seg1 = s.getSegments();
    // Falls back to 0 when the curve has fewer than eight segments, which keeps index 7 in range.
    const float turn = seg1.size() >= 8 ? seg1[7].distance : 0.0f;
    t[0].composition = A;
    t[0].points = kP1;
    t[0].turnDistance = turn;
    // Covers 0 to 550 at speed 4, then 550 to the end of the curve at 2 with the kToRest profile.
    t[0].commands = {cmd(0, 4), cmd(550, 2, 0, MoveCommand::kToRest), cmd(l1, 4)};
    counts[0] = s.pointCount();

    // No clear here: the point extends the curve of table 0, so l12 is the length of both lists
    // together, and table 1 starts at l1, where table 0 ended.
    s.insertPoints(kP2);
    const float l12 = s.getLength();
    t[1].composition = A;
    t[1].points = kP2;
    t[1].turnDistance = turn;
    t[1].restDistance = l1;
    // The last distance lies a whole chain length past the end of the curve, so that parts
    // trailing by up to that much reach the end too.
    t[1].commands = {cmd(l1, 2, 0, MoveCommand::kFromRest), cmd(800, 4), cmd(MoveTable::getChainLength(A) + l12, 4)};
    t[1].splashFlags = {{4, 2}};
    counts[1] = s.pointCount();
}

// Tables 2 and 3.
void buildTables2And3(MoveTables& t, PointCounts& counts) {
    const Composition B = compose(1, 1, 1, 32, 3, 1, 0);
    cSplinePath s;
    for (int32_t k : {2, 3}) {
        renew(s, k == 2 ? kP3 : kP4);
        MoveTable& m = t[k];
        m.composition = B;
        m.points = k == 2 ? kP3 : kP4;
        m.commands = {cmd(0, 6), cmd(MoveTable::getChainLength(B) + s.getLength(), 6)};
        m.pointMove.delay = 120.0f;
        m.pointMove.duration = 90.0f;
        // Only x shifts; y stays. For table 2, point 2 goes from (0, 32) to (-96, 32), point 3
        // from (112, -12) to (-32, -12) and point 4 from (192, -128) to (0, -128).
        m.pointMove.targets = {{2, QorVec3(s.getPoint(2).x - 96.0f, s.getPoint(2).y, 0)},
                               {3, QorVec3(s.getPoint(3).x - 144.0f, s.getPoint(3).y, 0)},
                               {4, QorVec3(0.0f, s.getPoint(4).y, 0)}};
        m.splashFlags = k == 2 ? std::map<int32_t, int32_t>{{0, 11}, {1, 14}} : std::map<int32_t, int32_t>{{0, 11}, {1, 6}};
        counts[k] = s.pointCount();
    }
}

// Tables 4, 5 and 6, applied in turn to one chain; 5 drops the last point of 4 first.
void buildTables4To6(MoveTables& t, PointCounts& counts) {
    const Composition C = compose(1, 1, 1, 16, 3, 1, 0);
    cSplinePath s;
    renew(s, kP5);
    const float l5 = s.getLength();
    t[4].composition = C;
    t[4].points = kP5;
    t[4].commands = {cmd(0, 4, 0.5f, MoveCommand::kToRest), cmd(l5, 4)};
    t[4].splashFlags = {{0, 1}};
    counts[4] = s.pointCount();
    // Table 6 brings no points: it runs the curve of table 4 back from l5 to 0. Its count is taken
    // here because the erase below changes the curve.
    t[6].composition = C;
    t[6].commands = {cmd(l5, 4), cmd(0, 4)};
    counts[6] = s.pointCount();

    // Leaves three points of kP5, and kP6 then makes it five. The fields set for table 5 do not
    // record this erase, so whatever applies the table has to drop the point as well for the
    // measured length to fit.
    s.erasePoint(s.pointCount() - 1);
    s.insertPoints(kP6);
    t[5].composition = C;
    t[5].points = kP6;
    // Measured before the erase, so it is the distance at which table 4 left the chain.
    t[5].restDistance = l5;
    t[5].commands = {cmd(l5, 4), cmd(MoveTable::getChainLength(C) + s.getLength(), 4)};
    t[5].pointMove.delay = 30.0f;
    t[5].pointMove.duration = 120.0f;
    const QorVec3 p0 = s.getPoint(0);
    // Points 1 and 2 both end on point 0 at (-152, -104); point 3 keeps its x and takes that y,
    // ending at (20, -104).
    t[5].pointMove.targets = {{1, QorVec3(p0.x, p0.y, 0)}, {2, QorVec3(p0.x, p0.y, 0)},
                              {3, QorVec3(s.getPoint(3).x, p0.y, 0)}};
    t[5].splashFlags = {{1, 6}};
    counts[5] = s.pointCount();
}

// Tables 7 and 8, applied in turn to one chain, run backwards.
void buildTables7And8(MoveTables& t, PointCounts& counts) {
    const Composition D = compose(0, 0, 0, 8, 3, 1, 1);
    cSplinePath s;
    renew(s, kP7);
    const float l7 = s.getLength();
    t[7].composition = D;
    t[7].points = kP7;
    t[7].reversed = true;
    t[7].commands = {cmd(0, 4, 0.5f, MoveCommand::kToRest), cmd(l7, 4)};
    t[7].splashFlags = {{0, 1}};
    counts[7] = s.pointCount();
    t[8].composition = D;
    t[8].reversed = true;
    // Starts at l7, where table 7 ended, and returns to 0 on the same curve.
    t[8].commands = {cmd(l7, 6, 0, MoveCommand::kFromRest), cmd(0, 6)};
    counts[8] = s.pointCount();
}

// Tables 9, 10 and 11, applied in turn to one chain.
void buildTables9To11(MoveTables& t, PointCounts& counts) {
    const Composition E = compose(1, 1, 1, 16, 0, 0, 0);
    cSplinePath s;
    renew(s, kP8);
    const float l8 = s.getLength();
    t[9].composition = E;
    t[9].points = kP8;
    // Consecutive distances give the runs: forward to l8, back 8, a wait, then back another 56 at
    // 0.5, which takes 56 / 0.5 = 112 units of time. The wait starts and ends at l8 - 8, so it
    // covers no distance.
    t[9].commands = {cmd(0, 3, 1, MoveCommand::kFromRest), cmd(l8, 3), cmd(l8 - 8, 60, 0, MoveCommand::kWait),
                     cmd(l8 - 8, 0.5f), cmd(l8 - 64, 0.5f)};
    t[9].splashFlags = {{0, 1}};
    counts[9] = s.pointCount();
    s.insertPoints(kP9);
    t[10].composition = E;
    t[10].points = kP9;
    t[10].restDistance = l8 - 64;
    t[10].commands = {cmd(l8 - 64, 4), cmd(MoveTable::getChainLength(E) + s.getLength(), 4)};
    t[10].pointMove.delay = 30.0f;
    t[10].pointMove.duration = 60.0f;
    // Points 1 to 3 take the y that points 0 and 4 already have, so all five end on the line y =
    // -120.
    for (uint32_t k = 1; k <= 3; ++k) t[10].pointMove.targets[k] = QorVec3(s.getPoint(k).x, -120.0f, 0);
    t[10].splashFlags = {{1, 6}};
    counts[10] = s.pointCount();
    t[11].composition = E;
    // Starts at l8 - 64 like table 10, but returns to 0 instead of running off the end.
    t[11].commands = {cmd(l8 - 64, 4), cmd(0, 4)};
    counts[11] = s.pointCount();
}

// Tables 12 and 13: no curve; no action applies them.
void buildTables12And13(MoveTables& t, PointCounts& counts) {
    const Composition F = compose(0, 1, 1, 10, 10, 1, 0);
    for (int32_t k : {12, 13}) {
        t[k].composition = F;
        t[k].points = {QorVec3(), QorVec3(), QorVec3()};
        // With no curve to ask, the count is set by hand and has to equal the number of points
        // above.
        counts[k] = 3;
    }
}

// Table 14.
void buildTable14(MoveTables& t, PointCounts& counts) {
    const Composition G = compose(1, 1, 1, 64, 3, 1, 0);
    cSplinePath s;
    renew(s, kP10);
    t[14].composition = G;
    t[14].points = kP10;
    t[14].commands = {cmd(0, 4), cmd(MoveTable::getChainLength(G) + s.getLength(), 4)};
    t[14].splashFlags = {{0, 26}, {1, 18}};
    counts[14] = s.pointCount();
}

// Tables 15 and 16, applied in turn to one chain.
void buildTables15And16(MoveTables& t, PointCounts& counts) {
    const Composition H = compose(1, 1, 1, 6, 0, 0, 0);
    cSplinePath s;
    renew(s, kP11);
    const float l11 = s.getLength();
    t[15].composition = H;
    t[15].points = kP11;
    // The second run has speed 0 and moves on its extra of 0.5 alone; isMoveTableSound accepts
    // this because it tests the sum.
    t[15].commands = {cmd(0, 2, 0.5f, MoveCommand::kToRest), cmd(150, 0, 0.5f), cmd(l11, 0, 0.5f)};
    t[15].splashFlags = {{0, 1}};
    counts[15] = s.pointCount();
    t[16].composition = H;
    t[16].commands = {cmd(l11, 0.5f), cmd(0, 0.5f)};
    counts[16] = s.pointCount();
}

}  // namespace

// Adds count times spacing for each kind, so the order of the parts does not matter and an empty
// composition gives 0.
float MoveTable::getChainLength(const std::map<int32_t, uint32_t>& composition) {
    float total = 0.0f;
    for (const auto& [kind, count] : composition) total += static_cast<float>(count) * partSpacing(kind);
    return total;
}

bool isMoveTableSound(const MoveTable& table, uint32_t pointCount) {
    // Written as i + 1 < size so that an empty table skips the loop; size() - 1 would wrap round
    // to a huge value.
    for (size_t i = 0; i + 1 < table.commands.size(); ++i) {
        const MoveCommand& c = table.commands[i];
        // A negative e is a run backwards and is held to the same rule; a run of zero length needs
        // no speed.
        const float e = table.commands[i + 1].distance - c.distance;
        // A run divides its length by its speed plus extra.
        if (c.profile != MoveCommand::kWait && e != 0.0f && !(c.speed + c.extra > 0.0f)) return false;
    }
    // Targets name control points by index, so each index has to be below the chain's count at
    // that table: table 5 moves points 1 to 3 of five.
    if (table.pointMove.duration > 0.0f) {
        for (const auto& [k, target] : table.pointMove.targets)
            if (k >= pointCount) return false;
    }
    return true;
}

void cBs05::buildMoveTables() {
    MoveTables t;
    // The number of control points a chain has after each table, for the checks.
    PointCounts pointCounts{};
    // Each builder has its own scratch curve, so these calls do not depend on one another's order;
    // the steps inside a builder do.
    buildTables0And1(t, pointCounts);
    buildTables2And3(t, pointCounts);
    buildTables4To6(t, pointCounts);
    buildTables7And8(t, pointCounts);
    buildTables9To11(t, pointCounts);
    buildTables12And13(t, pointCounts);
    buildTable14(t, pointCounts);
    buildTables15And16(t, pointCounts);

    for (uint32_t k = 0; k < kTableCount; ++k) {
        // The check reads t[k], so it has to come before the move below. With NDEBUG the assert is
        // compiled out, and the cast to void keeps pointCounts counted as used.
        assert(isMoveTableSound(t[k], pointCounts[k]) && "a move table that a chain cannot run");
        (void)pointCounts[k];
        moveTables[k] = std::move(t[k]);
    }
}

}  // namespace Bs05
