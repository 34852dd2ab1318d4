// Boss 10's shells: javelins that land and leave footholds, homing shells that fly legs toward
// their target, lasers fanning from a sphere, the poison breath and the pillar of light with
// their pad rumble, and the shells' leaving when their owner dies.
#include "game/boss/bs10/cEshBs10.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tests/game/boss/Bs10World.h"

namespace {

using Bs10::cBs10Body;
using Bs10::cEshBs10;

std::vector<float> footholdHeights(const cEshBs10& shell) {
    std::vector<float> out;
    for (const auto& [key, solid] : shell.solids().boxes) out.push_back(solid.box->localBox[1]);
    return out;
}

// Both variants: rise, hang, drop, land on the floor and plant their footholds; they break when
// the body lets them go.
TEST(cEshBs10, JavelinsLandAndLeaveFootholds) {
    const struct {
        int32_t variant;
        std::vector<float> heights;
    } cases[] = {{0, {28.0f, 92.0f}}, {1, {60.0f}}};
    for (const auto& c : cases) {
        Bs10World w;
        cBs10Body::SPtr body = w.spawn();
        QorTWeakPointer<cEshBs10> javelin(Bs10::createEshBs10(body.get(), cEshBs10::kJavelin, c.variant,
                                                              QorVec3(1000.0f, 400.0f, 0.0f), 0.0f));
        ASSERT_TRUE(javelin);
        int landed = 0;
        for (int i = 1; i <= 400 && body->landedJavelinCount == 0; ++i) {
            w.h.step();
            landed = i;
        }
        ASSERT_EQ(body->landedJavelinCount, 1) << c.variant;
        EXPECT_GT(landed, 110);
        EXPECT_NEAR(javelin->getPosition().y, Bs10World::kFloorY, 1.0f);
        w.h.step(Bs10World::kFrames + 2);
        EXPECT_EQ(footholdHeights(*javelin.get()), c.heights);
        w.h.step(30);
        ASSERT_TRUE(javelin);
        body->bodyFlags |= cBs10Body::kFlagJavelinsGo;
        w.h.step(2);
        EXPECT_FALSE(javelin);
    }
}

// A floor beyond the clamped drop is reached by falling on at the clamp; without a floor in
// reach the javelin lands where its drop ended; a javelin whose body is gone breaks once planted.
TEST(cEshBs10, JavelinAlwaysLands) {
    const struct {
        float startY;
        float landY;
    } cases[] = {
        {Bs10World::kFloorY + 48.0f + 200.0f, Bs10World::kFloorY},
        {800.0f, 752.0f},
        {180.0f, 132.0f},
    };
    for (const auto& c : cases) {
        Bs10World w;
        cBs10Body::SPtr body = w.spawn();
        QorTWeakPointer<cEshBs10> javelin(Bs10::createEshBs10(body.get(), cEshBs10::kJavelin, 0,
                                                              QorVec3(1000.0f, c.startY, 0.0f), 0.0f));
        for (int i = 0; i < 600 && body->landedJavelinCount == 0; ++i) w.h.step();
        EXPECT_EQ(body->landedJavelinCount, 1) << c.startY;
        EXPECT_NEAR(javelin->getPosition().y, c.landY, 1.0f) << c.startY;
    }
    Bs10World w;
    cBs10Body::SPtr body = w.spawn();
    QorTWeakPointer<cEshBs10> javelin(
        Bs10::createEshBs10(body.get(), cEshBs10::kJavelin, 1, QorVec3(1000.0f, 400.0f, 0.0f), 0.0f));
    w.h.step(60);
    QorTWeakPointer<cBs10Body> gone(body);
    body->requestEnd();
    body = nullptr;
    w.h.step(2);
    ASSERT_FALSE(gone);
    w.h.step(200);
    EXPECT_FALSE(javelin);
}

// The homing shell's first leg follows its angle; later legs aim at the target after a pause;
// a player's hit takes it away.
TEST(cEshBs10, HomingLegs) {
    Bs10World w;
    cBs10Body::SPtr body = w.spawn();
    w.h.links.lifeOrder.player[0] = 0;
    w.h.links.lifeOrder.count = 1;
    const QorVec3 start(1040.0f, 360.0f, 0.0f);
    QorTWeakPointer<cEshBs10> shell(Bs10::createEshBs10(body.get(), cEshBs10::kHoming, 0, start, 90.0f));
    ASSERT_TRUE(shell);
    w.h.step(41);
    EXPECT_NEAR(shell->getPosition().x, start.x + 96.0f, 1.0f);
    EXPECT_NEAR(shell->getPosition().y, start.y, 1.0f);
    // Stays for the pause, then heads for player 0 (left and below).
    w.h.step(58);
    EXPECT_NEAR(shell->getPosition().x, start.x + 96.0f, 1.0f);
    const QorVec3 before = shell->getPosition();
    w.h.step(10);
    EXPECT_LT(shell->getPosition().x, before.x);
    EXPECT_LT(shell->getPosition().y, before.y);

    cBossTestAttack::SPtr attack(new cBossTestAttack(1.0f));
    attack->setPosition(shell->getPosition());
    w.h.addToLayer(attack.get(), 12);
    w.h.step(Bs10World::kFrames + 4);
    EXPECT_FALSE(shell);
}

// Lasers of a sphere fan at (18 n + 90) x s degrees: index 5 straight down, index 10 level.
TEST(cEshBs10, LaserAngles) {
    Bs10World w;
    cBs10Body::SPtr body = w.spawn();
    const QorVec3 at(1024.0f, 360.0f, 0.0f);
    const struct {
        int32_t index;
        uint32_t dir;
        float dx;
        float dy;
        uint32_t dirAfter;
        const char* label;
    } cases[] = {
        {5, 0, 0.0f, -5.0f, 1, "laser_fire_90"},
        {10, 0, -5.0f, 0.0f, 3, "laser_fire_0"},
        {2, 0, 5.0f * std::sin(126.0f * 3.14159265f / 180.0f), 5.0f * std::cos(126.0f * 3.14159265f / 180.0f), 0,
         "laser_fire_36"},
        {2, 1, -5.0f * std::sin(126.0f * 3.14159265f / 180.0f), 5.0f * std::cos(126.0f * 3.14159265f / 180.0f), 1,
         "laser_fire_36"},
    };
    for (const auto& c : cases) {
        cEshBs10* laser = Bs10::createEshBs10Dir(body.get(), cEshBs10::kLaser, 0, c.index, c.dir, at, 0.0f);
        ASSERT_NE(laser, nullptr);
        QorTWeakPointer<cEshBs10> watch(laser);
        w.h.step(3);
        ASSERT_TRUE(watch);
        EXPECT_EQ(watch->movement().directionFlags & 3u, c.dirAfter) << c.index;
        EXPECT_EQ(watch->getObjSeqLabel(0), hashName(c.label)) << c.index;
        const QorVec3 p0 = watch->getPosition();
        w.h.step(1);
        EXPECT_NEAR(watch->getPosition().x - p0.x, c.dx, 0.05f) << c.index;
        EXPECT_NEAR(watch->getPosition().y - p0.y, c.dy, 0.05f) << c.index;
    }
}

// A sphere fires ten lasers 10 frames apart; the ice one starts 100 frames after the fire one.
TEST(cEshBs10, SpheresFireTenLasers) {
    Bs10World w;
    cBs10Body::SPtr body = w.spawn();
    // The lasers fired so far, told apart by their numbers (they leave the screen as they go).
    std::set<int32_t> seen;
    const auto lasers = [&w, &seen] {
        for (QorTaskNode* t : w.h.tasksOf(cEshBs10::kShellLayer))
            if (auto* s = dynamic_cast<cEshBs10*>(t); s != nullptr && s->kind == cEshBs10::kLaser) seen.insert(s->index);
        return static_cast<int>(seen.size());
    };
    QorTWeakPointer<cEshBs10> fire(
        Bs10::createEshBs10(body.get(), cEshBs10::kSphere, 0, QorVec3(950.0f, 400.0f, 0.0f), 0.0f));
    int first = -1;
    for (int i = 1; i <= 200 && first < 0; ++i) {
        w.h.step();
        if (lasers() > 0) first = i;
    }
    ASSERT_GT(first, 0);
    // Start, then the wait before firing.
    EXPECT_NEAR(first, Bs10World::kFrames + 30, 3);
    const auto stepCounting = [&w, &lasers](int frames) {
        for (int i = 0; i < frames; ++i) {
            w.h.step();
            lasers();
        }
    };
    stepCounting(10);
    EXPECT_EQ(lasers(), 2);
    stepCounting(80);
    EXPECT_EQ(lasers(), 10);
    EXPECT_EQ(fire->flags & cEshBs10::kFlagFired, 0u);
    w.h.step(60);
    EXPECT_NE(fire->flags & cEshBs10::kFlagFired, 0u);
    w.h.clearLayers();

    seen.clear();
    cBs10Body::SPtr again = w.spawn();
    Bs10::createEshBs10(again.get(), cEshBs10::kSphere, 1, QorVec3(950.0f, 400.0f, 0.0f), 0.0f);
    int iceFirst = -1;
    for (int i = 1; i <= 300 && iceFirst < 0; ++i) {
        w.h.step();
        if (lasers() > 0) iceFirst = i;
    }
    EXPECT_EQ(iceFirst - first, 100);
}

// The frames in which the pads were asked to rumble under the id, at power 0.5 for one frame.
int rumbles(const Bs10World& w, const char* id) {
    int n = 0;
    for (const auto& call : w.h.links.vibrationCalls) {
        if (!call.added || call.id != static_cast<int32_t>(hashName(id))) continue;
        EXPECT_FLOAT_EQ(call.request.power, 0.5f);
        EXPECT_FLOAT_EQ(call.request.frames, 1.0f);
        ++n;
    }
    return n;
}

// The breath rumbles the pads for its whole time, plays its end and goes; nothing hits it.
TEST(cEshBs10, PoisonBreathLastsItsTimeWithTheRumble) {
    Bs10World w;
    cBs10Body::SPtr body = w.spawn();
    constexpr float kLasts = 40.0f;
    QorTWeakPointer<cEshBs10> breath(
        Bs10::createEshBs10(body.get(), cEshBs10::kPoison, 0, QorVec3(1000.0f, 300.0f, 0.0f), kLasts));
    ASSERT_TRUE(breath);
    EXPECT_EQ(breath->hits().flags & cHitWork::kHitDamage, 0);
    w.h.step(static_cast<int>(kLasts) - 2);
    EXPECT_EQ(breath->getObjSeqLabel(0), hashName("poison"));
    EXPECT_NE(breath->flags & cEshBs10::kFlagVibrating, 0u);
    w.h.step(4);
    EXPECT_EQ(breath->getObjSeqLabel(0), hashName("poison_end"));
    w.h.step(Bs10World::kFrames + 2);
    EXPECT_FALSE(breath);
    const int rumbled = rumbles(w, "Bs010：毒ブレス");
    EXPECT_GE(rumbled, static_cast<int>(kLasts) + Bs10World::kFrames - 2);
    w.h.step(5);
    EXPECT_EQ(rumbles(w, "Bs010：毒ブレス"), rumbled) << "the rumble ends with the breath";
    EXPECT_EQ(rumbles(w, "Bs010：光の柱"), 0);
}

// The pillar stands on the floor below, harmless through its omen, then hits and rumbles for its
// stay, ends and goes.
TEST(cEshBs10, PillarOfLightOmenStayAndEnd) {
    Bs10World w;
    cBs10Body::SPtr body = w.spawn();
    const float omen = cEshBs10::getParam(7);
    const float stay = cEshBs10::getParam(8);
    QorTWeakPointer<cEshBs10> pillar(
        Bs10::createEshBs10(body.get(), cEshBs10::kPillar, 0, QorVec3(1000.0f, 400.0f, 0.0f), 0.0f));
    ASSERT_TRUE(pillar);
    w.h.step(2);
    EXPECT_FLOAT_EQ(pillar->getPosition().y, Bs10World::kFloorY);
    EXPECT_EQ(pillar->getObjSeqLabel(0), hashName("light_pillar_omen"));
    EXPECT_EQ(pillar->hits().flags & cHitWork::kHitActive, 0);
    EXPECT_EQ(rumbles(w, "Bs010：光の柱"), 0);
    w.h.step(static_cast<int>(omen));
    EXPECT_EQ(pillar->getObjSeqLabel(0), hashName("light_pillar"));
    EXPECT_NE(pillar->hits().flags & cHitWork::kHitActive, 0);
    EXPECT_GT(rumbles(w, "Bs010：光の柱"), 0);
    w.h.step(static_cast<int>(stay));
    ASSERT_TRUE(pillar);
    EXPECT_EQ(pillar->getObjSeqLabel(0), hashName("light_pillar_end"));
    EXPECT_EQ(pillar->hits().flags & cHitWork::kHitActive, 0);
    w.h.step(Bs10World::kFrames + 3);
    EXPECT_FALSE(pillar);
    const int rumbled = rumbles(w, "Bs010：光の柱");
    EXPECT_NEAR(rumbled, stay + Bs10World::kFrames, 4.0f) << "the rumble lasts until the pillar has gone";
    w.h.step(5);
    EXPECT_EQ(rumbles(w, "Bs010：光の柱"), rumbled);
}

// A sphere or a pillar whose owner dies leaves at once with its own end picture (a pillar still in
// its omen shows none); a poison breath does not watch its owner's life.
TEST(cEshBs10, ShellsWatchingTheirOwnerLeaveWhenItDies) {
    const struct {
        int32_t kind;
        int32_t variant;
        const char* endLabel;  // nullptr: the label it had stays
        bool leaves;
    } cases[] = {
        {cEshBs10::kSphere, 0, "fire_eff_end", true},
        {cEshBs10::kSphere, 1, "ice_eff_end", true},
        {cEshBs10::kPillar, 0, nullptr, true},
        {cEshBs10::kPoison, 0, nullptr, false},
    };
    for (const auto& c : cases) {
        Bs10World w;
        cBs10Body::SPtr body = w.spawn();
        QorTWeakPointer<cEshBs10> shell(
            Bs10::createEshBs10(body.get(), c.kind, c.variant, QorVec3(1000.0f, 300.0f, 0.0f), 500.0f));
        ASSERT_TRUE(shell);
        w.h.step(3);
        const uint32_t before = shell->getObjSeqLabel(0);
        body->getHitParams()->life = 0.0f;
        w.h.step(2);
        ASSERT_TRUE(shell) << c.kind;
        EXPECT_EQ(shell->getObjSeqLabel(0), c.endLabel != nullptr ? hashName(c.endLabel) : before) << c.kind;
        if (c.leaves) { EXPECT_EQ(shell->hits().flags & cHitWork::kHitActive, 0) << c.kind; }
        w.h.step(Bs10World::kFrames + 3);
        EXPECT_EQ(static_cast<bool>(shell), !c.leaves) << c.kind << " " << c.variant;
    }
}

}  // namespace
