// Boss 02's press controller: the hard landing's gas floor from wall to wall (from the left
// screen edge without a left wall), the small gases in pairs on their beat while the boss
// thaws, the arcs of aimed shells and their firing order, and what the boss's last attack sends
// away.
#include "game/boss/bs02/cEshBs02PressControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/boss/bs02/cEshBs02AimPlShell.h"
#include "tests/game/boss/Bs02World.h"

namespace {

using namespace EshBs02;
using Bs02::cBs02;

template <class T>
std::vector<T*> worksOfPress(cGameHarness& h, int32_t layer) {
    std::vector<T*> out;
    for (QorTaskNode* task : h.tasksOf(layer))
        if (T* work = dynamic_cast<T*>(task); work != nullptr && work->endRequested == 0) out.push_back(work);
    return out;
}

struct PressWorld : Bs02World {
    explicit PressWorld(uint32_t hard, const std::vector<int>& walls = {}) : Bs02World(hard) {
        loadFloor(walls);
        boss = spawn();
        boss->setPosition(QorVec3(cBs02::kStartX, kFloorTop, 0.0f));
        boss->movement().body = {0.0f, -0.5f, 64.0f, 32.0f, 2, 2, 0};
        h.links.players = 1;
        h.links.player[0].registered = true;
        h.links.player[0].position = QorVec3(cBs02::kStartX + 100.0f, kFloorTop, 0.0f);
        h.links.lifeOrder.count = 1;
        h.links.lifeOrder.player[0] = 0;
    }
    QorTWeakPointer<cEshBs02PressControl> land() {
        QorTSharedPointer<cEshBs02PressControl> c(new cEshBs02PressControl(QorTWeakPointer<cBs02>(boss), hard()));
        h.addToLayer(c.get(), cBs02::kControlLayer);
        return QorTWeakPointer<cEshBs02PressControl>(c);
    }
    bool hard() const { return h.links.slot.bossDifficulty != 0; }
    cBs02::SPtr boss;
};

// Walls at chip columns 1245 and 1266 stand at x 19936 (its right side) and 20256. Without the
// left wall the row starts at the screen edge (camera x - 216), not at x 7 of the stage; without
// the right wall the row is its first gas alone.
TEST(cEshBs02PressControl, HardLandingLaysGasFromWallToWallOrTheLeftScreenEdge) {
    struct Case {
        const char* name;
        std::vector<int> walls;
        float first;
        size_t count;
    };
    const float leftEdge = cBs02::kStartX - 216.0f + 8.0f;
    for (const Case& c : {Case{"both walls", {1245, 1266}, 19944.0f, 20}, Case{"right wall", {1266}, leftEdge, 24},
                          Case{"left wall", {1245}, 19944.0f, 1}, Case{"no wall", {}, leftEdge, 1}}) {
        SCOPED_TRACE(c.name);
        PressWorld w(1, c.walls);
        QorTWeakPointer<cEshBs02PressControl> control = w.land();
        w.h.step();
        w.h.step();
        std::vector<cEshBs02PoisonGasLarge*> gases = worksOfPress<cEshBs02PoisonGasLarge>(w.h, cBs02::kControlLayer);
        ASSERT_EQ(gases.size(), c.count) << c.walls.size();
        std::vector<float> xs;
        for (cEshBs02PoisonGasLarge* g : gases) {
            EXPECT_TRUE(g->landingGas);
            EXPECT_EQ(g->getPosition().y, Bs02World::kFloorTop);
            xs.push_back(g->getPosition().x);
        }
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k < xs.size(); ++k) EXPECT_FLOAT_EQ(xs[k], c.first + 16.0f * static_cast<float>(k));
        ASSERT_NE(control.get(), nullptr);
        EXPECT_EQ(control->largeGas.get(), gases.back());
        // Ten frames of spread and the end animation.
        for (int i = 0; i < 10 + Bs02World::kShortFrames + 2; ++i) w.h.step();
        EXPECT_TRUE(worksOfPress<cEshBs02PoisonGasLarge>(w.h, cBs02::kControlLayer).empty());
    }
    PressWorld normal(0);
    normal.land();
    normal.h.step();
    normal.h.step();
    EXPECT_TRUE(worksOfPress<cEshBs02PoisonGasLarge>(normal.h, cBs02::kControlLayer).empty());
}

// Pairs at elapsed 5, 10, ... 100, the sound at 25, 50, 75, 100; a freeze of the boss holds
// the spawning and its clock; gasActDone once the last gas has gone.
TEST(cEshBs02PressControl, SmallGasPairsOnTheirBeatAndPauseWhileTheBossIsFrozen) {
    PressWorld w(0);
    QorTWeakPointer<cEshBs02PressControl> control = w.land();
    w.h.step();
    control->transformed = true;
    w.h.step();
    EXPECT_EQ(w.boss->getObjSeqLabel(0), hashName("poison_mushbody"));
    std::vector<int> pairFrames;
    QorTSharedPointer<cWork> ice(new cWork(0, 0, 0, 0));
    int frame = 0;
    for (; frame < 400 && !control->gasActDone; ++frame) {
        if (frame == 40) w.boss->freezing().ice = ice;
        if (frame == 70) w.boss->freezing().ice = QorTWeakPointer<cWork>();
        w.h.step();
        // A gas made this frame has sunk less than its second frame takes it.
        const QorVec3 b = w.boss->getPosition();
        size_t fresh = 0;
        for (cEshBs02PoisonGasSmall* g : worksOfPress<cEshBs02PoisonGasSmall>(w.h, cBs02::kControlLayer)) {
            if (g->getPosition().y <= b.y + 18.0f - 3.5f) continue;
            ++fresh;
            EXPECT_NEAR(std::fabs(g->getPosition().x - b.x), 8.0f, 0.5f);
        }
        if (fresh != 0) {
            EXPECT_EQ(fresh, 2u);
            pairFrames.push_back(frame);
        }
    }
    ASSERT_EQ(pairFrames.size(), 20u);
    for (size_t k = 1; k < pairFrames.size(); ++k) {
        // Five frames apart, thirty more across the freeze.
        const int gap = pairFrames[k] - pairFrames[k - 1];
        EXPECT_TRUE(gap == 5 || gap == 35) << k << " " << gap;
    }
    EXPECT_EQ(pairFrames.back() - pairFrames.front(), 95 + 30);
    const auto cues = std::count_if(w.h.links.sounds.begin(), w.h.links.sounds.end(),
                                    [](const auto& s) { return s.cue == 0x057b3210u; });
    EXPECT_EQ(cues, 4);
    EXPECT_TRUE(control->gasActDone);
    EXPECT_TRUE(worksOfPress<cEshBs02PoisonGasSmall>(w.h, cBs02::kControlLayer).empty());
}

TEST(cEshBs02PressControl, AnIntervalBelowOneMakesNoSmallGas) {
    PressWorld w(0);
    QorTWeakPointer<cEshBs02PressControl> control = w.land();
    control->param.pressGasSmallInterval = 0.5f;
    control->transformed = true;
    for (int i = 0; i < 150 && !control->gasActDone; ++i) {
        w.h.step();
        EXPECT_TRUE(worksOfPress<cEshBs02PoisonGasSmall>(w.h, cBs02::kControlLayer).empty());
    }
    EXPECT_TRUE(control->gasActDone);
}

// The last attack sends away only the newest small and large gas; the earlier ones run out.
TEST(cEshBs02PressControl, TheLastAttackSendsAwayOnlyTheNewestGases) {
    PressWorld w(1, {1245, 1266});
    QorTWeakPointer<cEshBs02PressControl> control = w.land();
    control->param.pressGasLargeTime = 100.0f;
    w.h.step();
    control->transformed = true;
    for (int i = 0; i < 8; ++i) w.h.step();
    std::vector<cEshBs02PoisonGasSmall*> small = worksOfPress<cEshBs02PoisonGasSmall>(w.h, cBs02::kControlLayer);
    std::vector<cEshBs02PoisonGasLarge*> large = worksOfPress<cEshBs02PoisonGasLarge>(w.h, cBs02::kControlLayer);
    ASSERT_EQ(small.size(), 2u);
    ASSERT_GE(large.size(), 2u);
    cEshBs02PoisonGasSmall* newestSmall = control->smallGas.get();
    cEshBs02PoisonGasLarge* newestLarge = control->largeGas.get();
    w.boss->actionState = cBs02::kActionLast;
    w.h.step();
    w.h.step();
    EXPECT_EQ(control.get(), nullptr);
    for (cEshBs02PoisonGasSmall* g : small)
        EXPECT_EQ(g->getObjSeqLabel(0) == hashName("poison_end"), g == newestSmall);
    for (cEshBs02PoisonGasLarge* g : large)
        EXPECT_EQ(g->getObjSeqLabel(0) == hashName("land_poisongasend"), g == newestLarge);
}

// Two arcs 64 above the boss; fired 10 frames apart after the rise wait, each arc from its
// other end when the target stands left of the boss.
TEST(cEshBs02PressControl, AimedShellsStandInTwoArcsAndFireInOrder) {
    for (float side : {100.0f, -100.0f}) {
        PressWorld w(0);
        w.h.links.player[0].position = QorVec3(cBs02::kStartX + side, Bs02World::kFloorTop, 0.0f);
        QorTWeakPointer<cEshBs02PressControl> control = w.land();
        control->transformed = true;
        for (int i = 0; i < 13 && control->aimPlShells[8].get() == nullptr; ++i) w.h.step();
        const float angles[9] = {25, 65, 115, 155, 30, 55, 90, 125, 150};
        const float rises[9] = {44, 28, 28, 44, 74, 56, 50, 56, 74};
        // Held so that each can still be asked after it has ended.
        std::vector<QorTSharedPointer<cEshWork>> made;
        for (int i = 0; i < 9; ++i) {
            cEshWork* s = control->aimPlShells[i].get();
            ASSERT_NE(s, nullptr) << i;
            made.emplace_back(s);
            const float a = angles[i] * 3.1415927f / 180.0f;
            const float r = i < 4 ? 24.0f : 32.0f;
            EXPECT_NEAR(static_cast<cEshBs02AimPlShell*>(s)->param.pos.x, cBs02::kStartX + std::cos(a) * r, 1e-3f);
            EXPECT_NEAR(static_cast<cEshBs02AimPlShell*>(s)->param.pos.y,
                        Bs02World::kFloorTop + 64.0f + std::sin(a) * r, 1e-3f);
            EXPECT_EQ(static_cast<cEshBs02AimPlShell*>(s)->param.rise, rises[i]);
            EXPECT_TRUE(static_cast<cEshBs02AimPlShell*>(s)->param.press);
        }
        control->rising = true;
        std::vector<int> order;
        std::vector<int> firedAt;
        for (int f = 1; f < 200 && order.size() < 9; ++f) {
            w.h.step();
            for (int i = 0; i < 9; ++i)
                if (static_cast<cEshBs02AimPlShell*>(made[i].get())->fire &&
                    std::find(order.begin(), order.end(), i) == order.end()) {
                    order.push_back(i);
                    firedAt.push_back(f);
                }
        }
        ASSERT_EQ(firedAt.size(), 9u);
        EXPECT_NEAR(firedAt[0], 40, 1);
        for (size_t k = 1; k < firedAt.size(); ++k) EXPECT_EQ(firedAt[k] - firedAt[k - 1], 10) << k;
        const std::vector<int> right = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        const std::vector<int> left = {3, 2, 1, 0, 8, 7, 6, 5, 4};
        EXPECT_EQ(order, side > 0.0f ? right : left);
    }
}

// Through the boss's press: the controller learns of the change, the boss waits for the gas to
// stop before it changes back, tells the controller when it rises, and the controller then ends.
TEST(cEshBs02PressControl, TheBossTransformsWaitsForTheGasAndRises) {
    Bs02World w;
    w.loadFloor();
    cBs02::SPtr boss = w.spawn();
    ASSERT_GE(w.toBattle(*boss), 0);
    boss->attackedOnce = 1;
    boss->getHitParams()->life = boss->getHitParams()->lifeRecord->maxLife * 0.5f;
    w.h.links.player[0].registered = true;
    w.h.links.player[0].position = boss->getPosition() + QorVec3(15.0f, -100.0f, 0.0f);
    for (int i = 0; i < 600 && boss->mushroomForm == 0; ++i) w.h.step();
    ASSERT_NE(boss->mushroomForm, 0u);
    std::vector<cEshBs02PressControl*> found = worksOfPress<cEshBs02PressControl>(w.h, cBs02::kControlLayer);
    ASSERT_EQ(found.size(), 1u);
    QorTWeakPointer<cEshBs02PressControl> control(found[0]);
    EXPECT_TRUE(control->transformed);
    bool gasDoneAtChange = false;
    for (int i = 0; i < 600 && boss->getObjSeqLabel(0) != hashName("beauty_change"); ++i) {
        gasDoneAtChange = control.get() != nullptr && control->gasActDone;
        w.h.step();
    }
    EXPECT_EQ(boss->getObjSeqLabel(0), hashName("beauty_change"));
    EXPECT_TRUE(gasDoneAtChange);
    ASSERT_NE(control.get(), nullptr);
    EXPECT_FALSE(control->rising);
    const float floorY = boss->getPosition().y;
    bool risingBeforeClimb = false;
    for (int i = 0; i < 600 && control.get() != nullptr; ++i) {
        w.h.step();
        if (control.get() != nullptr && control->rising && boss->getPosition().y < floorY + 48.5f)
            risingBeforeClimb = true;
    }
    EXPECT_TRUE(risingBeforeClimb);
    EXPECT_EQ(control.get(), nullptr);
}

}  // namespace
