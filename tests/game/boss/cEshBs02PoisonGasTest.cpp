// Boss 02's gas bomb and poison gases: the fall and burst, the row of gases to the screen
// edges, the wait on the outermost gas, the rumble for the spread time, and the small gas's S.
#include "game/boss/bs02/cEshBs02MushRoomBoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/boss/bs02/cEshBs02PoisonGasLarge.h"
#include "game/boss/bs02/cEshBs02PoisonGasSmall.h"
#include "tests/game/boss/Bs02World.h"

namespace {

using namespace EshBs02;
using Bs02::cBs02;

template <class T>
std::vector<T*> worksOf(cGameHarness& h, int32_t layer) {
    std::vector<T*> out;
    for (QorTaskNode* task : h.tasksOf(layer))
        if (T* work = dynamic_cast<T*>(task); work != nullptr && work->endRequested == 0) out.push_back(work);
    return out;
}

int rumbles(cGameHarness& h, const char* id) {
    const int32_t word = static_cast<int32_t>(hashName(id));
    return static_cast<int>(std::count_if(h.links.vibrationCalls.begin(), h.links.vibrationCalls.end(),
                                          [word](const auto& c) { return c.added && c.id == word; }));
}

struct GasWorld : Bs02World {
    explicit GasWorld(uint32_t hard = 0) : Bs02World(hard) { loadFloor(); }
    float cameraX() const { return cBs02::kStartX; }
};

// Dropped at the camera centre: it falls at -0.1 a frame squared, bursts on the floor and lays
// 15 gases 32 apart; it waits for the outermost right one alone, then ends.
TEST(cEshBs02MushRoomBoom, FallsBurstsAndLaysARowToBothScreenEdges) {
    GasWorld w;
    QorTWeakPointer<cEshBs02MushRoomBoom> bomb =
        cEshBs02MushRoomBoom::create({QorVec3(w.cameraX(), Bs02World::kFloorTop + 100.0f, 0.0f), -0.1f, 90.0f});
    ASSERT_NE(bomb.get(), nullptr);
    std::vector<float> ys;
    for (int i = 0; i < 200 && bomb->gases.empty(); ++i) {
        w.h.step();
        if (bomb.get() != nullptr && bomb->getObjSeqLabel(0) == hashName("bigpoison_shell"))
            ys.push_back(bomb->getPosition().y);
    }
    ASSERT_GE(ys.size(), 5u);
    // Each frame's drop grows by 0.1.
    EXPECT_NEAR((ys[2] - ys[3]) - (ys[1] - ys[2]), 0.1f, 1e-3f);
    ASSERT_NE(bomb.get(), nullptr);
    ASSERT_EQ(bomb->gases.size(), 15u);
    std::vector<float> xs;
    for (const auto& g : bomb->gases) {
        ASSERT_NE(g.get(), nullptr);
        EXPECT_EQ(g->getPosition().y, Bs02World::kFloorTop);
        EXPECT_FALSE(g->landingGas);
        xs.push_back(g->getPosition().x - bomb->getPosition().x);
    }
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k < xs.size(); ++k) EXPECT_FLOAT_EQ(xs[k], -224.0f + 32.0f * static_cast<float>(k));
    EXPECT_EQ(bomb->lastGas.get()->getPosition().x, bomb->getPosition().x + 224.0f);
    EXPECT_EQ(bomb->visible, 0);
    // The outermost right gas goes early: the bomb ends with it and sends the others away.
    cEshBs02PoisonGasLarge* centre = bomb->gases.front().get();
    bomb->lastGas->requestEnd();
    for (int i = 0; i < 4 && bomb.get() != nullptr; ++i) w.h.step();
    EXPECT_EQ(bomb.get(), nullptr);
    EXPECT_EQ(centre->getObjSeqLabel(0), hashName("bigpoison_end"));
}

// Off centre the row still stops at the screen edges: a burst 100 right of the camera centre.
TEST(cEshBs02MushRoomBoom, OffCentreBurstStillEndsAtTheEdgesAndSpreadTimesRumble) {
    GasWorld w;
    QorTWeakPointer<cEshBs02MushRoomBoom> bomb =
        cEshBs02MushRoomBoom::create({QorVec3(w.cameraX() + 100.0f, Bs02World::kFloorTop + 4.0f, 0.0f), -0.1f, 90.0f});
    for (int i = 0; i < 200 && bomb.get() != nullptr && bomb->gases.empty(); ++i) w.h.step();
    ASSERT_NE(bomb.get(), nullptr);
    // Left: k with 100 - 32k + 16 > -216, k <= 10; right: 100 + 32k - 16 < 216, k <= 4.
    EXPECT_EQ(bomb->gases.size(), 1u + 10u + 4u);
    int frames = 0;
    while (bomb.get() != nullptr && frames < 400) {
        w.h.step();
        ++frames;
    }
    EXPECT_EQ(bomb.get(), nullptr);
    // Every gas rumbles for its 90 frames (one shared id).
    EXPECT_EQ(rumbles(w.h, "cEshBs02PoisonGasLarge 毒ガス"), 15 * 90);
    EXPECT_GE(frames, 90 + Bs02World::kShortFrames);
}

TEST(cEshBs02PoisonGasLarge, SpreadTimeRumblesAndSoundsByVariant) {
    struct Case {
        float spread;
        bool landing;
        int rumbleFrames;
        size_t sounds;
        const char* endLabel;
    };
    for (const Case& c : {Case{120.0f, false, 120, 2, "bigpoison_end"}, Case{10.0f, true, 10, 0, "land_poisongasend"},
                          Case{0.0f, false, 0, 2, "bigpoison_end"}}) {
        GasWorld w;
        cEshBs02PoisonGasLarge::SPtr gas(
            new cEshBs02PoisonGasLarge(w.cameraX(), Bs02World::kFloorTop, 0.0f, c.spread, c.landing));
        w.h.addToLayer(gas.get(), cBs02::kControlLayer);
        QorTWeakPointer<cEshBs02PoisonGasLarge> weak(gas);
        gas = nullptr;
        const size_t soundsBefore = w.h.links.sounds.size();
        int ended = -1;
        bool sawEnd = false;
        for (int i = 1; i <= 300 && ended < 0; ++i) {
            w.h.step();
            if (weak.get() == nullptr) ended = i;
            else sawEnd = sawEnd || weak->getObjSeqLabel(0) == hashName(c.endLabel);
        }
        EXPECT_TRUE(sawEnd) << c.spread;
        EXPECT_EQ(rumbles(w.h, "cEshBs02PoisonGasLarge 毒ガス"), c.rumbleFrames) << c.spread;
        EXPECT_EQ(w.h.links.sounds.size() - soundsBefore, c.sounds) << c.spread;
        EXPECT_GE(ended, c.rumbleFrames + Bs02World::kShortFrames) << c.spread;
    }
}

// The S path: 48 sideways (left with direction 1) and 32 down in 24 frames, then the end
// animation; a hit of any power breaks it; with no speed it makes its path at once.
TEST(cEshBs02PoisonGasSmall, SwingsOutInAnSAndBreaksOnAHit) {
    GasWorld w;
    cBs02::SPtr boss = w.spawn();
    const QorVec3 start(w.cameraX(), Bs02World::kFloorTop + 80.0f, 0.0f);
    struct Case {
        int32_t dir;
        float speed;
        float endX;
    };
    for (const Case& c : {Case{0, 2.0f, 48.0f}, Case{1, 2.0f, -48.0f}, Case{1, 0.0f, -48.0f}}) {
        cEshBs02PoisonGasSmall::SPtr gas(
            new cEshBs02PoisonGasSmall(start.x, start.y, 0.0f, c.dir, QorTWeakPointer<cBs02>(boss), c.speed));
        w.h.addToLayer(gas.get(), cBs02::kControlLayer);
        int frames = 0;
        for (; frames < 60 && gas->getObjSeqLabel(0) != hashName("poison_end"); ++frames) w.h.step();
        EXPECT_NEAR(gas->getPosition().x - start.x, c.endX, 0.01f);
        EXPECT_NEAR(gas->getPosition().y - start.y, -32.0f, 0.01f);
        if (c.speed > 0.0f) {
            EXPECT_NEAR(frames, 25, 1);
        }
        for (int i = 0; i < Bs02World::kShortFrames + 2; ++i) w.h.step();
        EXPECT_NE(gas->endRequested, 0);
    }
    cEshBs02PoisonGasSmall::SPtr hit(
        new cEshBs02PoisonGasSmall(start.x, start.y, 0.0f, 0, QorTWeakPointer<cBs02>(boss), 2.0f));
    w.h.addToLayer(hit.get(), cBs02::kControlLayer);
    w.h.step();
    w.h.step();
    DamageInfo d;
    d.damage = 0.01f;
    hit->onDamage(d);
    EXPECT_NE(hit->getObjSeqLabel(0), hashName("poison_end")) << "life left";
    d.damage = 1.0f;
    hit->onDamage(d);
    w.h.step();
    EXPECT_EQ(hit->getObjSeqLabel(0), hashName("poison_end"));
}

}  // namespace
