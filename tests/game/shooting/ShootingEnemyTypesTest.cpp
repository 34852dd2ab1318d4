/*
 * Tests that spawn shooting enemies by type number into a fresh ShootingEnemyWorld, step it frame
 * by frame and check flight paths, sizes, sequence labels, sounds and shells. Most tests build a
 * creation record, spawn it, then let a helper advance the world to a known moment: watchShells
 * collects new shells with their frames, and runToCurve stops where a diving craft starts to move
 * sideways. Both helpers step the world they are given, so the order in which a test calls them
 * sets what later frame numbers are counted from. Expected numbers follow from entry values scaled
 * by 216 across and 120 up, and from exit values that add 16 units each to a path. The last test
 * plays a whole sample stage from JSON instead of single spawns.
 */
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/QorObjMotion.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/shooting/ShootingGeometry.h"
#include "game/shooting/cShootingEnemy01.h"
#include "game/shooting/cShootingEnemy04.h"
#include "tests/game/shooting/ShootingEnemyWorld.h"

namespace {

// Multiplier from radians to degrees: pi / 2 becomes 90.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

cShootingEnemyCreateParam record(int32_t type, QorVec3 entry, QorVec3 exit = QorVec3()) {
    cShootingEnemyCreateParam p;
    p.type = type;
    p.entry = entry;
    p.exit = exit;
    return p;
}

// The frames (counted from the spawn) at which shells appeared, with the shells.
struct Volley {
    std::vector<int> frames;
    std::vector<cShootingEnemyShell::SPtr> shells;
};
// Frame 1 is the first step made here, so after runToCurve the numbers count from the start of the
// curve rather than from the spawn. A shell that already exists at the call and survives the first
// step is reported as frame 1.
Volley watchShells(ShootingEnemyWorld& w, int frames) {
    Volley v;
    // Shells are told apart by address alone. The SPtr stored in the Volley holds on to each one,
    // so that a later shell cannot turn up at the address of a finished one and be missed.
    std::set<cShootingEnemyShell*> seen;
    for (int f = 1; f <= frames; ++f) {
        w.h.step(1);
        for (cShootingEnemyShell* s : w.shells()) {
            if (seen.insert(s).second) {
                v.frames.push_back(f);
                v.shells.emplace_back(s);
            }
        }
    }
    return v;
}

// Unsigned angle in degrees in the x/y plane; z is ignored. It cannot tell which side a shot
// strays to, and neither vector may have zero length, as the division would then give NaN.
float angleBetween(const QorVec3& a, const QorVec3& b) {
    const float dot = a.x * b.x + a.y * b.y;
    const float la = std::sqrt(a.x * a.x + a.y * a.y), lb = std::sqrt(b.x * b.x + b.y * b.y);
    // Rounding can push the cosine of two parallel vectors just past 1, where acos returns NaN,
    // hence the clamp.
    return std::acos(std::clamp(dot / (la * lb), -1.0f, 1.0f)) * kDegrees;
}

TEST(ShootingEnemies01To03, CrossingCraftLooksAndShots) {
    {
        ShootingEnemyWorld w;
        cShootingEnemyCreateParam p = record(1, QorVec3(0.0f, 0.5f, 0.0f), QorVec3(0.0f, -1.0f, 0.0f));
        p.itemKind = 5;
        auto* e = static_cast<cShootingEnemy01*>(w.spawn(p));
        // The type's own set-up runs in the first step, so labels, body size and speed are read
        // only after it.
        w.h.step(2);
        EXPECT_STREQ(cShootingEnemy01::spriteFile(e->state().variant), "Em_Stg_01_ab_02.osb");
        EXPECT_EQ(e->getObjSeqLabel(0), hashName("move"));
        EXPECT_EQ(e->movement().body.width, 24.0f);
        const float y = e->getPosition().y;
        w.h.step(1);
        EXPECT_FLOAT_EQ(e->getPosition().y - y, -2.0f);  // "EM01" 2.0 a frame
    }
    // A zero in firstShotFrame or shotSpeed selects the type's default: the first shot then comes
    // at 91 instead of 31 or 21, and the speed is 3.5. Type 4 fires three times, 9 frames apart,
    // so a first shot at 21 gives 21, 30 and 39.
    struct Case {
        int32_t type;
        float firstShotFrame;
        float shotSpeed;
        std::vector<int> frames;
        float speed;
    };
    // Frames counted from the spawn: the initialisation runs in the first, the flight from it.
    const Case cases[] = {
        {3, 30.0f, 0.0f, {31}, 3.5f},
        {3, 0.0f, 0.0f, {91}, 3.5f},
        {4, 0.0f, 5.0f, {91, 100, 109}, 5.0f},
        {4, 20.0f, 0.0f, {21, 30, 39}, 3.5f},
    };
    for (const Case& c : cases) {
        ShootingEnemyWorld w;
        w.shipAt(0, QorVec3(100.0f, -100.0f, 0.0f));
        // Entry and exit are the same point, which keeps the craft in place. The aim check below
        // needs that, because it reads the craft's centre after all 150 frames and not at the
        // moment of each shot.
        cShootingEnemyCreateParam p = record(c.type, QorVec3(-0.5f, 0.5f, 0.0f), QorVec3(-0.5f, 0.5f, 0.0f));
        p.firstShotFrame = c.firstShotFrame;
        p.shotSpeedOverride = c.shotSpeed;
        cShootingEnemy* e = w.spawn(p);
        const Volley v = watchShells(w, 150);
        EXPECT_EQ(v.frames, c.frames) << c.type << " " << c.firstShotFrame;
        for (const cShootingEnemyShell::SPtr& s : v.shells) {
            EXPECT_EQ(s->local().create.speed, c.speed);
            EXPECT_EQ(s->subKind, static_cast<uint32_t>(c.type));
            // Aimed at the ship from the craft's centre.
            QorVec3 centre;
            e->getCenter(centre);
            EXPECT_LT(angleBetween(s->local().create.direction, QorVec3(100.0f, -100.0f, 0.0f) - centre), 0.01f);
        }
    }
}

TEST(ShootingEnemies01To03, BlocksComeInTwoSizesAndGuardEveryShot) {
    struct Case {
        float speedOverride;
        float size;
        const char* label;
    };
    // For type 5 the speed override picks the size, not the speed: 1.0 is the lowest value here
    // that gives the large block and 0.999 already gives the small one, while all three fall at
    // exactly 1.0 a frame.
    for (const Case& c : {Case{1.0f, 32.0f, "move_L"}, Case{0.999f, 16.0f, "move_S"}, Case{0.0f, 16.0f, "move_S"}}) {
        ShootingEnemyWorld w;
        cShootingEnemyCreateParam p = record(5, QorVec3(0.0f, 0.5f, 0.0f), QorVec3(0.0f, -1.0f, 0.0f));
        p.speedOverride = c.speedOverride;
        cShootingEnemy* e = w.spawn(p);
        w.h.step(2);
        EXPECT_EQ(e->movement().body.width, c.size) << c.speedOverride;
        EXPECT_EQ(e->getObjSeqLabel(0), hashName(c.label));
        const float y = e->getPosition().y;
        w.h.step(1);
        EXPECT_FLOAT_EQ(e->getPosition().y - y, -1.0f);
    }
    ShootingEnemyWorld w;
    cShootingEnemy* block = w.spawn(6, QorVec3());
    w.h.step(1);
    cShootingWork::SPtr shot(new cShootingWork());
    w.h.addToLayer(shot.get(), 4);
    shot->reservedWord = 112;
    // The handlers are called directly, with no collision involved. The info refers to the shot by
    // raw pointer, so the shot has to stay alive until the last call.
    DamageInfo info;
    info.other = shot.get();
    info.damage = 100.0f;
    // Each of the three words goes through both handlers and each call leaves one effect, 3 * 2 =
    // 6 in all. Life stays at 1.0 although every hit carries 100 damage.
    for (uint32_t typeWord : {0u, 1u, 7u * 256u}) {
        shot->subKind = typeWord;
        block->onGuard(info);
        block->onDamage(info);
    }
    w.h.step(1);
    EXPECT_EQ(w.tasksOf<cShootingEffect>(8).size(), 6u);
    EXPECT_EQ(block->getHitParams()->life, 1.0f);
    // This shot word leaves no effect: the count stays at 6, where two more effects would have
    // made it 8.
    shot->subKind = 11u * 256u;
    block->onGuard(info);
    block->onDamage(info);
    w.h.step(1);
    EXPECT_EQ(w.tasksOf<cShootingEffect>(8).size(), 6u);
    // The block's record guards hits from the front and from behind.
    EXPECT_EQ(cShootingEnemy02::guardAllDamageAttributes().flags, 12u);
    shot->requestEnd();
}

TEST(ShootingEnemies01To03, SwingingChainSwingsTowardsTheMiddleAndFiresPastHalfWay) {
    // The swing is 12 units towards the middle plus 16 for each unit of exit.x, so 2.0 gives 12 +
    // 32 = 44. The sink is 16 * exit.y, so -4.0 gives -64. With exit.x at zero, the side of the
    // entry decides the sign.
    struct Case {
        QorVec3 entry;
        QorVec3 exit;
        float swing;  // signed, at the turning point
        float sink;
    };
    const Case cases[] = {
        {QorVec3(-0.8f, 0.5f, 0.0f), QorVec3(0.0f, 0.0f, 0.0f), 12.0f, 0.0f},
        {QorVec3(0.8f, 0.5f, 0.0f), QorVec3(0.0f, 0.0f, 0.0f), -12.0f, 0.0f},
        {QorVec3(-0.8f, 0.5f, 0.0f), QorVec3(2.0f, -4.0f, 0.0f), 44.0f, -64.0f},
        {QorVec3(0.8f, 0.5f, 0.0f), QorVec3(-2.0f, -4.0f, 0.0f), -44.0f, -64.0f},
        {QorVec3(0.0f, 0.5f, 0.0f), QorVec3(2.0f, -4.0f, 0.0f), 44.0f, -64.0f},  // the centre counts as the left
    };
    for (const Case& c : cases) {
        ShootingEnemyWorld w;
        w.shipAt(0, QorVec3(0.0f, -100.0f, 0.0f));
        auto* e = static_cast<cShootingEnemy03*>(w.spawn(record(9, c.entry, c.exit)));
        // Entry is a fraction of 216 across and 120 up from the middle: (-0.8, 0.5) starts at
        // (-172.8, 60).
        const QorVec3 start(c.entry.x * 216.0f, c.entry.y * 120.0f, 0.0f);
        float extreme = 0.0f;
        QorVec3 last = start;
        int frames = 0, shotAt = -1;
        while (frames < 200) {
            w.h.step(1);
            ++frames;
            // The step that removes the craft is still counted in frames, but last keeps the
            // position from the step before. That is why the end checks below use duration - 1.
            if (!w.alive(e)) break;
            last = e->getPosition();
            if (std::fabs(last.x - start.x) > std::fabs(extreme)) extreme = last.x - start.x;
            if (shotAt < 0 && !w.shells().empty()) shotAt = frames;
        }
        const float duration = e->state().duration;
        EXPECT_NEAR(extreme, c.swing, 0.01f) << c.entry.x << " " << c.exit.x;
        // Sideways the path is half a sine wave, downwards it is linear. With a duration of 48 the
        // last position seen is at 47/48: a sink of -64 has reached -62.67, and a swing of 44 is
        // back to about 2.88.
        EXPECT_NEAR(last.y - start.y, c.sink * (duration - 1.0f) / duration, 0.01f);
        EXPECT_NEAR(last.x - start.x, std::sin(std::numbers::pi_v<float> * (duration - 1.0f) / duration) * c.swing, 0.01f);
        // Removed when the path time is up, and fired at 52.5 % of it.
        EXPECT_EQ(frames, static_cast<int>(duration));
        // For a duration of 48, 48 * 0.525 = 25.2, so the first shell is seen in frame 26.
        EXPECT_EQ(shotAt, static_cast<int>(std::ceil(duration * 0.525f)));
        if (c.exit.x != 0.0f) { EXPECT_EQ(duration, 48.0f); }
        EXPECT_EQ(e->getObjSeqLabel(0), hashName("shot_a"));
    }
}

TEST(ShootingEnemies01To03, SwingingChainWithAnUnmeasurablePathIsRemovedAtOnce) {
    // The first value is finite, but the path length computed from it overflows a float; the
    // others start out as infinity and NaN. None gives a usable duration, so the craft has to be
    // gone within two frames instead of flying on without an end.
    for (float fx : {1.0e38f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        ShootingEnemyWorld w;
        cShootingEnemy* e = w.spawn(record(9, QorVec3(-1.0f, 0.5f, 0.0f), QorVec3(fx, 1.0e38f, 0.0f)));
        w.h.step(2);
        EXPECT_FALSE(w.alive(e)) << fx;
    }
    EXPECT_FALSE(std::isfinite(cShootingEnemy03::pathDuration(1.0e38f, 1.0e38f, 3.5f)));
}

// ---------------------------------------------------------------------------------------------

// The frame (from the spawn) at which the craft began to move sideways, and its height then.
struct CurveStart {
    int frame = -1;
    float drop = 0.0f;
};
// Leaves the world at the first frame with sideways speed, ready for watchShells to count from
// there. The start height is taken after the set-up step, and drop is positive downwards. If no
// curve begins by frame 199, frame stays -1 and drop stays 0.
CurveStart runToCurve(ShootingEnemyWorld& w, cShootingEnemy* e) {
    w.h.step(1);
    const QorVec3 start = e->getPosition();
    CurveStart out;
    for (int f = 2; f < 200 && out.frame < 0; ++f) {
        w.h.step(1);
        if (e->hasSpeed(QorObjMotion::kPositionX)) {
            out.frame = f;
            out.drop = start.y - e->getPosition().y;
        }
    }
    return out;
}

TEST(ShootingEnemies04To06, DivingCraftDescendsAndTurnsToItsSide) {
    struct Case {
        int32_t type;
        QorVec3 entry;
        QorVec3 exit;
        float descent;
        float side;
    };
    // Type 10 descends 12 units plus 16 for each unit of exit.y: 3.0 gives 12 + 48 = 60. The sign
    // of exit.x sets the side, even against the entry (0.5 with -0.1 turns left). A zero exit.x
    // falls back to the side of the entry, and here the centre counts as the right.
    const Case cases[] = {
        {10, QorVec3(0.0f, 1.0f, 0.0f), QorVec3(), 12.0f, 1.0f},
        {10, QorVec3(0.0f, 1.0f, 0.0f), QorVec3(1.0f, 3.0f, 0.0f), 60.0f, 1.0f},
        {11, QorVec3(-1.0f, 1.0f, 0.0f), QorVec3(0.0f, 0.0f, 0.0f), 92.0f, -1.0f},
        {11, QorVec3(0.5f, 1.0f, 0.0f), QorVec3(0.0f, 0.0f, 0.0f), 92.0f, 1.0f},
        {11, QorVec3(0.5f, 1.0f, 0.0f), QorVec3(-0.1f, 0.0f, 0.0f), 92.0f, -1.0f},
    };
    for (const Case& c : cases) {
        ShootingEnemyWorld w;
        auto* e = static_cast<cShootingEnemy04*>(w.spawn(record(c.type, c.entry, c.exit)));
        const CurveStart curve = runToCurve(w, e);
        EXPECT_EQ(e->state().descent, c.descent) << c.type << " " << c.exit.y;
        EXPECT_EQ(e->state().side, c.side) << c.type << " " << c.entry.x << " " << c.exit.x;
        // The fall at 2.5 a frame ends at the descent, then brakes.
        EXPECT_NEAR(curve.drop, c.descent, 2.5f);
        const float x = e->getPosition().x;
        w.h.step(60);
        EXPECT_GT((e->getPosition().x - x) * c.side, 100.0f);
    }
}

TEST(ShootingEnemies04To06, DivingCraftShots) {
    {
        // Type 11: one shot 12 frames into the curve, 0 to 15 degrees off the ship, at 2.0.
        for (int round = 0; round < 4; ++round) {
            ShootingEnemyWorld w;
            // Uses up 0, 3, 6 or 9 random numbers so that each round can draw a different spread.
            // This has to happen after the world is built and before the craft draws its own.
            for (int i = 0; i < round * 3; ++i) randomFloat(1.0f);
            w.shipAt(0, QorVec3(0.0f, -110.0f, 0.0f));
            cShootingEnemy* e = w.spawn(record(11, QorVec3(0.0f, 1.0f, 0.0f), QorVec3(1.0f, 0.0f, 0.0f)));
            const CurveStart curve = runToCurve(w, e);
            const Volley v = watchShells(w, 30);
            ASSERT_EQ(v.frames.size(), 1u);
            EXPECT_EQ(v.frames[0], 12) << curve.frame;
            const cShootingEnemyShell::cCreateParams& s = v.shells[0]->local().create;
            EXPECT_EQ(s.speed, 2.0f);
            const float off = angleBetween(s.direction, QorVec3(0.0f, -110.0f, 0.0f) - s.position);
            EXPECT_GE(off, 0.0f);
            EXPECT_LE(off, 15.0f);
        }
    }
    {
        // Type 12 without spread: five shots straight at the ship, the first one heard.
        ShootingEnemyWorld w;
        // The key must match the sheet's text exactly. The next block expects the default of 120
        // again in its new world, so this override must not outlast the current one.
        setShootingSheetFloat(kShootingSheetEnemy10To12, "EM12:弾の発射ぶれ角度;(0～180)", 0.0f);
        w.shipAt(0, QorVec3(-50.0f, -110.0f, 0.0f));
        cShootingEnemy* e = w.spawn(record(12, QorVec3(0.0f, 1.0f, 0.0f), QorVec3(1.0f, 0.0f, 0.0f)));
        runToCurve(w, e);
        // Counted after the curve has begun, so that the difference below covers just the volley:
        // five shells, one sound.
        const size_t sounds = w.soundCount(0xAAD0880Eu);
        const Volley v = watchShells(w, 40);
        ASSERT_EQ(v.frames.size(), 5u);
        EXPECT_EQ(w.soundCount(0xAAD0880Eu) - sounds, 1u);
        for (const cShootingEnemyShell::SPtr& s : v.shells) {
            EXPECT_EQ(v.frames[0], 30);
            const cShootingEnemyShell::cCreateParams& c = s->local().create;
            EXPECT_LT(angleBetween(c.direction, QorVec3(-50.0f, -110.0f, 0.0f) - c.position), 0.01f);
            EXPECT_GE(c.speed, 2.0f);
            EXPECT_LT(c.speed, 3.0f);
        }
    }
    {
        // The default fan of 120: no shot between +24 and +72 degrees, the fifth beyond +120.
        ShootingEnemyWorld w;
        w.shipAt(0, QorVec3(0.0f, -110.0f, 0.0f));
        cShootingEnemy* e = w.spawn(record(12, QorVec3(0.0f, 1.0f, 0.0f), QorVec3(1.0f, 0.0f, 0.0f)));
        runToCurve(w, e);
        const Volley v = watchShells(w, 40);
        ASSERT_EQ(v.frames.size(), 5u);
        // Sectors are 48 degrees wide, a fifth of the full 240. The first three start at -120 + 48
        // * i; the last two are moved on by one sector, so i = 3 starts at 72 and i = 4 at 120.
        // Shell i is matched to sector i by the order in which watchShells found it.
        const float lo[5] = {-120, -72, -24, 72, 120}, hi[5] = {-72, -24, 24, 120, 168};
        for (size_t i = 0; i < 5; ++i) {
            const cShootingEnemyShell::cCreateParams& c = v.shells[i]->local().create;
            const QorVec3 aim = QorVec3(0.0f, -110.0f, 0.0f) - c.position;
            // Clockwise from the aim is positive.
            float a = (getDirectionAngle(c.direction) - getDirectionAngle(aim)) * kDegrees;
            while (a > 180.0f) a -= 360.0f;
            while (a < -180.0f) a += 360.0f;
            EXPECT_GE(a, lo[i] - 0.01f) << i;
            EXPECT_LT(a, hi[i] + 0.01f) << i;
        }
    }
}

TEST(ShootingEnemies04To06, RisingDropperCurvesInFromItsSideHoversAndDropsFiring) {
    struct Case {
        // Only the sign of entryX counts: 0.3 starts at the edge, 240, and not at 0.3 * 216 =
        // 64.8. The height does scale, 0.2 * 120 = 24, and exit.y = 4 gives the rise of 4 * 16 =
        // 64.
        float entryX;
        float startX;
        float inwards;
    };
    for (const Case& c : {Case{0.3f, 240.0f, -24.0f}, Case{-0.3f, -240.0f, 24.0f}}) {
        ShootingEnemyWorld w;
        w.shipAt(0, QorVec3(0.0f, -100.0f, 0.0f));
        cShootingEnemy* e = w.spawn(record(13, QorVec3(c.entryX, 0.2f, 0.0f), QorVec3(0.0f, 4.0f, 0.0f)));
        w.h.step(1);
        // At the side edge, the curve under way.
        EXPECT_NEAR(e->getPosition().x, c.startX, 0.1f);
        const float y0 = 24.0f;
        EXPECT_EQ(e->getObjSeqLabel(0), hashName("up"));
        int fallAt = -1;
        for (int f = 2; f < 200 && fallAt < 0; ++f) {
            w.h.step(1);
            // The sound marks the start of the drop. The shell frames below therefore count from
            // the drop, starting at 40 and then 8 apart.
            if (w.soundCount(0x77F21A8Bu) > 0) fallAt = f;
        }
        ASSERT_GT(fallAt, 0);
        EXPECT_NEAR(e->getPosition().x - c.startX, c.inwards, 0.1f);
        EXPECT_NEAR(e->getPosition().y - y0, 64.0f, 0.1f);
        EXPECT_EQ(e->getObjSeqLabel(0), hashName("down"));
        const Volley v = watchShells(w, 90);
        EXPECT_EQ(v.frames, (std::vector<int>{40, 48, 56, 64, 72}));
        EXPECT_LT(e->getPosition().y, y0);
    }
}

TEST(ShootingEnemies04To06, FleeingScattererFleesFromItsShipWithThreeVolleys) {
    struct Case {
        QorVec3 offset;  // enemy - ship
        bool right;
        QorVec3 d;
    };
    const float r = std::sqrt(0.5f);
    const Case cases[] = {
        {QorVec3(0.0f, -50.0f, 0.0f), true, QorVec3(1.0f, 0.0f, 0.0f)},   // ship straight above
        {QorVec3(0.0f, -50.0f, 0.0f), false, QorVec3(-1.0f, 0.0f, 0.0f)},
        {QorVec3(0.0f, 50.0f, 0.0f), true, QorVec3(0.0f, 1.0f, 0.0f)},    // below
        {QorVec3(50.0f, 50.0f, 0.0f), false, QorVec3(r, r, 0.0f)},        // below and to the left
    };
    for (const Case& c : cases) {
        // Directly below its ship the craft would flee straight down, so it goes sideways instead
        // and the last argument picks the side. In the other cases it follows the offset, scaled
        // to length 1: (50, 50) becomes (0.707, 0.707).
        const QorVec3 d = cShootingEnemy06::fleeDirection(c.offset, true, c.right);
        EXPECT_NEAR(d.x, c.d.x, 1e-5f) << c.offset.x << " " << c.offset.y;
        EXPECT_NEAR(d.y, c.d.y, 1e-5f);
    }
    // With the second argument false the offset is not followed: fleeing along (5, -5) would give
    // a negative y, yet the result points straight up.
    EXPECT_EQ(cShootingEnemy06::fleeDirection(QorVec3(5.0f, -5.0f, 0.0f), false, false).y, 1.0f);

    ShootingEnemyWorld w;
    w.shipAt(0, QorVec3(-100.0f, -100.0f, 0.0f));
    cShootingEnemy* e = w.spawn(record(14, QorVec3(0.0f, 1.0f, 0.0f), QorVec3(2.0f, 8.0f, 0.0f)));
    const Volley v = watchShells(w, 300);
    ASSERT_EQ(v.frames.size(), 9u);
    // Integer division groups the shells in threes: 0 to 2 come at the first frame, 3 to 5 come 20
    // later and 6 to 8 come 40 later.
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(v.frames[i], v.frames[0] + static_cast<int>(i / 3) * 20) << i;
    EXPECT_NEAR(angleBetween(v.shells[0]->local().create.direction, v.shells[1]->local().create.direction), 20.0f, 0.01f);
    EXPECT_NEAR(angleBetween(v.shells[2]->local().create.direction, v.shells[1]->local().create.direction), 20.0f, 0.01f);
    // Away: up and to the right of a ship below and to the left.
    EXPECT_TRUE(!w.alive(e) || (e->getPosition().x > 40.0f && e->getPosition().y > 0.0f));
}

TEST(ShootingEnemies04To06, OneFormationRunTwiceFromOneSeedFliesAlike) {
    const auto run = [] {
        // Nothing here seeds the random numbers, so the runs can match only if building the world
        // puts the generator in the same state each time.
        ShootingEnemyWorld w;
        w.shipAt(0, QorVec3(-60.0f, -90.0f, 0.0f));
        w.shipAt(1, QorVec3(70.0f, -80.0f, 0.0f));
        std::vector<float> track;
        for (int32_t type : {11, 12, 14}) w.spawn(record(type, QorVec3(0.1f * type - 1.2f, 1.0f, 0.0f), QorVec3(-1.0f, 2.0f, 0.0f)));
        for (int f = 0; f < 240; ++f) {
            w.h.step(1);
            for (cShootingEnemy* e : w.enemies()) track.insert(track.end(), {e->getPosition().x, e->getPosition().y});
            for (cShootingEnemyShell* s : w.shells()) track.insert(track.end(), {s->getPosition().x, s->getPosition().y});
        }
        return track;
    };
    const std::vector<float> a = run();
    // Keeps two nearly empty tracks from passing as equal. Three craft give at most 240 * 3 * 2 =
    // 1440 values without their shells. The comparison that follows is exact, with no tolerance.
    EXPECT_GT(a.size(), 1000u);
    EXPECT_EQ(a, run());
}

// ---------------------------------------------------------------------------------------------

nlohmann::json sampleDescription(const char* file) {
    std::ifstream in(std::string(QOR_TEST_SOURCE_DIR) + "/../data/stage10/" + file);
    // A file that cannot be opened leaves nothing to parse, and parse then throws, which fails the
    // test.
    return nlohmann::json::parse(in)["data"];
}

TEST(ShootingEnemyFormations, TheSampleStageFliesEveryFormationOfTypesOneToFourteen) {
    ShootingEnemyWorld w;
    w.shipAt(0, QorVec3(-60.0f, -90.0f, 0.0f));
    w.shipAt(1, QorVec3(60.0f, -90.0f, 0.0f));
    w.runScript(sampleDescription("shootingCommandSet10.json"), sampleDescription("shootingEnemySetDB.json"));
    std::map<int32_t, int> onScreen;
    size_t shells = 0;
    for (int f = 0; f < 4500; ++f) {
        w.h.step(1);
        // The ships stay on the screen as the camera scrolls.
        for (int32_t i = 0; i < 2; ++i) {
            // Set after the step, so the enemies see the new position in the next frame.
            w.param().players[i].position = w.param().cameraPos + QorVec3(i == 0 ? -60.0f : 60.0f, -90.0f, 0.0f);
        }
        for (cShootingEnemy* e : w.enemies()) {
            QorVec3 c;
            e->getCenter(c);
            // Adds one per craft and frame, so several craft of one type count together towards
            // the 30. A type that never shows up reads as 0 from the map and fails below.
            if (isShootingRectInScreenRange(c.x, c.y, 0.0f, 0.0f)) ++onScreen[e->createParam().type];
        }
        shells = std::max(shells, w.shells().size());
    }
    for (int32_t type = 1; type <= 14; ++type) EXPECT_GT(onScreen[type], 30) << type;
    EXPECT_GT(shells, 3u);
}

} // namespace
