// Boss 02's end: the knock-back and its facing, the final jump and descent, the default big
// explosion and the ally's finishing shot.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/boss/bs02/cBs02.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "tests/game/boss/Bs02World.h"

namespace {

using Bs02::cBs02;

// The boss in its patrol with its life gone, hit from the side the direction says.
cBs02::SPtr killed(Bs02World& w, float hitFromX, bool mushroom) {
    cBs02::SPtr boss = w.spawn();
    EXPECT_GE(w.toBattle(*boss), 0);
    boss->mushroomForm = mushroom ? 1 : 0;
    boss->getHitParams()->life = 0.0f;
    boss->hitDirection = QorVec3(hitFromX, 0.0f, 0.0f);
    boss->onDead();
    boss->onDead();  // a repeated report changes nothing
    return boss;
}

TEST(cBs02Death, KnockBackDistanceAndFacing) {
    struct Case {
        bool mushroom;
        float hitDirectionX;
        float sign;
        bool flipped;
    };
    const Case cases[] = {{false, 1.0f, 1.0f, false}, {false, -1.0f, -1.0f, false},
                          {true, 1.0f, 1.0f, true},   {true, -1.0f, -1.0f, false}};
    for (const Case& c : cases) {
        Bs02World w;
        cBs02::SPtr boss = killed(w, c.hitDirectionX, c.mushroom);
        const float startX = boss->getPosition().x;
        w.h.step();
        EXPECT_EQ(boss->actionState, cBs02::kActionLast);
        w.h.step();
        EXPECT_EQ((boss->movement().directionFlags & 1u) != 0, c.flipped) << c.mushroom << c.hitDirectionX;
        EXPECT_EQ(boss->getObjSeqLabel(0) == hashName("dead_reaction2"), c.mushroom);
        for (int i = 0; i < 110; ++i) w.h.step();
        EXPECT_NEAR(boss->getPosition().x - startX, c.sign * 63.9375f, 0.01f) << c.mushroom << c.hitDirectionX;
    }
}

// From the final jump to the descent: off screen, back at homeX after the pause, and down to
// the camera's height; without a way back to homeX there is no pause.
TEST(cBs02Death, FinalJumpPausesOnlyWhenItMustComeBack) {
    int frames[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        Bs02World w;
        cBs02::SPtr boss = killed(w, 1.0f, false);
        if (k == 1) {
            boss->knockDistance = 0.0f;
            const QorVec3 p = boss->getPosition();
            boss->setPosition(QorVec3(boss->homeX, p.y, p.z));
        }
        ASSERT_GT(w.stepUntilState(cBsWork::kStateBattleOver, 400), 0);
        frames[k] = w.stepUntilLabel(*boss, 0, "finalattack_body", 600);
        ASSERT_GT(frames[k], 0);
        EXPECT_EQ(boss->getPosition().x, boss->homeX);
        for (int i = 0; i < 400 && boss->motion.hasTrack(1); ++i) w.h.step();
        QorVec3 camera;
        getCameraPosition(camera);
        EXPECT_NEAR(boss->getPosition().y, camera.y, 0.01f);
    }
    // The way back at 10 a frame covers 64 in 6.4 frames.
    EXPECT_NEAR(frames[0] - frames[1], 60 + 7, 1);
}

TEST(cBs02Death, WithoutAllyTheBossExplodesAndPays) {
    Bs02World w;
    cBs02::SPtr boss = killed(w, 1.0f, false);
    ASSERT_GT(w.stepUntilState(15, 1500), 0);
    EXPECT_EQ(boss->visible, 0u);
    ASSERT_NE(boss->explosionShell.get(), nullptr);
    EXPECT_EQ(boss->explosionShell->getObjSeqLabel(0), hashName("finalexplosion"));
    // The first puff of each row stands at one of the spread's 32 offsets from the boss: the rows
    // come one to three frames apart, never two in one frame.
    const float pairs[8][2] = {{128.0f, 96.0f}, {64.0f, 48.0f}, {128.0f / 3.0f, 32.0f}, {32.0f, 24.0f},
                               {128.0f, 24.0f}, {64.0f, 32.0f}, {128.0f / 3.0f, 48.0f}, {32.0f, 96.0f}};
    std::vector<QorVec3> offsets;
    for (const auto& pair : pairs)
        for (const float sx : {1.0f, -1.0f})
            for (const float sy : {-1.0f, 1.0f}) offsets.emplace_back(sx * pair[0], sy * pair[1], 0.0f);
    std::vector<bool> seen(offsets.size(), false);
    std::vector<int> rowFrames;
    for (int i = 0; i < 400 && w.state() != cBsWork::kStateDead; ++i) {
        w.h.step();
        int rows = 0;
        for (QorTaskNode* task : w.h.tasksOf(cBsWork::kEffectLayer)) {
            const auto* puff = dynamic_cast<const Bs02::explosionEff*>(task);
            if (puff == nullptr) continue;
            const QorVec3 d = puff->getPosition() - boss->getPosition();
            for (size_t k = 0; k < offsets.size(); ++k) {
                if (seen[k] || std::fabs(d.x - offsets[k].x) > 0.01f || std::fabs(d.y - offsets[k].y) > 0.01f) continue;
                seen[k] = true;
                ++rows;
            }
        }
        EXPECT_LE(rows, 1) << "frame " << i;
        if (rows != 0) rowFrames.push_back(i);
    }
    EXPECT_EQ(w.state(), cBsWork::kStateDead);
    ASSERT_GT(rowFrames.size(), 10u);
    for (size_t k = 1; k < rowFrames.size(); ++k) EXPECT_LE(rowFrames[k] - rowFrames[k - 1], 3);
    ASSERT_EQ(w.h.links.slot.scores.size(), 1u);
    EXPECT_EQ(w.h.links.slot.scores[0], 3500u);
}

TEST(cBs02Death, TheAllysShotAloneEndsTheAllyVariant) {
    Bs02World w;
    w.h.links.bossEvents[0].allyAssist = true;
    cBs02::SPtr boss = killed(w, 1.0f, false);
    ASSERT_GT(w.stepUntilLabel(*boss, 0, "final_inhale1", 1500), 0);
    for (const char* stage : {"final_inhale2", "final_inhale3", "final_inhale4", "final_inhale5"}) {
        EXPECT_EQ(w.stepUntilLabel(*boss, 0, stage, 40), 30) << stage;
    }
    ASSERT_GT(w.stepUntilState(cBsWork::kStateLastAttack, 200), 0);
    cBossTestAttack::SPtr other(new cBossTestAttack);
    DamageInfo info;
    info.other = other.get();
    boss->onDamage(info);
    for (int i = 0; i < 30; ++i) w.h.step();
    EXPECT_EQ(w.state(), cBsWork::kStateLastAttack);
    EXPECT_EQ(boss->getHitParams()->life, 0.0f);
    other->subKind = cBs02::kAllyShotSubKind;
    boss->onDamage(info);
    w.h.step();
    EXPECT_EQ(w.state(), 15u);
    EXPECT_EQ(boss->getObjSeqLabel(0), hashName("dead_OrvickDemo"));
    EXPECT_GT(w.stepUntilState(cBsWork::kStateDead, 200), 0);
}

}  // namespace
