// The flyer's shells: the camel's ring, its stop, its two ends and the ways it breaks; the
// legion's route and its end; the pillar's burning and its end; and the break effect.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/QorDTI.h"
#include "engine/core/QorHashName.h"
#include "game/boss/bs07/cBs07.h"
#include "game/boss/bs07/cEffBs07CamelGDead.h"
#include "game/boss/bs07/cEshBs07Camel.h"
#include "game/boss/bs07/cEshBs07Region.h"
#include "game/boss/bs07/cEshBs07_PillarOfFire.h"
#include "tests/game/boss/Bs07World.h"

namespace {

using Bs07::cBs07;
using Bs07::cEshBs07Camel;
using Bs07::cEshBs07Region;
using Bs07::cEshBs07_PillarOfFire;
using Bs07::CamelShellParams;

template <class T>
std::vector<T*> live(Bs07World& w, int32_t layer) {
    std::vector<T*> out;
    for (QorTaskNode* task : w.h.tasksOf(layer))
        if (auto* s = dynamic_cast<T*>(task); s != nullptr && !s->endRequested) out.push_back(s);
    return out;
}

size_t cues(Bs07World& w, uint32_t label) {
    size_t n = 0;
    for (const auto& s : w.h.links.sounds) n += s.cue == label ? 1 : 0;
    return n;
}

constexpr float kPi = std::numbers::pi_v<float>;

// The boss at its start with its centre 48 above; a camel starting 40 right of that centre.
struct CamelRoom {
    explicit CamelRoom(const CamelShellParams& p = {}) : boss(w.spawn()) {
        params = p;
        params.spawnPoint = centre() + QorVec3(40.0f, 0.0f, 0.0f);
    }
    QorVec3 centre() const { return boss->getPosition() + QorVec3(0.0f, 48.0f, 0.0f); }
    cEshBs07Camel* launch() { return cEshBs07Camel::create(boss.get(), params); }
    float distance(const cEshBs07Camel& c) const {
        const QorVec3 d = c.getPosition() - centre();
        return std::sqrt(d.x * d.x + d.y * d.y);
    }
    Bs07World w;
    cBs07::SPtr boss;
    CamelShellParams params;
};

TEST(cEshBs07Camel, SpreadsAlongItsEasing) {
    struct Case {
        int32_t endMode;
        float spreadTime;
        int frames;
        float radius;
    };
    // From 40 to 100: even for the circle end, a quarter sine for the player end; no spread
    // without a spread time.
    const Case cases[] = {{0, 30.0f, 15, 70.0f}, {1, 30.0f, 15, 40.0f + 60.0f * std::sin(kPi / 4.0f)},
                          {0, 30.0f, 40, 100.0f}, {0, 0.0f, 40, 40.0f}};
    for (const Case& c : cases) {
        CamelShellParams p;
        p.endMode = c.endMode;
        p.maxRadius = 100.0f;
        p.spreadTime = c.spreadTime;
        p.spinSpeed = 4.0f;
        CamelRoom room(p);
        cEshBs07Camel* camel = room.launch();
        ASSERT_NE(camel, nullptr);
        EXPECT_NEAR(room.distance(*camel), 40.0f, 1e-3f);
        EXPECT_EQ(camel->getObjSeqLabel(0), hashName("camel_shell"));
        room.w.h.step(c.frames);
        EXPECT_NEAR(camel->radius, c.radius, 1e-2f) << c.endMode << " " << c.frames;
        // It turned 4 degrees a frame about the boss's centre, where it stood at the launch.
        EXPECT_NEAR(camel->angle, 4.0f * static_cast<float>(c.frames) * kPi / 180.0f, 1e-3f);
        EXPECT_NEAR(room.distance(*camel), c.radius, 1e-2f);
    }
}

TEST(cEshBs07Camel, StopSignalRunsTheTurnDownToRest) {
    for (float stopTime : {40.0f, 0.0f}) {
        CamelShellParams p;
        p.spinSpeed = 3.0f;
        p.stopTime = stopTime;
        CamelRoom room(p);
        cEshBs07Camel* camel = room.launch();
        room.w.h.step(5);
        const float before = camel->angle;
        room.boss->flags |= cBs07::kFlagCamelStop;
        room.w.h.step(60);
        // The turn falls evenly from 3 to 0 over the stop time: half of 3 x 40 degrees more.
        const float turned = (camel->angle - before) * 180.0f / kPi;
        EXPECT_NEAR(turned, stopTime > 0.0f ? 3.0f * stopTime / 2.0f - 1.5f : 0.0f, 0.2f) << stopTime;
        const float still = camel->angle;
        room.w.h.step(20);
        EXPECT_EQ(camel->angle, still);
    }
}

TEST(cEshBs07Camel, CircleEndSpiralsOutTurningBack) {
    for (float shotTime : {60.0f, 0.0f}) {
        CamelShellParams p;
        p.spinSpeed = p.shotSpinSpeed = 4.0f;
        p.shotTime = shotTime;
        p.shotSpeed = 5.0f;
        CamelRoom room(p);
        cEshBs07Camel* camel = room.launch();
        room.boss->flags |= cBs07::kFlagCamelStop | cBs07::kFlagCamelShoot;
        // The turn runs down over the default 60 frames, then the speeds build up.
        room.w.h.step(140);
        EXPECT_EQ(camel->getObjSeqLabel(0), hashName("camel_shellshot"));
        const float angle = camel->angle, radius = camel->radius;
        room.w.h.step(1);
        if (shotTime > 0.0f) {
            // Full speed after the build-up: 5 outward, 4 degrees the other way (within the
            // share of the build-up's last frame, which the build-up stops short of).
            EXPECT_NEAR(camel->radius - radius, 5.0f, 5.0f / 60.0f + 1e-3f);
            EXPECT_NEAR((camel->angle - angle) * 180.0f / kPi, -4.0f, 4.0f / 60.0f + 1e-3f);
        } else {
            // With no time to build up in, it never gains speed.
            EXPECT_EQ(camel->radius, radius);
            EXPECT_EQ(camel->angle, angle);
        }
        EXPECT_NEAR(room.distance(*camel), camel->radius, 1e-2f);
    }
}

TEST(cEshBs07Camel, PlayerEndRushesStraightAtTheStrongestPlayer) {
    CamelShellParams p;
    p.endMode = 1;
    p.colour = 2;
    p.homingAccel = 0.5f;
    p.spinSpeed = 0.0f;
    CamelRoom room(p);
    // Player 1 has the most life and stands 300 left of the boss's centre.
    room.w.h.links.player[1].registered = true;
    room.w.h.links.player[1].alive = true;
    room.w.h.links.player[1].position = room.centre() + QorVec3(-300.0f, 0.0f, 0.0f);
    room.w.h.links.lifeOrder = {{1, 0}, 2};
    cEshBs07Camel* camel = room.launch();
    room.boss->flags |= cBs07::kFlagCamelStop | cBs07::kFlagCamelShoot;
    room.w.h.step(62);
    ASSERT_EQ(camel->getObjSeqLabel(0), hashName("camel_shellshot_y"));
    // It keeps its line when the player moves, gaining 0.5 a frame.
    room.w.h.links.player[1].position = room.centre() + QorVec3(0.0f, 300.0f, 0.0f);
    std::vector<QorVec3> at;
    for (int i = 0; i < 3; ++i) {
        at.push_back(camel->getPosition());
        room.w.h.step();
    }
    for (const QorVec3& p : at) EXPECT_NEAR(p.y, at[0].y, 1e-3f);
    const float first = at[0].x - at[1].x, second = at[1].x - at[2].x;
    EXPECT_GT(first, 0.0f);
    EXPECT_NEAR(second - first, 0.5f, 0.01f);
}

TEST(cEshBs07Camel, BreaksByHowItEnds) {
    struct Case {
        const char* what;
        int32_t colour;
        int how;  // 0 it hits a player, 1 it is hit, 2 the boss falls, 3 the boss goes, 4 far off the view
        uint32_t effect;  // the break animation on the effect layer, 0 for none
        size_t breakCues;
    };
    const Case cases[] = {{"hits a player", 1, 0, 0, 0},
                          {"red is hit", 0, 1, 0, 0},
                          {"blue is hit", 1, 1, hashName("camel_shellend_g"), 1},
                          {"yellow is hit", 2, 1, hashName("camel_shellend_y"), 1},
                          {"the boss falls", 0, 2, 0, 0},
                          {"the boss goes", 0, 3, 0, 0},
                          {"far off the view", 0, 4, 0, 0}};
    for (const Case& c : cases) {
        CamelShellParams p;
        p.colour = c.colour;
        CamelRoom room(p);
        cEshBs07Camel* camel = room.launch();
        room.w.h.step(2);
        ASSERT_EQ(live<cEshBs07Camel>(room.w, 14).size(), 1u) << c.what;
        switch (c.how) {
            case 0: {
                AttackInfo hit;
                camel->onHitTarget(hit);
                break;
            }
            case 1: {
                DamageInfo hit;
                hit.damage = 1.0f;
                camel->onDamage(hit);
                camel->onDamage(hit);
                EXPECT_EQ(camel->getHitParams()->life, 0.0f);
                if (c.colour == 0) { EXPECT_NE(camel->findCommonEffect(hashName("Damage Effect")), nullptr); }
                break;
            }
            case 2: room.boss->flags |= cBs07::kFlagDying; break;
            case 3:
                room.boss->requestEnd();
                room.boss = nullptr;
                break;
            case 4: room.w.h.setCamera(QorVec3(Bs07World::kCameraX + 216.0f + 864.0f + 100.0f, Bs07World::kCameraY, 0.0f)); break;
        }
        room.w.h.step(3);
        EXPECT_EQ(live<cEshBs07Camel>(room.w, 14).size(), 0u) << c.what;
        EXPECT_EQ(cues(room.w, cEshBs07Camel::kBreakCue), c.breakCues) << c.what;
        const auto effects = live<Bs07::cEffBs07CamelGDead>(room.w, 16);
        ASSERT_EQ(effects.size(), c.effect != 0 ? 1u : 0u) << c.what;
        if (c.effect == 0) continue;
        EXPECT_EQ(effects[0]->getObjSeqLabel(0), c.effect);
        room.w.h.step(Bs07World::kPoseFrames + 2);
        EXPECT_EQ(live<Bs07::cEffBs07CamelGDead>(room.w, 16).size(), 0u) << c.what;
    }
}

// A player's blow through the hit pass breaks a camel.
TEST(cEshBs07Camel, APlayersBlowBreaksIt) {
    CamelRoom room;
    cEshBs07Camel* camel = room.launch();
    room.w.h.step(1);
    cBossTestAttack::SPtr blow(new cBossTestAttack(1.0f));
    blow->setPosition(camel->getPosition());
    room.w.h.addToLayer(blow.get(), 6);
    room.w.h.step(3);
    EXPECT_TRUE(live<cEshBs07Camel>(room.w, 14).empty());
}

TEST(cEshBs07Region, MarchesItsRouteLegByLegAndEnds) {
    struct Case {
        int32_t direction;
        int32_t hard;
        uint32_t label;
        uint32_t mirrored;
    };
    const Case cases[] = {{0, 0, hashName("region"), 0}, {2, 0, hashName("region"), 0},
                          {1, 1, hashName("region2"), 0}, {3, 1, hashName("region2"), 1}};
    for (const Case& c : cases) {
        Bs07World w(static_cast<uint32_t>(c.hard));
        cBs07::SPtr boss = w.spawn();
        cEshBs07Region* shell = cEshBs07Region::create(boss.get(), {5.0f, c.direction, c.hard});
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(shell->visible, 0);
        EXPECT_EQ(shell->createWord0, c.hard);
        EXPECT_EQ(shell->getObjSeqLabel(0), c.label);
        EXPECT_EQ(shell->movement().directionFlags, c.mirrored);
        w.h.step();
        QorVec3 first;
        cBs07::getLegionPathPoint(first, static_cast<uint32_t>(c.direction), 0);
        EXPECT_EQ(shell->visible, 1);
        // Placed at the route's start in its first frame, then 5 a frame along the first leg.
        QorVec3 second;
        cBs07::getLegionPathPoint(second, static_cast<uint32_t>(c.direction), 1);
        const QorVec3 p = shell->getPosition();
        const QorVec3 along = second - first;
        const float moved = std::sqrt((p.x - first.x) * (p.x - first.x) + (p.y - first.y) * (p.y - first.y));
        EXPECT_NEAR(moved, 5.0f, 0.01f) << c.direction;
        EXPECT_NEAR((p.x - first.x) * along.y - (p.y - first.y) * along.x, 0.0f, 0.01f);
        // The legion shakes the pads every frame it lives.
        EXPECT_NE(w.h.links.vibrations.count(static_cast<int32_t>(hashName("cBs07 レギオン移動"))), 0u);
        // Four routes of about 800 to 1000 units at 5 a frame.
        int frames = 0;
        while (!live<cEshBs07Region>(w, 14).empty() && frames < 400) {
            w.h.step();
            ++frames;
        }
        EXPECT_LT(frames, 400) << c.direction;
        QorVec3 last;
        cBs07::getLegionPathPoint(last, static_cast<uint32_t>(c.direction), 9);
        // Each leg's track runs whole frames: it may end up to a frame's step past its point.
        EXPECT_NEAR(shell->getPosition().x, last.x, 5.0f);
        EXPECT_NEAR(shell->getPosition().y, last.y, 5.0f);
        w.h.clearLayers();
    }
}

TEST(cEshBs07Region, EachLegReadsTheCameraWhenItStarts) {
    Bs07World w;
    cBs07::SPtr boss = w.spawn();
    cEshBs07Region* shell = cEshBs07Region::create(boss.get(), {5.0f, 0, 0});
    const float bottom = Bs07World::kCameraY - 120.0f;
    // The first leg runs 80 along y 80; the camera rises 40 during it. The second leg, read
    // then, goes to the new y 48 + 40, not down to the old 48.
    w.h.step(3);
    w.h.setCamera(QorVec3(Bs07World::kCameraX, Bs07World::kCameraY + 40.0f, 0.0f));
    w.h.step(22);
    EXPECT_NEAR(shell->getPosition().y, bottom + 88.0f, 5.0f);
    EXPECT_GT(shell->getPosition().y, bottom + 80.0f);
    EXPECT_GT(shell->getPosition().x, Bs07World::kCameraX - 216.0f + 64.0f);
}

TEST(cEshBs07Region, NoRouteOrNoBossEndsAtOnce) {
    for (int how : {0, 1, 2}) {
        Bs07World w;
        cBs07::SPtr boss = w.spawn();
        cEshBs07Region::create(boss.get(), {5.0f, how == 0 ? 4 : 1, 0});
        if (how == 1) boss->flags |= cBs07::kFlagDying;
        w.h.step(2);
        if (how == 2) {
            EXPECT_EQ(live<cEshBs07Region>(w, 14).size(), 1u);
            boss->requestEnd();
            boss = nullptr;
            w.h.step(3);
        }
        EXPECT_TRUE(live<cEshBs07Region>(w, 14).empty()) << how;
        w.h.clearLayers();
    }
}

TEST(cEshBs07Region, DescriptorsAndDefaultInstances) {
    for (const QorDTI* dti : {&cEshBs07Region::MyDTI(), &cEshBs07_PillarOfFire::MyDTI()}) {
        EXPECT_EQ(dti->parent, &QorTaskNode::MyDTI());
        QorObjectBase* made = dti->newInstance();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(QorDTI::isKindOf(made, *dti), made);
        auto* work = dynamic_cast<cWork*>(made);
        ASSERT_NE(work, nullptr);
        // The base and the defaults only: no sprite, nothing running.
        EXPECT_EQ(work->getObjSeq(0), nullptr);
        cWork::SPtr hold(work);
    }
    EXPECT_STREQ(cEshBs07Region::MyDTI().name, "cEshBs07Region");
    EXPECT_STREQ(cEshBs07_PillarOfFire::MyDTI().name, "cEshBs07_PillarOfFire");
    EXPECT_EQ(cEshBs07_PillarOfFire().params.lifetime, 300.0f);
    EXPECT_EQ(cEshBs07Region().speed, 4.0f);
}

TEST(cEshBs07_PillarOfFire, BurnsSoundingThenEnds) {
    struct Case {
        float lifetime;
        int stopAt;  // frame the boss stops it, -1 never
        size_t cues;
        int endsBy;
    };
    // Its cue in its first frame and every 15 after; the end animation takes 10 frames.
    const Case cases[] = {{60.0f, -1, 4, 60 + 12}, {330.0f, 31, 3, 31 + 12}, {330.0f, 0, 0, 12}};
    for (const Case& c : cases) {
        Bs07World w;
        cBs07::SPtr boss = w.spawn();
        cEshBs07_PillarOfFire* pillar =
            cEshBs07_PillarOfFire::create({boss.get(), QorVec3(5400.0f, 1010.0f, 0.0f), c.lifetime});
        ASSERT_NE(pillar, nullptr);
        EXPECT_EQ(pillar->getObjSeqLabel(0), hashName("moon_burst"));
        EXPECT_EQ(pillar->subKind, 50u);
        QorTWeakPointer<cEshBs07_PillarOfFire> watch(pillar);
        if (c.stopAt == 0) pillar->stopBurst = true;
        // It does not look at its owner.
        boss->requestEnd();
        int frames = 0;
        for (; frames < 400 && watch.get() != nullptr && !watch.get()->endRequested; ++frames) {
            if (frames == c.stopAt) watch.get()->stopBurst = true;
            w.h.step();
            if (watch.get() != nullptr && frames + 1 < c.endsBy - 12) {
                EXPECT_EQ(watch.get()->getObjSeqLabel(0), hashName("moon_burst")) << frames;
            }
        }
        EXPECT_NEAR(frames, c.endsBy, 2) << c.lifetime << " " << c.stopAt;
        EXPECT_EQ(cues(w, cEshBs07_PillarOfFire::kBurnCue), c.cues) << c.lifetime << " " << c.stopAt;
        w.h.clearLayers();
    }
}

}  // namespace
