// Boss 02's spores, mushrooms and soldiers: where the spores start and how they fly, what a
// landed spore grows, the pairs of soldiers and their end, and the pair count that always ends.
#include "game/boss/bs02/cEshBs02HoushiControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "tests/game/boss/Bs02World.h"

namespace {

using namespace EshBs02;
using Bs02::cBs02;

// Gathers the tasks of one layer that are a T or derive from it. Tasks already asked to end are
// left out, so a work playing its end animation may still exist yet not be counted. The pointers
// own nothing and are good only while the task lives.
template <class T>
std::vector<T*> worksOf(cGameHarness& h, int32_t layer) {
    std::vector<T*> out;
    for (QorTaskNode* task : h.tasksOf(layer))
        if (T* work = dynamic_cast<T*>(task); work != nullptr && work->endRequested == 0) out.push_back(work);
    return out;
}

struct SporeWorld : Bs02World {
    explicit SporeWorld(uint32_t hard = 0) : Bs02World(hard) {
        // Columns are 16 wide, so the open floor runs from x 19696 (right side of column 1230) to
        // 20480 (left side of column 1280), with the player at 20150 inside it.
        loadFloor({1230, 1280});
        boss = spawn();
        boss->home = boss->getPosition();
        h.links.players = 1;
        h.links.player[0].registered = true;
        h.links.player[0].position = QorVec3(20150.0f, kFloorTop, 0.0f);
        h.links.player[0].center = QorVec3(20150.0f, kFloorTop + 24.0f, 0.0f);
        h.links.lifeOrder.count = 1;
        h.links.lifeOrder.player[0] = 0;
    }
    // Hands back a weak pointer, so the tests can see the controller end: get() turns null once
    // nothing holds it any more.
    QorTWeakPointer<cEshBs02HoushiControl> attack() {
        QorTSharedPointer<cEshBs02HoushiControl> control(new cEshBs02HoushiControl(QorTWeakPointer<cBs02>(boss), false));
        h.addToLayer(control.get(), cBs02::kControlLayer);
        return QorTWeakPointer<cEshBs02HoushiControl>(control);
    }
    cBs02::SPtr boss;
};

TEST(cEshBs02Houshi, TwoSporesStartBesideTheBossOnceItThaws) {
    SporeWorld w;
    // A bare cWork serves as the ice. The test holds it itself, so the thaw comes from resetting
    // the boss's pointer below and not from the work dying.
    QorTSharedPointer<cWork> ice(new cWork(0, 0, 0, 0));
    w.boss->freezing().ice = ice;
    QorTWeakPointer<cEshBs02HoushiControl> control = w.attack();
    // Five frozen frames: the controller has to outlive the wait without throwing.
    for (int i = 0; i < 5; ++i) w.h.step();
    ASSERT_NE(control.get(), nullptr);
    EXPECT_EQ(control->movements[0].get(), nullptr);
    w.boss->freezing().ice = QorTWeakPointer<cWork>();
    // The exact comparisons below need the movements still at their start points, so only two
    // frames pass after the thaw.
    w.h.step();
    w.h.step();
    const QorVec3 b = w.boss->getPosition();
    ASSERT_NE(control->movements[0].get(), nullptr);
    ASSERT_NE(control->movements[1].get(), nullptr);
    EXPECT_EQ(control->movements[0]->getPosition().x, b.x + 20.0f);
    EXPECT_EQ(control->movements[1]->getPosition().x, b.x - 20.0f);
    EXPECT_EQ(control->movements[0]->getPosition().y, b.y + 50.0f);
    // In the last attack a new control throws nothing.
    w.boss->actionState = cBs02::kActionLast;
    QorTWeakPointer<cEshBs02HoushiControl> late = w.attack();
    for (int i = 0; i < 3; ++i) w.h.step();
    // A controller that has already ended counts as well, and the null test must come first
    // because the second half goes through the pointer.
    EXPECT_TRUE(late.get() == nullptr || late->movements[0].get() == nullptr);
    // And the standing attack winds up: its spores end.
    for (int i = 0; i < 40; ++i) w.h.step();
    EXPECT_TRUE(worksOf<cEshBs02Houshi>(w.h, cBs02::kControlLayer).empty());
}

// The whole flight: thrown at most 2 a frame, sinking at most 0.25 a frame in the drift, and
// a mushroom on the boss's floor where each settles.
TEST(cEshBs02Houshi, SporesFlyDriftDiveAndGrowMushroomsOnTheFloor) {
    SporeWorld w;
    w.attack();
    float maxStep = 0.0f;
    std::vector<cEshBs02MushRoom*> mushrooms;
    std::map<cEshBs02Houshi*, QorVec3> last;
    for (int i = 0; i < 1500 && mushrooms.size() < 2; ++i) {
        w.h.step();
        for (cEshBs02Houshi* s : worksOf<cEshBs02Houshi>(w.h, cBs02::kControlLayer)) {
            const QorVec3 p = s->getPosition();
            // A step needs a position from the frame before, so a spore is measured from its
            // second sighting on, and only while it shows the flying shell.
            if (last.count(s) != 0 && s->getObjSeqLabel(0) == hashName("spore_shell")) {
                const QorVec3 d = p - last[s];
                maxStep = std::max(maxStep, std::fabs(d.y));
                // The speed limit tells which phase the spore is in: 0.25 is the drift and 2 the
                // throw. Down is negative y, so the drift check bounds sinking and leaves rising
                // free.
                if (s->maxSpeedY == 0.25f) {
                    EXPECT_GE(d.y, -0.2501f);
                }
                if (s->maxSpeedY == 2.0f) {
                    EXPECT_LE(std::fabs(d.x), 2.0001f);
                }
            }
            // Stored outside the check, so the first sighting gives the next frame something to
            // compare with.
            last[s] = p;
        }
        // Read afresh each frame and not added up, so the loop stops early only when both
        // mushrooms stand at the same time.
        mushrooms = worksOf<cEshBs02MushRoom>(w.h, cBs02::kControlLayer);
    }
    ASSERT_EQ(mushrooms.size(), 2u);
    EXPECT_LE(maxStep, 8.0f);
    for (cEshBs02MushRoom* m : mushrooms) EXPECT_EQ(m->getPosition().y, Bs02World::kFloorTop);
}

TEST(cEshBs02Houshi, AHitSporeGrowsNothingAndAPressClearsOnlyMushrooms) {
    SporeWorld w;
    QorTWeakPointer<cEshBs02HoushiControl> control = w.attack();
    for (int i = 0; i < 3; ++i) w.h.step();
    std::vector<cEshBs02Houshi*> spores = worksOf<cEshBs02Houshi>(w.h, cBs02::kControlLayer);
    ASSERT_EQ(spores.size(), 2u);
    DamageInfo hit;
    hit.damage = 1.0f;
    spores[0]->onDamage(hit);
    // The hit is delivered by a direct call, and the end label is looked for after the next step.
    w.h.step();
    EXPECT_EQ(spores[0]->getObjSeqLabel(0), hashName("spore_shellend"));
    // Lets the hit spore finish its end animation, so that the count after the press sees the
    // other spore alone.
    for (int i = 0; i < Bs02World::kShortFrames + 2; ++i) w.h.step();
    // A press landing while the other spore flies leaves it flying.
    w.boss->pressLanded = 1;
    w.h.step();
    // The landing is a pulse of one frame: set, stepped once and cleared.
    w.boss->pressLanded = 0;
    EXPECT_EQ(worksOf<cEshBs02Houshi>(w.h, cBs02::kControlLayer).size(), 1u);
    std::vector<cEshBs02MushRoom*> mushrooms;
    for (int i = 0; i < 1500 && mushrooms.empty(); ++i) {
        w.h.step();
        mushrooms = worksOf<cEshBs02MushRoom>(w.h, cBs02::kControlLayer);
    }
    ASSERT_EQ(mushrooms.size(), 1u);
    // The loop above stops at the first mushroom, so these frames give a wrongly grown second one
    // time to show up.
    for (int i = 0; i < 30; ++i) w.h.step();
    EXPECT_EQ(worksOf<cEshBs02MushRoom>(w.h, cBs02::kControlLayer).size(), 1u) << "only one spore settled";
    w.boss->pressLanded = 1;
    w.h.step();
    w.boss->pressLanded = 0;
    EXPECT_EQ(mushrooms[0]->getObjSeqLabel(0), hashName("mushroom_end"));
    // With both movements gone the controller ends.
    for (int i = 0; i < 40; ++i) w.h.step();
    EXPECT_EQ(control.get(), nullptr);
}

// ---------------------------------------------------------------------------------------------

struct MushWorld : SporeWorld {
    // The layer keeps the mushroom alive after the local pointer goes, so a caller that needs it
    // past its end must hold it.
    cEshBs02MushRoom* grow(float x, int32_t count, float interval = 120.0f) {
        const cEshBs02MushRoomParam p{QorVec3(x, kFloorTop, 0.0f), interval, 1.0f, 16.0f, false, count, 20.0f,
                                      QorTWeakPointer<cBs02>(boss)};
        cEshBs02MushRoom::SPtr m(new cEshBs02MushRoom(p));
        h.addToLayer(m.get(), cBs02::kControlLayer);
        return m.get();
    }
    std::vector<cEshBs02MushRoomSoldierBase*> soldiers() {
        // Asking for the base type finds soldiers of every derived class. They live in a layer of
        // their own, apart from the mushrooms.
        return worksOf<cEshBs02MushRoomSoldierBase>(h, cEshBs02MushRoom::kSoldierLayer);
    }
};

TEST(cEshBs02MushRoom, PairsBySoldierCount) {
    struct Case {
        int32_t count;
        size_t soldiers;
    };
    // Soldiers come in whole pairs and an odd one is dropped: 5 / 2 = 2 pairs make 4 soldiers,
    // while 1 / 2 = 0 makes none.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 2}, Case{5, 4}}) {
        MushWorld w;
        cEshBs02MushRoom* m = w.grow(20088.0f, c.count, 10.0f);
        // Held, so that a mushroom that withers at once can still be asked.
        const QorTSharedPointer<cEshBs02MushRoom> keep(m);
        const int spray = w.stepUntilLabel(*m, 0, "mushroom_spray", 100);
        if (c.soldiers == 0) {
            EXPECT_EQ(spray, -1) << "the end replaces the spray in its frame";
        } else {
            EXPECT_NEAR(spray, Bs02World::kShortFrames + 20, 2) << c.count;
        }
        // With an interval of 10, the second pair of the count 5 case falls well within these 30
        // frames.
        for (int i = 0; i < 30; ++i) w.h.step();
        EXPECT_EQ(m->soldiers.size(), c.soldiers) << c.count;
    }
}

TEST(cEshBs02MushRoom, OnePairBesideItThenItWithers) {
    MushWorld w;
    cEshBs02MushRoom* m = w.grow(20088.0f, 2);
    ASSERT_GT(w.stepUntilLabel(*m, 0, "mushroom_spray", 100), 0);
    std::vector<cEshBs02MushRoomSoldierBase*> pair = w.soldiers();
    ASSERT_EQ(pair.size(), 2u);
    std::vector<float> xs{pair[0]->getPosition().x - 20088.0f, pair[1]->getPosition().x - 20088.0f};
    // Sorted because the order of the left and right soldier in the layer is not part of the
    // check.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{-24.0f, 24.0f}));
    // The mushroom waits one full interval, the default 120, after its last pair too before it
    // withers.
    EXPECT_EQ(w.stepUntilLabel(*m, 0, "mushroom_end", 200), 120);
}

// A pair count past 255 still ends: with no interval, all in one frame.
TEST(cEshBs02MushRoom, LargePairCountsEndAndSolidSpawnPointsMakeNone) {
    MushWorld w;
    // Both spawn points of a mushroom between two walls 24 away lie in the walls.
    cEshBs02MushRoom* m = w.grow(1255.0f * 16.0f + 8.0f, 512, 0.0f);
    // The walls change before the mushroom's first step. It stands at 1255 * 16 + 8 = 20088, so
    // its spawn points are 20064, in column 1254 (20064 to 20080), and 20112, in column 1257
    // (20112 to 20128).
    w.loadFloor({1254, 1257});
    ASSERT_GT(w.stepUntilLabel(*m, 0, "mushroom_start", 2), -2);
    // A count of 512 is 256 pairs. At one pair a frame they would not fit into these 60 frames.
    for (int i = 0; i < 60 && m->getObjSeqLabel(0) != hashName("mushroom_end"); ++i) w.h.step();
    EXPECT_EQ(m->getObjSeqLabel(0), hashName("mushroom_end"));
    EXPECT_TRUE(m->soldiers.empty());
}

TEST(cEshBs02MushRoom, SoldiersWalkAwayAndDieAtWalls) {
    MushWorld w;
    cEshBs02MushRoom* m = w.grow(20088.0f, 2);
    ASSERT_GT(w.stepUntilLabel(*m, 0, "mushroom_spray", 100), 0);
    std::vector<cEshBs02MushRoomSoldierBase*> pair = w.soldiers();
    ASSERT_EQ(pair.size(), 2u);
    // The soldiers need their start animation behind them before they walk at full speed.
    for (int i = 0; i < Bs02World::kShortFrames + 10; ++i) w.h.step();
    for (cEshBs02MushRoomSoldierBase* s : pair) {
        EXPECT_EQ(s->getPosition().y, Bs02World::kFloorTop);
        const float away = s->getPosition().x > 20088.0f ? 1.0f : -1.0f;
        EXPECT_FLOAT_EQ(s->motion.displacement().x, away * 1.0f);
    }
    // The walls at columns 1230 and 1280 stop them.
    for (int i = 0; i < 400 && !w.soldiers().empty(); ++i) w.h.step();
    // Each soldier starts 24 from 20088 and so has 368 to go to its wall, which 400 frames at 1 a
    // frame cover.
    EXPECT_TRUE(w.soldiers().empty());
}

TEST(cEshBs02MushRoom, WhoTakesTheSoldiersWithIt) {
    enum class End { KilledByPlayer, Cleared, ClearedThenPress, FrozenKill };
    for (End end : {End::KilledByPlayer, End::Cleared, End::ClearedThenPress, End::FrozenKill}) {
        MushWorld w;
        cEshBs02MushRoom* m = w.grow(20088.0f, 2);
        ASSERT_GT(w.stepUntilLabel(*m, 0, "mushroom_spray", 100), 0);
        for (int i = 0; i < Bs02World::kShortFrames + 2; ++i) w.h.step();
        std::vector<cEshBs02MushRoomSoldierBase*> pair = w.soldiers();
        ASSERT_EQ(pair.size(), 2u);
        switch (end) {
            case End::KilledByPlayer:
            // Both cases begin with the same kill, which leaves the soldiers walking. They part
            // later, when the second one gets a press.
            case End::ClearedThenPress: m->onDead(); break;
            case End::Cleared: m->startCoMasterDead(); break;
            // This one strikes a single soldier and leaves the mushroom alone.
            case End::FrozenKill: pair[0]->onDeadFrozen(); break;
        }
        w.h.step();
        if (end == End::FrozenKill) {
            // A soldier killed while frozen vanishes in that very frame, with no end animation to
            // wait for, and its partner stays.
            EXPECT_EQ(pair[0]->visible, 0u);
            EXPECT_EQ(w.soldiers().size(), 1u);
            continue;
        }
        for (int i = 0; i < Bs02World::kShortFrames + 2; ++i) w.h.step();
        if (end == End::ClearedThenPress) {
            // The pair has outlived its mushroom here, so its later end is the work of the press.
            EXPECT_EQ(w.soldiers().size(), 2u);
            w.boss->pressLanded = 1;
            w.h.step();
            w.boss->pressLanded = 0;
            for (int i = 0; i < Bs02World::kShortFrames + 2; ++i) w.h.step();
        }
        EXPECT_EQ(w.soldiers().size(), end == End::KilledByPlayer ? 2u : 0u) << static_cast<int>(end);
    }
}

}  // namespace
