// Boss 02's last attack: the two walls, four waves of gas 50 frames apart, the move types, the
// wave flags the boss's inhale stages follow, how hits end a gas, and the walls going with the
// controller even when the boss goes first.
#include "game/boss/bs02/cEshBs02DeathAttackControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/boss/Bs02World.h"

namespace {

using namespace EshBs02;
using Bs02::cBs02;

// Picks the works of one type out of a layer by dynamic cast and leaves out those already asked to
// end. The raw pointers keep nothing alive, so a caller that steps on needs a weak pointer
// instead.
template <class T>
std::vector<T*> worksOfDeathAttack(cGameHarness& h, int32_t layer) {
    std::vector<T*> out;
    for (QorTaskNode* task : h.tasksOf(layer))
        if (T* work = dynamic_cast<T*>(task); work != nullptr && work->endRequested == 0) out.push_back(work);
    return out;
}

// A floor and a boss already in its last attack, so a controller or a gas can be tested without
// playing the fight up to that point.
struct DeathWorld : Bs02World {
    DeathWorld() {
        loadFloor();
        boss = spawn();
        boss->actionState = cBs02::kActionLast;
    }
    // The local reference goes on return and the caller gets a weak pointer, which turns null once
    // the controller is gone; the tests read its end from that.
    QorTWeakPointer<cEshBs02DeathAttackControl> attack() {
        QorTSharedPointer<cEshBs02DeathAttackControl> c(new cEshBs02DeathAttackControl(QorTWeakPointer<cBs02>(boss), false));
        h.addToLayer(c.get(), cBs02::kControlLayer);
        return QorTWeakPointer<cEshBs02DeathAttackControl>(c);
    }
    cBs02::SPtr boss;
};

TEST(cEshBs02DeathAttack, WallsWavesFlagsAndTheEnd) {
    DeathWorld w;
    QorTWeakPointer<cEshBs02DeathAttackControl> control = w.attack();
    const QorVec3 b = w.boss->getPosition();
    w.h.step();
    std::vector<cEshBs02Inhale*> walls = worksOfDeathAttack<cEshBs02Inhale>(w.h, cBs02::kControlLayer);
    ASSERT_EQ(walls.size(), 2u);
    for (int side = 0; side < 2; ++side) {
        cEshBs02Inhale* wall = control->inhales[side].get();
        ASSERT_NE(wall, nullptr);
        // Each wall is centred 100 from the boss and is 200 wide, so the left box runs from b.x -
        // 200 to b.x and the right one from b.x to b.x + 200: they meet at the boss.
        EXPECT_EQ(wall->getPosition().x, b.x + (side == 0 ? -100.0f : 100.0f));
        ASSERT_EQ(wall->solids().boxes.count(0u), 1u);
        const QorObjAdjust& box = *wall->solids().boxes[0].box;
        EXPECT_EQ(box.right - box.left, 200.0f);
        EXPECT_EQ(std::fabs(box.top - box.bottom), 300.0f);
        EXPECT_EQ(box.centre.x, b.x + (side == 0 ? -100.0f : 100.0f));
    }
    // Waves of 4, 4, 4 and 2, 50 frames apart.
    std::vector<size_t> counts;
    // One step has already run, so at each check the number of steps done equals the frame number.
    // The counts add up over the waves (4, 8, 12, 14), which also needs the first gases to be
    // still there at frame 151.
    for (int frame = 1; frame <= 151; ++frame) {
        if (frame == 1 || frame == 51 || frame == 101 || frame == 151) {
            size_t made = 0;
            for (const auto& g : control->attackGases) made += g.get() != nullptr ? 1 : 0;
            counts.push_back(made);
        }
        w.h.step();
    }
    EXPECT_EQ(counts, (std::vector<size_t>{4, 8, 12, 14}));
    std::vector<int> doneAt(4, -1);
    int frame = 151;
    while (control.get() != nullptr && frame < 800) {
        w.h.step();
        ++frame;
        // The controller can go in the step just made, so it is checked again before its flags are
        // read. A flag has to be visible for at least one frame before the controller goes, or its
        // entry stays -1 and the test fails.
        for (int k = 0; k < 4; ++k)
            if (doneAt[k] < 0 && control.get() != nullptr && control->waveDone[k]) doneAt[k] = frame;
    }
    EXPECT_EQ(control.get(), nullptr);
    for (int k = 0; k < 4; ++k) EXPECT_GT(doneAt[k], 0) << k;
    EXPECT_TRUE(worksOfDeathAttack<cEshBs02Inhale>(w.h, cBs02::kControlLayer).empty());
    EXPECT_TRUE(worksOfDeathAttack<cEshBs02DeathAttackGas>(w.h, cBs02::kControlLayer).empty());
}

// Type 0 from 240 away and 50 below: 150 frames of x move, rising over about the last 31;
// type 1 speeds up straight in; type 3 dips to about 112 below the boss and arrives in 135.
TEST(cEshBs02DeathAttack, MoveTypes) {
    DeathWorld w;
    const QorVec3 b = w.boss->getPosition();
    struct Case {
        int32_t type;
        float dy;
    };
    for (const Case& c : {Case{0, -50.0f}, Case{1, 0.0f}, Case{3, -70.0f}}) {
        cEshBs02DeathAttackGas::SPtr gas(new cEshBs02DeathAttackGas(c.type, b.x - 240.0f, b.y + c.dy, 0.0f,
                                                                    QorTWeakPointer<cBs02>(w.boss), cEshBs02Param()));
        // The values are read in before the gas enters the layer, so its first frame already runs
        // with them.
        gas->param.read(false);
        w.h.addToLayer(gas.get(), cBs02::kControlLayer);
        std::vector<QorVec3> path;
        // One position is kept for each step, including the one in which the gas asks to end, so
        // the size of the path is the flight's length in frames and its last entry is the point of
        // arrival.
        for (int i = 0; i < 400 && gas->endRequested == 0; ++i) {
            w.h.step();
            path.push_back(gas->getPosition());
        }
        ASSERT_NE(gas->endRequested, 0) << c.type;
        const QorVec3 end = path.back();
        EXPECT_NEAR(end.x, b.x, 2.0f) << c.type;
        const int frames = static_cast<int>(path.size());
        if (c.type == 0) {
            EXPECT_NEAR(frames, 30 + 150, 2);
            EXPECT_NEAR(end.y, b.y, 1.0f);
            // The rise begins at the first position more than 0.001 above the starting height. A
            // gas that never rose would give path.end(), so 0 rising frames, and fail the check.
            const auto rise = std::find_if(path.begin(), path.end(), [&](const QorVec3& p) { return p.y > b.y - 50.0f + 1e-3f; });
            const int risingFrames = frames - static_cast<int>(rise - path.begin());
            EXPECT_NEAR(risingFrames, 31, 2);
        }
        if (c.type == 1) {
            // Compares the distance covered in one frame soon after the start with that of one
            // frame shortly before the arrival; at a steady pace the two would be equal.
            const float early = path[40].x - path[39].x;
            const float late = path[frames - 3].x - path[frames - 4].x;
            EXPECT_GT(late, early);
            EXPECT_EQ(end.y, b.y);
        }
        if (c.type == 3) {
            EXPECT_LE(frames, 30 + 136);
            // The gas starts 70 below the boss, so a lowest point under that shows it sinks before
            // it climbs to the boss's height.
            const float low = std::min_element(path.begin(), path.end(), [](auto& a, auto& z) { return a.y < z.y; })->y;
            EXPECT_LT(low, b.y - 70.0f);
            EXPECT_GT(low, b.y - 112.0f);
            EXPECT_NEAR(end.y, b.y, 2.0f);
        }
    }
}

// A sheet speed of 0 or a flight time of 0 would leave a gas on its way for good and the boss
// waiting for it: without a speed a gas takes the default pace, without a flight time it is
// there at once.
TEST(cEshBs02DeathAttack, NoSpeedOrNoFlightTimeStillArrives) {
    struct Case {
        int32_t type;
        float speed;
        float flight;
    };
    // Each case zeroes one value and keeps the other usable, so an arrival shows that this one
    // value's fallback works.
    for (const Case& c : {Case{0, 0.0f, 135.0f}, Case{1, 0.0f, 135.0f}, Case{3, 1.6f, 0.0f}}) {
        DeathWorld w;
        const QorVec3 b = w.boss->getPosition();
        cEshBs02Param param;
        param.read(false);
        param.deathGasSpeedX[0] = param.deathGasSpeedX[1] = c.speed;
        param.deathGas4MoveTime = c.flight;
        // These start on the right, so the flight to the left is covered too.
        cEshBs02DeathAttackGas::SPtr gas(
            new cEshBs02DeathAttackGas(c.type, b.x + 240.0f, b.y - 50.0f, 0.0f, QorTWeakPointer<cBs02>(w.boss), param));
        w.h.addToLayer(gas.get(), cBs02::kControlLayer);
        int frames = 0;
        for (; frames < 300 && gas->endRequested == 0; ++frames) w.h.step();
        EXPECT_NE(gas->endRequested, 0) << c.type;
        // Without a speed the limit is 30 + 152 = 182 frames; without a flight time it is 32,
        // which leaves hardly more than the 30 frames before the move.
        EXPECT_LE(frames, c.speed == 0.0f ? 30 + 152 : 32) << c.type;
        EXPECT_NEAR(gas->getPosition().x, b.x, 0.01f) << c.type;
    }
}

TEST(cEshBs02DeathAttack, SilentHitsEndAGasWeakOnesLeaveItWithASpark) {
    DeathWorld w;
    const QorVec3 b = w.boss->getPosition();
    // Every call puts a fresh gas into the same world and steps once, so the gas has had a frame
    // in its layer before it is hit.
    auto make = [&] {
        cEshBs02DeathAttackGas::SPtr gas(new cEshBs02DeathAttackGas(0, b.x - 240.0f, b.y, 0.0f,
                                                                    QorTWeakPointer<cBs02>(w.boss), cEshBs02Param()));
        w.h.addToLayer(gas.get(), cBs02::kControlLayer);
        w.h.step();
        return gas;
    };
    const uint32_t spark = hashName("Damage Effect");
    cEshBs02DeathAttackGas::SPtr weak = make();
    DamageInfo d;
    d.damage = 0.01f;
    weak->onDamage(d);
    w.h.step();
    EXPECT_EQ(weak->endRequested, 0);
    EXPECT_NE(weak->findCommonEffect(spark), nullptr);
    cEshBs02DeathAttackGas::SPtr silent = make();
    // The damage is still 0.01, which the first gas survived, so the attack kind alone makes the
    // difference.
    d.attackKind = 4;
    silent->onDamage(d);
    w.h.step();
    EXPECT_NE(silent->endRequested, 0);
    EXPECT_EQ(silent->findCommonEffect(spark), nullptr);
    // Life is left over, so the end came from the kind of hit and not from life running out.
    EXPECT_NE(silent->getHitParams()->life, 0.0f) << "ended whatever the power";
}

// The boss going while the attack runs ends the controller, and its walls with it.
TEST(cEshBs02DeathAttack, WallsGoWithTheControllerWhenTheBossGoes) {
    DeathWorld w;
    QorTWeakPointer<cEshBs02DeathAttackControl> control = w.attack();
    for (int i = 0; i < 5; ++i) w.h.step();
    ASSERT_EQ(worksOfDeathAttack<cEshBs02Inhale>(w.h, cBs02::kControlLayer).size(), 2u);
    // Asking for the end is not enough: the test holds a reference of its own, and it has to be
    // dropped as well for the boss to go.
    w.boss->requestEnd();
    w.boss = nullptr;
    for (int i = 0; i < 4; ++i) w.h.step();
    EXPECT_EQ(control.get(), nullptr);
    EXPECT_TRUE(worksOfDeathAttack<cEshBs02Inhale>(w.h, cBs02::kControlLayer).empty());
}

// Through the boss: its inhale stages 2 to 5 follow the wave flags, and it charges its explosion
// only once the controller has ended.
TEST(cEshBs02DeathAttack, TheBossInhalesWaveByWave) {
    // A plain world this time: the boss has to get into its last attack through its own death, not
    // by a state set from outside.
    Bs02World w;
    w.loadFloor();
    cBs02::SPtr boss = w.spawn();
    ASSERT_GE(w.toBattle(*boss), 0);
    boss->getHitParams()->life = 0.0f;
    boss->hitDirection = QorVec3(1.0f, 0.0f, 0.0f);
    boss->onDead();
    ASSERT_GT(w.stepUntilLabel(*boss, 0, "final_inhale1", 1500), 0);
    std::vector<cEshBs02DeathAttackControl*> found = worksOfDeathAttack<cEshBs02DeathAttackControl>(w.h, cBs02::kControlLayer);
    ASSERT_EQ(found.size(), 1u);
    QorTWeakPointer<cEshBs02DeathAttackControl> control(found[0]);
    for (int k = 0; k < 4; ++k) {
        const std::string stage = "final_inhale" + std::to_string(k + 2);
        bool flagBefore = false;
        int frames = 0;
        for (; frames < 600 && boss->getObjSeqLabel(0) != hashName(stage.c_str()); ++frames) {
            // Read before the step, so when the label appears this holds the flag of the frame
            // before: the flag must come first and the stage after it. A stage already showing on
            // entry would leave it false and fail.
            flagBefore = control.get() != nullptr && control->waveDone[k];
            w.h.step();
        }
        ASSERT_LT(frames, 600) << stage;
        EXPECT_TRUE(flagBefore) << stage;
        // The next wave must not be done yet when this stage begins. The bound on k keeps the
        // index within the four flags, and the controller may be gone by now.
        if (k < 3 && control.get() != nullptr) {
            EXPECT_FALSE(control->waveDone[k + 1]) << stage;
        }
    }
    bool controlGoneFirst = true;
    for (int i = 0; i < 800 && boss->getObjSeqLabel(0) != hashName("finalexplosion_charge"); ++i) {
        w.h.step();
        // Overwritten only in the step that brings the label up. The label check after the loop is
        // needed too, since the starting value of true would otherwise pass if the charge never
        // came.
        if (boss->getObjSeqLabel(0) == hashName("finalexplosion_charge")) controlGoneFirst = control.get() == nullptr;
    }
    EXPECT_EQ(boss->getObjSeqLabel(0), hashName("finalexplosion_charge"));
    EXPECT_TRUE(controlGoneFirst);
}

}  // namespace
