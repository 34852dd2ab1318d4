// The rabbit heads' shells on their own, frame by frame: the flame's run, dip, climb and single
// break; the ten ground waves; the energy ball's charge, aim within its cone, flight and burst
// into spiralling pieces; and the javelin's volleys, rings, drop through the ledges above the
// view's middle, landing shock, and the spear that finds no floor.
#include <cmath>

#include <gtest/gtest.h>

#include "game/boss/bs11/Bs11AttackLabels.h"
#include "game/boss/bs11/Bs11Labels.h"
#include "game/boss/bs11/cEshBs11_RabbitHead_Energy.h"
#include "game/boss/bs11/cEshBs11_RabbitHead_FlameRadiation.h"
#include "game/boss/bs11/cEshBs11_RabbitHead_Javelin.h"
#include "game/boss/bs11/cEshBs11_RabbitHead_ShockWave.h"
#include "game/framework/sheets/cParamSheet.h"
#include "tests/game/boss/Bs11HeadShells.h"

namespace {

using Flame = cEshBs11_RabbitHead_FlameRadiation;
using Wave = cEshBs11_RabbitHead_ShockWave;
using Energy = cEshBs11_RabbitHead_Energy;
using Piece = cEshBs11_RabbitHead_Energy_Division;
using Javelin = cEshBs11_RabbitHead_Javelin;
using Spear = cEshBs11_RabbitHead_Javelin::cSpear;
using Shock = cEshBs11_RabbitHead_Javelin::cShockWave;

constexpr float kCx = Bs11World::kCameraX;
constexpr float kCy = Bs11World::kCameraY;

template <class Record>
void common(HeadRoom& r, Record& record, int32_t facing, const QorVec3& at, int32_t index) {
    record.master = r.head.get();
    record.boss = r.boss.get();
    record.params[1] = facing;
    record.position = at;
    record.lifeRecord = r.boss->getLifeRecord(index);
    record.attackRecord = r.boss->getAttackRecord(index);
}

// ---------------------------------------------------------------------------------------------
// Flame

// At the sheet's values: 8 a frame ahead, a dip of -56 plus the blend's share of the range over
// 160 / 8 = 20 frames, slowing to rest; then a climb speeding up by the blended acceleration to
// 16 a frame.
TEST(cEshBs11_RabbitHead_FlameRadiation, RunsDipsAndClimbs) {
    for (int32_t facing : {0, 1}) {
        for (float blend : {0.0f, 0.4f, 1.0f}) {
            SCOPED_TRACE(facing * 10 + blend);
            HeadRoom r;
            Flame::cCreateParam record;
            common(r, record, facing, QorVec3(kCx, kCy, 0.0f), 3);
            record.climbBlend = blend;
            record.speedX = 8.0f;
            record.dipY = -56.0f;
            record.climbAccelMax = 0.6f;
            record.climbSpeedMax = 16.0f;
            Flame::SPtr flame(Flame::create(record));
            ASSERT_TRUE(flame);
            EXPECT_EQ(flame->movement().directionFlags, facing == 0 ? 0u : 1u);
            EXPECT_EQ(flame->hits().flags & (cHitWork::kHitActive | cHitWork::kHitFlash), cHitWork::kHitActive);
            EXPECT_EQ(flame->movement().outOfRangeX, 432.0f);
            std::vector<float> dy;
            QorVec3 last = flame->getPosition();
            // Until it climbs out of the range around the view.
            for (int frame = 0; frame < 80 && !flame->hasEnded(); ++frame) {
                r.w.h.step();
                if (flame->hasEnded()) break;
                const QorVec3 p = flame->getPosition();
                EXPECT_FLOAT_EQ(p.x - last.x, facing == 0 ? 8.0f : -8.0f) << frame;
                dy.push_back(p.y - last.y);
                last = p;
            }
            float dip = 0.0f;
            for (int i = 0; i < 20; ++i) {
                EXPECT_LE(dy[i], 0.0f) << i;
                if (i > 0) { EXPECT_GE(dy[i], dy[i - 1]) << i; }
                dip += dy[i];
            }
            EXPECT_NEAR(dip, blend * 32.0f - 16.0f - 56.0f, 0.01f);
            const float accel = 0.01f + 0.59f * blend;
            // From the dip's end the climb adds the acceleration each frame up to 16.
            int i = 20;
            const int n = static_cast<int>(dy.size());
            while (i < n && dy[i] <= 0.0f) ++i;
            ASSERT_LT(i, 22);
            for (; i + 1 < n && dy[i + 1] < 16.0f; ++i) EXPECT_NEAR(dy[i + 1] - dy[i], accel, 1e-3f) << i;
            if (blend == 1.0f) { EXPECT_FLOAT_EQ(dy.back(), 16.0f); }
        }
    }
}

// A hit or a strong guard breaks it once: out of the hits, its end picture, then gone. One that
// is already ending stays as it is.
TEST(cEshBs11_RabbitHead_FlameRadiation, AnyDamageBreaksItOnce) {
    for (bool guard : {false, true}) {
        HeadRoom r;
        Flame::cCreateParam record;
        common(r, record, 0, QorVec3(kCx, kCy, 0.0f), 3);
        record.defenceRecord = r.boss->getDefenceRecord(3);
        Flame::SPtr flame(Flame::create(record));
        r.w.h.step(3);
        EXPECT_NE(flame->hits().flags & cHitWork::kHitDamage, 0);
        if (guard) {
            flame->onBrokenByGuard();
        } else {
            DamageInfo info;
            info.damage = 0.5f;
            flame->onDamage(info);
            EXPECT_EQ(flame->getHitParams()->life, std::fmax(0.0f, flame->getHitParams()->lifeRecord->maxLife - 0.5f));
        }
        EXPECT_EQ(flame->endRequest, 1);
        EXPECT_EQ(flame->hits().flags & cHitWork::kHitActive, 0);
        r.w.h.step();
        EXPECT_EQ(flame->ending, 1);
        EXPECT_EQ(flame->getObjSeqLabel(0), Bs11AttackLabel::kFlameEnd.word);
        flame->hits().flags |= cHitWork::kHitActive;
        flame->onBrokenByGuard();
        EXPECT_NE(flame->hits().flags & cHitWork::kHitActive, 0) << "ignored once ending";
        QorTWeakPointer<Flame> watch(flame.get());
        flame = nullptr;
        int frames = 0;
        while (watch && frames < 40) {
            r.w.h.step();
            ++frames;
        }
        // Its end picture's 12 frames, and the end protocol's steps.
        EXPECT_GE(frames, 12);
        EXPECT_LE(frames, 15);
    }
}

// ---------------------------------------------------------------------------------------------
// Shock wave

// Ten waves one interval apart (one a frame for an interval of 0 or less), spacing apart in the
// facing's direction, each shown for its hold time and then its end; the shell goes with the
// last.
TEST(cEshBs11_RabbitHead_ShockWave, TenWavesOneIntervalApart) {
    const struct {
        int32_t facing;
        float interval;
        int gap;
    } cases[] = {{0, 10.0f, 10}, {1, 10.0f, 10}, {0, 0.0f, 1}, {0, -3.0f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval + c.facing * 100);
        HeadRoom r;
        Wave::cCreateParam record;
        common(r, record, c.facing, QorVec3(kCx, Bs11World::kFloorY, 0.0f), 4);
        record.interval = c.interval;
        record.spacing = 32.0f;
        record.holdTime = 56.0f;
        Wave::SPtr wave(Wave::create(record));
        ASSERT_TRUE(wave);
        EXPECT_FLOAT_EQ(wave->mirrorX(), c.facing == 0 ? 1.0f : -1.0f);
        int shown[10], ended[10];
        for (int k = 0; k < 10; ++k) shown[k] = ended[k] = -1;
        const int sounds = r.soundsOf(0x5a11f34cu);
        QorTWeakPointer<Wave> watch(wave.get());
        wave = nullptr;
        int frame = 0;
        for (; frame < 400 && watch.get() != nullptr; ++frame) {
            r.w.h.step();
            for (uint32_t k = 0; k < 10; ++k) {
                const QorObjSeq* part = watch.get() != nullptr ? watch->getObjSeq(k) : nullptr;
                if (part == nullptr) continue;
                if (shown[k] < 0) {
                    shown[k] = frame;
                    EXPECT_EQ(watch->getObjSeqLabel(k), Bs11AttackLabel::kShockWaves[2 * k].word);
                    EXPECT_FLOAT_EQ(watch->getObjSeqParams(k)->m[3][0], 32.0f * static_cast<float>(k));
                }
                if (ended[k] < 0 && watch->getObjSeqLabel(k) == Bs11AttackLabel::kShockWaves[2 * k + 1].word) ended[k] = frame;
            }
        }
        for (int k = 0; k < 10; ++k) {
            EXPECT_EQ(shown[k] - shown[0], k * c.gap) << k;
            EXPECT_EQ(ended[k] - shown[k], 56) << k;
        }
        EXPECT_EQ(r.soundsOf(0x5a11f34cu) - sounds, 10);
        // Gone with the end of the last wave's end picture (10 frames), without an end of its own.
        EXPECT_GE(frame - 1, ended[9] + 10);
        EXPECT_LE(frame - 1, ended[9] + 15);
    }
}

// ---------------------------------------------------------------------------------------------
// Energy ball

Energy::cCreateParam energyRecord(HeadRoom& r, int32_t facing, const QorVec3& from) {
    Energy::cCreateParam record;
    common(r, record, facing, from, 5);
    record.rabbitHead = r.head.get();
    record.firingPoint = from + QorVec3(0.0f, -2.0f, 0.0f);
    record.chargeCycles = 6;
    record.shotWait = 45.0f;
    record.flightSpeed = 2.0f;
    return record;
}

// The flight angle towards the target 8 above the player's centre, within the 75-degree cone
// from 15 above the horizontal to 60 below (mirrored about the vertical for facing 1).
TEST(cEshBs11_RabbitHead_Energy, AimsWithinItsCone) {
    const struct {
        int32_t facing;
        float dx, dy;  // the player's centre from the firing point
        float angle;
    } cases[] = {
        {0, 100.0f, -8.0f, 0.0f},     {0, 100.0f, 100.0f, 15.0f},   {0, 0.0f, -100.0f, 300.0f},
        {0, 100.0f, -58.0f, 333.4349f}, {0, -100.0f, 0.0f, 300.0f},  {1, -100.0f, -8.0f, 180.0f},
        {1, -100.0f, 100.0f, 165.0f}, {1, 0.0f, -100.0f, 240.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        HeadRoom r;
        const Energy::cCreateParam record = energyRecord(r, c.facing, QorVec3(kCx, kCy, 0.0f));
        r.w.h.links.player[0].center = record.firingPoint + QorVec3(c.dx, c.dy, 0.0f);
        Energy::SPtr ball(Energy::create(record));
        EXPECT_FLOAT_EQ(ball->baseAngle, c.facing == 0 ? 337.5f : 202.5f);
        const float off = std::fmod(ball->calcShotAngle() - c.angle + 540.0f, 360.0f) - 180.0f;
        EXPECT_NEAR(off, 0.0f, 1e-3f);
        EXPECT_EQ(ball->movement().directionFlags, 0u);
    }
}

// Its charge cycles (one at least), the move to the firing point, the wait, and the flight at
// its speed along the aim; the head waits on the launched flag.
TEST(cEshBs11_RabbitHead_Energy, ChargesThenFlies) {
    for (uint32_t cycles : {6u, 0u}) {
        SCOPED_TRACE(cycles);
        HeadRoom r;
        Energy::cCreateParam record = energyRecord(r, 0, QorVec3(kCx, kCy, 0.0f));
        record.chargeCycles = cycles;
        r.w.h.links.player[0].center = record.firingPoint + QorVec3(100.0f, -8.0f, 0.0f);
        const int charges = r.soundsOf(0x2ef66306u);
        Energy::SPtr ball(Energy::create(record));
        int frames = 0;
        while (ball->getObjSeqLabel(0) != Bs11AttackLabel::kEnergyStandby1.word && frames < 200) {
            EXPECT_EQ(ball->getPosition(), record.position);
            r.w.h.step();
            ++frames;
        }
        const uint32_t played = cycles == 0 ? 1u : cycles;
        EXPECT_EQ(r.soundsOf(0x2ef66306u) - charges, static_cast<int>(played));
        // Each cycle plays its label out (8 frames, seen ending in the ninth) and the next starts a
        // frame later.
        EXPECT_EQ(frames, static_cast<int>(played) * 10);
        EXPECT_EQ(ball->getPosition(), record.firingPoint);
        int waited = 0;
        while (ball->launched == 0 && waited < 100) {
            r.w.h.step();
            ++waited;
        }
        EXPECT_EQ(waited, 45);
        EXPECT_EQ(ball->getObjSeqLabel(0), Bs11AttackLabel::kEnergyFlight.word);
        const QorVec3 before = ball->getPosition();
        r.w.h.step(10);
        EXPECT_NEAR(ball->getPosition().x - before.x, 20.0f, 1e-3f);
        EXPECT_NEAR(ball->getPosition().y - before.y, 0.0f, 1e-3f);
    }
}

// Touching a target or the map bursts it into twelve pieces 30 degrees apart at its place, with
// the attack-02 sheet's burst values (the head's, or the fourth battle's once the head is gone);
// it then plays its end.
TEST(cEshBs11_RabbitHead_Energy, BurstsIntoTwelveOnContact) {
    enum Contact { kTarget, kMap, kTargetHeadGone };
    for (Contact what : {kTarget, kMap, kTargetHeadGone}) {
        SCOPED_TRACE(static_cast<int>(what));
        HeadRoom r;
        Energy::cCreateParam record = energyRecord(r, 0, QorVec3(kCx, Bs11World::kFloorY + 40.0f, 0.0f));
        record.chargeCycles = 1;
        record.shotWait = 1.0f;
        // Straight down into the floor, along the cone's lower edge.
        r.w.h.links.player[0].center = record.firingPoint + QorVec3(0.0f, -100.0f, 0.0f);
        Energy::SPtr ball(Energy::create(record));
        while (ball->launched == 0) r.w.h.step();
        if (what == kTargetHeadGone) {
            r.head->requestEnd();
            ball->rabbitHead = nullptr;
            ball->master = r.boss.get();
        }
        if (what != kMap) {
            AttackInfo info;
            ball->onHitTarget(info);
        }
        int frames = 0;
        while (r.shells<Piece>().empty() && frames < 100) {
            r.w.h.step();
            ++frames;
        }
        ASSERT_LT(frames, 100);
        if (what != kMap) EXPECT_EQ(frames, 1);
        else EXPECT_NE(ball->movement().flags & cHitWork::kMoveFloor, 0u);
        const std::vector<Piece*> pieces = r.shells<Piece>();
        ASSERT_EQ(pieces.size(), 12u);
        const uint32_t sheet = Bs11Label::kSheetAttack02.word;
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_FLOAT_EQ(pieces[i]->direction, 30.0f * static_cast<float>(i));
            EXPECT_EQ(pieces[i]->centre, pieces[0]->centre);
            EXPECT_EQ(pieces[i]->turnMax, getParamValue(sheet, hashName("エネルギー：分裂シェル_回転最大速度")));
            EXPECT_EQ(pieces[i]->moveMax, getParamValue(sheet, hashName("エネルギー：分裂シェル_移動01最大速度")));
            EXPECT_EQ(pieces[i]->getHitParams()->attackTable, r.boss->getAttackRecord(6));
        }
        // Where the ball was a move ago: it drifts on through its end picture.
        const QorVec3 d = ball->getPosition() - pieces[0]->centre;
        EXPECT_LE(std::hypot(d.x, d.y), 2.01f);
        EXPECT_EQ(ball->endRequest, 1);
        r.w.h.step();
        EXPECT_EQ(ball->ending, 1);
        EXPECT_EQ(ball->getObjSeqLabel(0), Bs11AttackLabel::kEnergyEnd.word);
    }
}

// A piece turns about the burst point faster and faster up to its largest turn, and drifts
// out slowing to rest, then speeds up to its largest outward speed; facing 1 turns the other
// way. The record's defaults: 3 rising by 0.1 to 7 degrees, 5 falling by 0.1 to 0, then up by
// 0.05 to 2.
TEST(cEshBs11_RabbitHead_Energy_Division, SpiralsOut) {
    for (int32_t facing : {0, 1}) {
        HeadRoom r;
        Piece::cCreateParam record;
        common(r, record, facing, QorVec3(kCx, kCy, 0.0f), 6);
        record.direction = 90.0f;
        Piece::SPtr piece(Piece::create(record));
        int fastest = -1, rested = -1, out = -1;
        for (int frame = 1; frame <= 120; ++frame) {
            r.w.h.step();
            // Facing 1 turns the other way round.
            if (frame == 1) { EXPECT_NEAR(piece->turnAngle, facing == 0 ? 3.0f : 357.0f, 0.2f); }
            if (fastest < 0 && piece->turnSpeed == 7.0f) fastest = frame;
            if (rested < 0 && piece->moveSpeed < 0.06f) rested = frame;
            if (out < 0 && piece->moveSpeed == 2.0f) out = frame;
            EXPECT_LE(piece->turnSpeed, 7.0f);
        }
        EXPECT_NEAR(fastest, 40, 1);
        EXPECT_NEAR(rested, 50, 1);
        EXPECT_NEAR(out, 50 + 40, 1);
        const float angle = (90.0f + piece->turnAngle) * 3.14159265f / 180.0f;
        const QorVec3 p = piece->getPosition();
        EXPECT_NEAR(p.x, kCx + std::cos(angle) * piece->radius, 1e-2f);
        EXPECT_NEAR(p.y, kCy + std::sin(angle) * piece->radius, 1e-2f);
        EXPECT_EQ(piece->movement().outOfRangeX, 432.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// Javelin

Javelin::cCreateParam javelinRecord(HeadRoom& r, int32_t pattern) {
    Javelin::cCreateParam record;
    record.master = r.head.get();
    record.boss = r.boss.get();
    record.params[0] = pattern;
    record.spacing = 60.0f;
    record.dropWait = 30.0f;
    record.interval = 65.0f;
    return record;
}

std::vector<Spear*> spearsBy(HeadRoom& r, float ringHeight) {
    std::vector<Spear*> out;
    for (Spear* s : r.shells<Spear>())
        if (s->ringHeight == ringHeight) out.push_back(s);
    return out;
}

// Pattern 0 throws 3 then 4 spears, pattern 1 4 then 3 (any other pattern as 0), 65 frames
// apart, each volley centred on the camera's x at spacing 60 and 128 above it; the four rings
// of each spear come 3 frames apart, hanging where they showed.
TEST(cEshBs11_RabbitHead_Javelin, VolleysOfThreeAndFour) {
    const struct {
        int32_t pattern;
        size_t first, second;
    } cases[] = {{0, 3, 4}, {1, 4, 3}, {7, 3, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        HeadRoom r;
        Javelin::SPtr javelin(Javelin::create(javelinRecord(r, c.pattern)));
        ASSERT_TRUE(javelin);
        r.w.h.step();
        std::vector<Spear*> first = spearsBy(r, 40.0f);
        ASSERT_EQ(first.size(), c.first);
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_FLOAT_EQ(first[i]->getPosition().x, kCx + (static_cast<float>(i) - (c.first - 1) * 0.5f) * 60.0f);
            EXPECT_FLOAT_EQ(first[i]->getPosition().y, kCy + 128.0f);
            EXPECT_EQ(first[i]->getHitParams()->attackTable, r.boss->getAttackRecord(7));
            EXPECT_EQ(first[i]->movement().outOfRangeY, 432.0f);
        }
        // Ring k shows at frame 3k.
        Spear& spear = *first[0];
        for (int k = 0; k < 4; ++k) {
            EXPECT_TRUE(spear.isObjSeqVisible(2 * k + 1)) << k;
            EXPECT_TRUE(spear.isObjSeqVisible(2 * k + 2)) << k;
            if (k < 3) { EXPECT_FALSE(spear.isObjSeqVisible(2 * k + 3)) << k; }
            EXPECT_EQ(spear.getObjSeq(2 * k + 1)->QorObjParams::parent, &spear.anchor);
            r.w.h.step(3);
        }
        EXPECT_FLOAT_EQ(spear.anchor.localMatrix.m[3][1], kCy + 128.0f + 40.0f);
        const QorTWeakPointer<Spear> held(&spear);
        int ringEnds[4] = {-1, -1, -1, -1};
        const auto seeRingEnds = [&](int frame) {
            for (int k = 0; k < 4; ++k)
                if (ringEnds[k] < 0 && held.get() != nullptr &&
                    held.get()->getObjSeqLabel(2 * k + 1) == hashName("ef_Disaster ring0_end"))
                    ringEnds[k] = frame;
        };
        int frames = 13;
        while (spearsBy(r, 56.0f).empty() && frames < 200) {
            r.w.h.step();
            seeRingEnds(++frames);
        }
        EXPECT_EQ(frames, 1 + 65);
        EXPECT_EQ(spearsBy(r, 56.0f).size(), c.second);
        while (ringEnds[3] < 0 && frames < 200) {
            r.w.h.step();
            seeRingEnds(++frames);
        }
        // The rings end 50 frames after the build-up, each a wait of 3 and one frame after the last.
        EXPECT_EQ(ringEnds[0], 13 + 50);
        for (int k = 1; k < 4; ++k) EXPECT_EQ(ringEnds[k] - ringEnds[0], 4 * k) << k;
        javelin = nullptr;
    }
}

// The drop: solid cells above the view's middle let a spear through, the floor stops it; the
// first landing sends the ground shock across the view in 14 parts, a rumble and a shake of
// 1.5; a javelin ended early still runs its volleys before it goes.
TEST(cEshBs11_RabbitHead_Javelin, DropsThroughLedgesLandsAndShakes) {
    HeadRoom r;
    // A ledge above the camera's centre under every spear.
    r.reloadMap(0, 0, kCy + 48.0f, 50, 80);
    const QorRand before = QorRand::game();
    QorTWeakPointer<Javelin> javelin(Javelin::create(javelinRecord(r, 0)));
    r.w.h.step();
    std::vector<Spear*> first = spearsBy(r, 40.0f);
    ASSERT_EQ(first.size(), 3u);
    QorTWeakPointer<Spear> spear(first[1]);
    int frames = 1;
    while (spear->fall == 0 && frames < 100) {
        r.w.h.step();
        ++frames;
    }
    // The javelin's first step, four ring steps of 3, then the 30 of the drop wait.
    EXPECT_EQ(frames, 1 + 12 + 30);
    EXPECT_EQ(r.soundsOf(0x795c3155u), 1);
    float lowest = spear->getPosition().y;
    bool passed = false;
    while (spear->ending == 0 && frames < 300) {
        r.w.h.step();
        ++frames;
        if (spear->getPosition().y < kCy + 40.0f) passed = true;
        lowest = spear->getPosition().y;
    }
    EXPECT_TRUE(passed) << "through the ledge";
    EXPECT_NEAR(lowest, Bs11World::kFloorY, 0.5f);
    EXPECT_EQ(spear->getObjSeqLabel(0), Bs11AttackLabel::kSpearEnd.word);
    // The volley sees it at its next step.
    r.w.h.step();
    const std::vector<Shock*> shocks = r.shells<Shock>();
    ASSERT_EQ(shocks.size(), 1u);
    EXPECT_EQ(shocks[0]->partCount, 14u);
    EXPECT_FLOAT_EQ(shocks[0]->getPosition().y, kCy - 88.0f);
    EXPECT_FLOAT_EQ(shocks[0]->getObjSeqParams(0)->m[3][0], -198.0f);
    EXPECT_FLOAT_EQ(shocks[0]->getObjSeqParams(13)->m[3][0], 192.0f);
    EXPECT_TRUE(r.vibrated(0.5f, 20.0f));
    EXPECT_TRUE(r.shook(1.5f, 20.0f));

    // Ended while the second volley hangs: it still drops, lands and shakes before it goes.
    while (spearsBy(r, 56.0f).empty() && frames < 400) {
        r.w.h.step();
        ++frames;
    }
    ASSERT_TRUE(javelin);
    javelin->endRequest = 1;
    r.w.h.step(2);
    ASSERT_TRUE(javelin);
    EXPECT_EQ(javelin->ending, 1);
    int lasted = 0;
    while (javelin && lasted < 400) {
        r.w.h.step();
        ++lasted;
    }
    EXPECT_GT(lasted, 42);
    EXPECT_FALSE(javelin);
    EXPECT_EQ(r.soundsOf(0x795c3155u), 2);
    EXPECT_EQ(r.shakes(), 2);
    QorRand::game() = before;
}

// A spear with no floor under it falls out of the view and ends there, so that its volley, the
// javelin and the head that waits on it go on; without the range it would fall for its end
// timer of 65536 frames.
TEST(cEshBs11_RabbitHead_Javelin, ASpearWithNoFloorEndsBelowTheView) {
    HeadRoom r;
    r.reloadMap(0, 160);
    QorTWeakPointer<Javelin> javelin(Javelin::create(javelinRecord(r, 0)));
    r.w.h.step();
    QorTWeakPointer<Spear> spear(spearsBy(r, 40.0f)[0]);
    int frames = 1;
    while (spear && frames < 1000) {
        r.w.h.step();
        ++frames;
    }
    ASSERT_LT(frames, 1000);
    // It passed the lower edge of the view by its margin.
    EXPECT_LT(frames, 42 + 120);
    r.w.h.step();
    EXPECT_EQ(r.shells<Shock>().size(), 1u) << "a spear gone counts as landed";
    int more = 0;
    while (javelin && more < 1000) {
        r.w.h.step();
        ++more;
    }
    EXPECT_FALSE(javelin);
    EXPECT_LT(frames + more, 65 + 42 + 200);
}

// ---------------------------------------------------------------------------------------------
// Sample data

// The sample tree's sprite files hold every picture the attacks and their shells play, and the
// quick slash's.
TEST(cEshBs11_RabbitHead, TheSampleFilesHoldEveryPicture) {
    namespace L = Bs11AttackLabel;
    std::vector<cLabelWord> effects = {L::kSlamShockWave, L::kFlame,      L::kFlameEnd,  L::kEnergyStandby0,
                                       L::kEnergyStandby1, L::kEnergyFlight, L::kEnergyEnd, L::kEnergySmall,
                                       L::kSpear,          L::kSpearEnd,     L::kRing0,     L::kRing0End,
                                       L::kRing1,          L::kRing1End,     L::kGroundShock};
    for (const cLabelWord& wave : L::kShockWaves) effects.push_back(wave);
    const struct {
        const char* file;
        std::vector<cLabelWord> labels;
    } files[] = {
        {"bs21_ef.osb", effects},
        {"Bs_21_2.osb", {L::kHeadChargeFire, L::kHeadSlam, L::kHeadChargeShock, L::kHeadBiteBack, "head_shot",
                         "head_bite_tackle", "head_bite", "head_bite_standby_stone", "head_charge_energyshot_stone",
                         "head_shot_energyshot_stone", "head_shot_end_stone"}},
        // The final battle's quick slash draws from the boss's file.
        {"Bs_21_1.osb", {"quick_slash"}},
    };
    Bs11World w;
    for (const auto& f : files) {
        cWork::SPtr work(new cWork(0, 0, 0, 0));
        QorObjSeq* seq = work->createObjSeq(f.file, 10, 0);
        ASSERT_NE(seq, nullptr);
        for (const cLabelWord& label : f.labels) EXPECT_TRUE(seq->setup->hasLabel(*seq, label.word)) << label.text;
    }
}

}  // namespace
