// The larvae: the box each word a watches, the nearest player alone waking a stage larva on
// screen, the cycle of charge, shot and pause, the keys its shots take, and the boss larvae that
// show late, expire on their own and leave only a puff.
#include "game/enemy/em60/cEm60.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/cParamEntry.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/shell/StdShellLinks.h"
#include "game/shell/cEshStd.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em60::cBody;

// Open air: no map at all but a far floor.
std::vector<std::string> openAir() {
    std::vector<std::string> rows(14, std::string(64, ' '));
    rows.push_back(std::string(64, '#'));
    return rows;
}

struct LarvaRoom {
    LarvaRoom() {
        // Only "shell_end" is short. The other labels last 400 frames, longer than the 91, 60 and
        // 120 the cycle test expects, so those changes cannot come from an animation running out.
        loadEnemySprite(w.h, "Em_60.osb",
                        {{"stay", 400}, {"shot_charge", 400}, {"shot", 400}, {"shell", 400}, {"shell_end", 4},
                         {"frozen0", 32}, {"frozen1", 32}});
        w.loadRows(openAir());
        w.h.setCamera(QorVec3(256, 120, 0));
    }
    ~LarvaRoom() { w.h.clearLayers(); }
    // Only the words a and c vary between tests; the rest are passed as 0. The default place is
    // the centre of the camera, so a larva is on screen unless a test moves it.
    cBody* spawn(uint32_t a, uint32_t c = 0, QorVec3 at = QorVec3(256, 120, 0)) {
        cEmWork::SPtr made(createEm60(&at, 0, a, 0, c, 0, 0));
        w.h.addToLayer(made.get(), 10);
        enemies.push_back(made);
        return static_cast<cBody*>(made.get());
    }
    // placePlayer takes the feet, 16 below the centre. The centre is then written as well, so that
    // the offsets in the tests hold exactly.
    void placeCentre(uint32_t player, QorVec3 centre) {
        w.placePlayer(player, QorVec3(centre.x, centre.y - 16.0f, 0.0f));
        w.h.links.player[player].center = centre;
    }
    EnemyWorld w;
    cStdShellLinks shellLinks;
    std::vector<cEmWork::SPtr> enemies;
};

TEST(cEm60, EachWordAWatchesItsBoxAroundTheLarva) {
    // Value 0 watches a narrow, tall box: 150 to the side wakes it, 170 does not, 400 above does.
    // Value 1 is wide and low, value 2 reaches between 490 and 510 sideways, and value 4 does not
    // wake even with a player on top of it.
    const struct {
        uint32_t a;
        float dx, dy;
        bool wakes;
    } cases[] = {
        {0, 150, 0, true},   {0, 170, 0, false},  {0, 0, 400, true},   {1, 400, 70, true},  {1, 0, 90, false},
        {2, 490, 0, true},   {2, 0, -490, true},  {2, 510, 0, false},  {4, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "a " << c.a << " dx " << c.dx << " dy " << c.dy);
        LarvaRoom r;
        cBody* em = r.spawn(c.a);
        r.placeCentre(0, QorVec3(256.0f + c.dx, 120.0f + c.dy, 0));
        // The limit of 140 leaves room for the 120 frames a larva waits in "stay" before it
        // charges.
        EXPECT_EQ(r.w.stepUntilLabel(*em, "shot_charge", 140) > 0, c.wakes);
    }
}

TEST(cEm60, OnlyTheNearestPlayerWakesItAndOnlyOnScreen) {
    {
        LarvaRoom r;
        cBody* em = r.spawn(0);
        r.placeCentre(0, QorVec3(256 + 170, 120, 0));  // nearer, outside the narrow box
        r.placeCentre(1, QorVec3(256, 120 + 300, 0));  // farther, inside it
        // Both players are to be counted. Player 0 is 170 away and outside the box, player 1 is
        // 300 away and inside it, so a larva that tried each player in turn would wake here.
        r.w.h.links.players = 2;
        EXPECT_LT(r.w.stepUntilLabel(*em, "shot_charge", 140), 0);
    }
    {
        LarvaRoom r;
        // The larva is at x 556 while the camera stays at 256, and the player is right on it: only
        // the screen can hold it back.
        cBody* em = r.spawn(2, 0, QorVec3(256 + 300, 120, 0));
        r.placeCentre(0, QorVec3(256 + 300, 120, 0));
        EXPECT_LT(r.w.stepUntilLabel(*em, "shot_charge", 140), 0);
        r.w.h.setCamera(QorVec3(256 + 300, 120, 0));
        // Three frames are enough because the wait has run out while the larva was off screen;
        // only the charge was held back.
        EXPECT_GT(r.w.stepUntilLabel(*em, "shot_charge", 3), 0);
    }
}

TEST(cEm60, ItChargesShootsNinetyOneLaterPausesSixtyAndCountsAgain) {
    LarvaRoom r;
    cBody* em = r.spawn(2);
    r.placeCentre(0, QorVec3(300, 120, 0));
    ASSERT_GT(r.w.stepUntilLabel(*em, "shot_charge", 140), 0);
    // stepUntilLabel counts from the frame in which the label before was seen, so each of these
    // numbers is the length of one phase.
    EXPECT_EQ(r.w.stepUntilLabel(*em, "shot", 200), 91);
    EXPECT_TRUE(em->isShellAlive(0));
    EXPECT_EQ(r.w.stepUntilLabel(*em, "stay", 200), 60);
    EXPECT_EQ(r.w.stepUntilLabel(*em, "shot_charge", 300), 120);
}

TEST(cEm60, EachShotTakesTheLowestKeyWithNoLiveShot) {
    LarvaRoom r;
    cBody* em = r.spawn(2);
    // Shots that stand still live for ever.
    em->shotSpeed = 0.0f;
    r.placeCentre(0, QorVec3(300, 120, 0));
    for (int shot = 0; shot < 3; ++shot) {
        // The label is still "shot" after a shot. Waiting for the charge first makes sure that the
        // next "shot" belongs to a new cycle of 91 + 60 + 120 = 271 frames, within the limit of
        // 400.
        ASSERT_GT(r.w.stepUntilLabel(*em, "shot_charge", 400), 0);
        ASSERT_GT(r.w.stepUntilLabel(*em, "shot", 400), 0);
    }
    for (uint32_t key : {0u, 1u, 2u}) {
        EXPECT_TRUE(em->isShellAlive(key)) << key;
    }
    ASSERT_NE(em->stdShells[1].get(), nullptr);
    // Ending the middle one leaves keys 0 and 2 in use, so the lowest free key must be 1 and not
    // the next new one, 3.
    em->stdShells[1].get()->requestEnd();
    r.w.h.step(2);
    EXPECT_EQ(em->lowestFreeShellKey(), 1u);
}

TEST(cEm60, ABossLarvaShowsLateLivesItsTimeAndLeavesOnlyAPuff) {
    const struct {
        uint32_t hard;
        float life;
    } cases[] = {{0, 500}, {1, 800}};
    int shown[2] = {0, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hard);
        LarvaRoom r;
        cBody* em = r.spawn(cBody::kBossLarva, c.hard);
        // A random spread from 0 to less than 10 is added to the life of 500 or 800, hence a range
        // and not one value.
        EXPECT_GE(em->lifeTime, c.life);
        EXPECT_LT(em->lifeTime, c.life + 10.0f);
        const float life = em->lifeTime;
        // No player anywhere near: a boss larva never sleeps.
        r.placeCentre(0, QorVec3(5000, 5000, 0));
        shown[c.hard] = r.w.stepUntilLabel(*em, "stay", 200);
        EXPECT_EQ(em->getOffsetPoint(0).y, 3.4028235e38f);
        // The longest case is 800 + 10 + 61 = 871 frames, so the limit of 1000 is not reached by a
        // larva that expires as it should.
        int frames = 0;
        while (em->endRequested == 0 && frames++ < 1000) r.w.h.step();
        // It lived out its time, from its first stay on, within a pause of 60.
        EXPECT_GE(static_cast<float>(frames), life - 1.0f);
        EXPECT_LE(static_cast<float>(frames), life + 61.0f);
        EXPECT_EQ(em->workFlags & 1u, 1u);
        // Running out of time is not a kill: no score and no item, unlike onDead on a stage larva.
        EXPECT_TRUE(r.w.h.links.slot.scores.empty());
        EXPECT_TRUE(r.w.h.links.items.empty());
        bool puffed = false;
        // The larva's shells can be of several types. The cast picks the standard ones, and the
        // puff is known by its start animation.
        for (auto& entry : em->stdShells) {
            auto* s = dynamic_cast<EshStd::cEshStd*>(entry.second.get());
            puffed = puffed || (s != nullptr && s->startAnim == hashName("deadeff_blood"));
        }
        EXPECT_TRUE(puffed);
    }
    // Only the difference is compared, 18 frames, so an offset common to both counts cancels out.
    EXPECT_EQ(shown[1] - shown[0], 85 - 67);
}

TEST(cEm60, ALifeSpreadOfZeroAddsNothingToTheLifeTime) {
    LarvaRoom r;
    const cParamEntry* item = findParamByHash(paramSheetByHash(hashName("[EM]60 シーマ幼体")), hashName("生存時間のズレ"));
    ASSERT_NE(item, nullptr);
    // Written before the spawn, where the life time is worked out. With no spread the result can
    // be compared exactly with 500.
    cParamEntry::initInteger(const_cast<cParamEntry&>(*item), "生存時間のズレ", 0);
    EXPECT_EQ(r.spawn(cBody::kBossLarva)->lifeTime, 500.0f);
}

TEST(cEm60, AStageLarvaKilledScoresAndDrops) {
    LarvaRoom r;
    cBody* em = r.spawn(2);
    r.w.h.step(3);
    em->onDead();
    r.w.h.step();
    EXPECT_NE(em->endRequested, 0);
    // A stage larva's death gives one score entry of 250, where the expired boss larva leaves the
    // list empty.
    EXPECT_EQ(r.w.h.links.slot.scores, std::vector<uint32_t>{250});
}

}  // namespace
