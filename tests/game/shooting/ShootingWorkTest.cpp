/*
 * These tests drive a bare cShootingWork through the harness and check how it follows the camera,
 * takes damage, spawns effects and moves against a chip map. Most build a fresh ShootingWorld for
 * each case, write the manager's parameter record by hand, step the frames and read the work's
 * state back. The geometry helpers and the quake table are checked at the end as plain functions,
 * without a world.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "game/shooting/ShootingGeometry.h"
#include "game/shooting/cShootingEffect.h"
#include "game/shooting/cShootingWork.h"
#include "engine/core/QorObjMotion.h"
#include "tests/game/framework/work/HitWorkMaps.h"
#include "tests/game/shooting/ShootingWorld.h"

namespace {

// A work of the mode that remembers how it died.
class Probe : public cShootingWork {
public:
    using SPtr = QorTSharedPointer<Probe>;
    int deaths = 0;
    // Counts first and then hands over to the base class, so that the death under test still runs
    // its normal course.
    void onDeath(DamageInfo& info) override {
        ++deaths;
        cShootingWork::onDeath(info);
    }
};

const char* kEffects = R"({"labels": {"hiteff_spark": 6, "bomb_S": 12, "guardeff": 4},
                            "cells": [{"size": [8, 8]}]})";

// The pointers are not owned and an effect may end in any step, so callers ask again after
// stepping instead of keeping the list.
std::vector<cShootingEffect*> effectsOf(cGameHarness& h) {
    std::vector<cShootingEffect*> out;
    for (QorTaskNode* task : h.tasksOf(8)) {
        if (auto* effect = dynamic_cast<cShootingEffect*>(task)) out.push_back(effect);
    }
    return out;
}

TEST(ShootingWork, TracksTheLoopJumpAlwaysAndTheScrollOnlyWhenAsked) {
    struct Case {
        bool scrolling;
        bool alwaysTrack;
        // The sign and size tell the two kinds of move apart: 5 is ordinary scrolling, while -2400
        // is the jump that even a work without the flag must follow.
        float cameraMove;  // this frame's camera y minus the last one
        float moved;
    };
    const Case cases[] = {
        {false, true, 5.0f, 0.0f},        // scroll stopped: nothing, even with the flag
        {true, true, 5.0f, 5.0f},         // normal scrolling: only the flag follows
        {true, false, 5.0f, 0.0f},
        {true, false, -2400.0f, -2400.0f},  // the loop's jump back: everyone
        {true, true, -2400.0f, -2400.0f},
    };
    for (const Case& c : cases) {
        ShootingWorld w;
        Probe::SPtr probe(new Probe());
        w.h.addToLayer(probe.get(), 4);
        probe->setAlwaysTrackScroll(c.alwaysTrack);
        probe->setPosition(QorVec3(10.0f, 100.0f, 0.0f));
        w.h.step(1);
        if (c.scrolling) w.param().flags |= cShootingManagerParam::kFlagScrolling;
        // The manager's own camera is fixed here; the move is written straight into the record.
        w.param().scrollSpeed = 0.0f;
        w.param().origin = QorVec3();
        // Far below any position used here, so that the lower camera limit does not alter the
        // move.
        w.param().minY = -100000.0f;
        w.param().offset.y = 5000.0f;
        // The camera stands at 5000 as the frame begins and the offset below moves it. With -2400
        // it goes to 2600, and the work goes from 100 to -2300.
        w.param().cameraPos.y = 5000.0f;
        w.param().offset.y = 5000.0f + c.cameraMove;
        w.h.step(1);
        EXPECT_EQ(probe->getPosition().y, 100.0f + c.moved) << c.scrolling << c.alwaysTrack << " " << c.cameraMove;
    }
}

// Reads the centre without stepping. While the work's scrollStamp differs from the manager's
// scrollTime, this frame's camera move is still owed to it, so 104 - 100 = 4 is added to 50. Once
// the stamp matches, adding it again would count the move twice.
TEST(ShootingWork, CentreLooksAheadToThisFramesTracking) {
    ShootingWorld w;
    Probe::SPtr owned(new Probe());
    Probe& probe = *owned;
    probe.setPosition(QorVec3(0.0f, 50.0f, 0.0f));
    w.param().prevCameraPos.y = 100.0f;
    w.param().cameraPos.y = 104.0f;
    w.param().scrollTime = 7.0f;  // tracking has not run for it
    QorVec3 centre;
    EXPECT_EQ(probe.getCenter(centre).y, 54.0f);
    probe.side().scrollStamp = 7.0f;
    EXPECT_EQ(probe.getCenter(centre).y, 50.0f);
}

// The probe starts with a life of 1, so damage of exactly 1 kills and 0.999 does not. The
// explosion appears at the work's centre even though a hit point is given; the spark appears at
// the hit point, and a hit point of zero counts as none.
TEST(ShootingWork, DamageToZeroExplodesAndDiesAboveItSparks) {
    struct Case {
        float damage;
        QorVec3 hit;
        const char* effect;
        int deaths;
        QorVec3 at;
    };
    const Case cases[] = {
        {1.0f, QorVec3(3.0f, 4.0f, 0.0f), "bomb_S", 1, QorVec3(20.0f, 30.0f, 0.0f)},
        {0.999f, QorVec3(3.0f, 4.0f, 0.0f), "hiteff_spark", 0, QorVec3(3.0f, 4.0f, 0.0f)},
        {0.5f, QorVec3(), "hiteff_spark", 0, QorVec3(20.0f, 30.0f, 0.0f)},  // no hit point: the centre
    };
    for (const Case& c : cases) {
        ShootingWorld w;
        // Must come before the damage: an effect whose label is not in a loaded sheet does not
        // appear.
        w.h.loadSequence("EffCmm.osb", kEffects);
        Probe::SPtr probe(new Probe());
        w.h.addToLayer(probe.get(), 4);
        probe->setPosition(QorVec3(20.0f, 30.0f, 0.0f));
        DamageInfo info;
        info.damage = c.damage;
        info.contactX = c.hit.x;
        info.contactY = c.hit.y;
        probe->onDamage(info);
        EXPECT_EQ(probe->deaths, c.deaths) << c.damage;
        const auto effects = effectsOf(w.h);
        // One effect exactly: a deadly hit explodes without sparking as well. It also guards the
        // effects[0] below.
        ASSERT_EQ(effects.size(), 1u) << c.damage;
        EXPECT_STREQ(effects[0]->param().label.getCStr(), c.effect);
        EXPECT_EQ(effects[0]->getPosition().x, c.at.x) << c.damage;
        EXPECT_EQ(effects[0]->getPosition().y, c.at.y) << c.damage;
    }
}

TEST(ShootingWork, EffectsEndWithTheirAnimationOrAfterThreeHundredFrames) {
    ShootingWorld w;
    // A looping cell track: the animation never ends by itself.
    w.h.loadSequenceDescription(
        "EffCmm.osb",
        nlohmann::json::parse(R"({"form": "short", "image": {"width": 1, "height": 1, "pixels": [4294967295]},
            "cells": [{"quad": [0, 0, 8, 8], "uv": [0, 0, 1, 1]}],
            "labels": [{"name": "loop", "length": 10, "parts": [{"name": "body", "parent": "",
                "tracks": [{"target": 0, "loop": 1, "loopStart": 0, "end": 10,
                            "keys": [{"time": 0, "interp": 0, "value": 0}, {"time": 10, "interp": 0, "value": 0}]}]}]}]})"));
    // A label the sheet does not have leaves no effect behind, so only the looping one is found
    // after the steps.
    createShootingEffect("missing", QorVec3());
    createShootingEffect("loop", QorVec3());
    w.h.step(2);
    ASSERT_EQ(effectsOf(w.h).size(), 1u);
    EXPECT_STREQ(effectsOf(w.h)[0]->param().label.getCStr(), "loop");
    // Frame 299 in all: the looping effect is still there. Three more frames take it past its
    // limit of three hundred.
    w.h.step(297);
    EXPECT_EQ(effectsOf(w.h).size(), 1u);
    w.h.step(3);
    EXPECT_TRUE(effectsOf(w.h).empty());
}

TEST(ShootingWork, MovesMeetTheMapAboveBelowAndBesideThemAndTheScreenSqueezesThemAgainstIt) {
    constexpr uint32_t kFloor = cHitWork::kMoveFloor, kCeiling = cHitWork::kMoveCeilingMet;
    constexpr uint32_t kRight = cHitWork::kMoveWallRight, kLeft = cHitWork::kMoveWallLeft;
    // The gap a body keeps when stopped from below or from the left. A body of 16 has a half size
    // of 8, so at the wall its centre stops at 96 - 1/256 - 8. Landing on the floor leaves no gap:
    // 16 + 8 = 24.
    constexpr float kEdge = 1.0f / 256.0f;
    struct Case {
        const char* what;
        QorVec3 start, v;
        float size;
        uint16_t probes;
        uint32_t side;
        float cameraX;
        QorVec3 end;
        // Collected with OR over the whole run, so a contact felt in just one frame counts as
        // well.
        uint32_t felt;  // every contact of the moves
    };
    // A ceiling row at y 96-112, a wall at x 96-112 from y 32 to 64 and the floor at y 0-16.
    const Case cases[] = {
        {"rising, it stops under the ceiling", {64, 60, 0}, {0, 4, 0}, 16, 2, 0, 64, {64, 96 - kEdge - 8, 0}, kCeiling},
        {"falling, it lands on the floor", {64, 60, 0}, {0, -4, 0}, 16, 2, 0, 64, {64, 24, 0}, kFloor},
        {"sideways, it stops at the wall", {64, 48, 0}, {4, 0, 0}, 16, 2, 0, 64, {96 - kEdge - 8, 48, 0}, kRight},
        {"a body of no probes meets the wall at its edges", {64, 48, 0}, {4, 0, 0}, 8, 0, 0, 64, {96 - kEdge - 4, 48, 0},
         kRight},
        {"ignoring the map, it passes and still feels the wall", {64, 48, 0}, {4, 0, 0}, 16, 2,
         cShootingWork::kSideIgnoreMap, 64, {112, 48, 0}, kRight},
        {"the screen box pushes it into the wall: both sides", {120, 48, 0}, {-4, 0, 0}, 16, 2,
         cShootingWork::kSideClampToScreen, 332, {124, 48, 0}, kLeft | kRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShootingWorld w;
        cTextMap map;
        map.legend = {{'#', kSolidChip}};
        // Chips are 16 units wide and high and the first row is the top one: row i covers y from
        // (7 - i) * 16. The # in column 6 of rows 4 and 5 is the wall, at x 96 to 112 and y 32 to
        // 64.
        map.rows = {"                ", "################", "                ", "                ",
                    "      #         ", "      #         ", "                ", "################"};
        w.h.loadMap(map);
        w.param().origin = QorVec3(c.cameraX, 60, 0);
        // Equal limits pin the camera at the case's x. In the squeezed case a camera at 332 holds
        // the work at x 124, while its own motion pulls it left against the wall's right face at
        // 112.
        w.param().minX = w.param().maxX = c.cameraX;
        w.param().minY = 60;
        Probe::SPtr work(new Probe());
        w.h.addToLayer(work.get(), 4);
        work->movement().body = cHitWork::BodyBox{0, 0, c.size, c.size, c.probes, c.probes, 0};
        work->setPosition(c.start);
        w.h.step();
        // From outside the screen box, so that the first move is squeezed.
        work->side().flags |= c.side;
        // An endless linear move adds the same step each frame. Twelve frames of 4 carry the work
        // that ignores the map from 64 to 112; the others are stopped before that.
        work->motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinearEndless, 0, c.v.x, 1.0f);
        work->motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kLinearEndless, 0, c.v.y, 1.0f);
        uint32_t felt = 0;
        for (int n = 0; n < 12; ++n) {
            w.h.step();
            felt |= work->movement().flags & (kFloor | kCeiling | kLeft | kRight);
        }
        EXPECT_NEAR(work->getPosition().x, c.end.x, 0.01f);
        EXPECT_NEAR(work->getPosition().y, c.end.y, 0.01f);
        EXPECT_EQ(felt, c.felt);
    }
}

TEST(ShootingGeometry, RotationsAnglesAndPerimeters) {
    const float pi = std::numbers::pi_v<float>;
    QorVec3 out;
    // A positive angle turns clockwise with y upwards: straight down becomes left.
    rotateVector(out, QorVec3(0.0f, -1.0f, 0.0f), pi / 2.0f);
    EXPECT_NEAR(out.x, -1.0f, 1e-6f);
    EXPECT_NEAR(out.y, 0.0f, 1e-6f);
    // An angle of zero hands the vector back unchanged, z included; the NaN angle further down
    // does the same.
    rotateVector(out, QorVec3(1.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_EQ(out.z, 5.0f);
    // A real turn puts the whole length, z included, into the plane: (0, 3, 4) has length 5, so x
    // and y together come out as 5 and z as 0.
    rotateVector(out, QorVec3(0.0f, 3.0f, 4.0f), 1.0e30f);  // one step, however large
    EXPECT_NEAR(std::sqrt(out.x * out.x + out.y * out.y), 5.0f, 1e-5f);
    EXPECT_EQ(out.z, 0.0f);
    rotateVector(out, QorVec3(1.0f, 2.0f, 5.0f), std::nanf(""));
    EXPECT_EQ(out.x, 1.0f);
    EXPECT_EQ(out.z, 5.0f);
    // Angles run clockwise from straight up, so right is half pi, down is pi and left is one and a
    // half pi.
    EXPECT_NEAR(getDirectionAngle(QorVec3(-1.0f, 0.0f, 0.0f)), 1.5f * pi, 1e-6f);
    EXPECT_EQ(getDirectionAngle(QorVec3()), 0.0f);  // no direction reads as straight up
    // The sign of a radius does not count: -3 and 3 give the same perimeter.
    EXPECT_NEAR(getEllipsePerimeter(-3.0f, 1.0f), 13.3649f, 1e-3f);
    EXPECT_EQ(getEllipsePerimeter(-3.0f, 1.0f), getEllipsePerimeter(3.0f, 1.0f));
    EXPECT_FLOAT_EQ(getEllipsePerimeter(2.0f, 2.0f), 4.0f * pi);
}

TEST(ShootingGeometry, QuakeLevels) {
    struct Case {
        int32_t level;
        bool known;
        float amplitude, shake, vibration;
    };
    // Only levels 1 to 4 exist. For the others the function returns false, and the test then
    // leaves the output unread.
    const Case cases[] = {{0, false, 0, 0, 0}, {1, true, 4, 8, 4}, {2, true, 8, 16, 8}, {3, true, 16, 24, 16},
                          {4, true, 24, 32, 24}, {5, false, 0, 0, 0}};
    for (const Case& c : cases) {
        ShootingQuakeLevel level{};
        EXPECT_EQ(getShootingQuakeLevel(c.level, level), c.known) << c.level;
        if (!c.known) continue;
        EXPECT_EQ(level.amplitude, c.amplitude);
        EXPECT_EQ(level.power, 0.24f);
        EXPECT_EQ(level.shakeFrames, c.shake);
        EXPECT_EQ(level.vibrationFrames, c.vibration);
    }
}

} // namespace
