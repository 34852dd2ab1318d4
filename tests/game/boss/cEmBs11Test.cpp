// The rabbit head's request protocol, its chain of segments and the moves of its control points.
#include "game/boss/bs11/cEmBs11.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/game/boss/Bs11World.h"

namespace {

using H = cEmBs11;
using EmBs11::ObjLink::cData;

// Covers bits 1 to 14. The rows mask the flags with it to see which actions still wait, and
// kReqPending is checked apart from them.
constexpr uint32_t kActionBits = 0x7ffeu;

// A head at home in stay, with its first frames stepped.
H::SPtr stayingHead(Bs11World& w, cBs11_Base* boss = nullptr) {
    H::SPtr head = w.spawnHead(boss, 0, 0);
    w.h.step(2);
    return head;
}

// Each row puts one or more request bits on a staying head and steps one frame. The head must
// enter the state of the request served first and keep the later one in its flags for another
// frame, so no queued action is lost.
TEST(cEmBs11, RequestsServedOnePerFrame) {
    struct Row {
        uint32_t bits;
        int32_t state;
        uint32_t left;
    };
    // The pairs also fix the order of service: appearance goes before roar, roar before exit, exit
    // before javelin and flame before javelin. A cancel is used up without leaving stay.
    const Row rows[] = {
        {H::kReqApp | H::kReqRoar, H::kStateApp, H::kReqRoar},
        {H::kReqRoar | H::kReqExit, H::kStateRoar, H::kReqExit},
        {H::kReqExit | H::kReqJavelin, H::kStateExit, H::kReqJavelin},
        {H::kReqFlame | H::kReqJavelin, H::kStateFlameRadiation, H::kReqJavelin},
        {H::kReqCancel, H::kStateStay, 0},
        {H::kReqNoticeShot, H::kStateNotice, 0},
        {H::kReqDamageDefMove, H::kStateDamageDefMove, 0},
        {H::kReqNoticeDamage, H::kStateNotice, 0},
        // The notice stops the defensive move that started in the same frame.
        {H::kReqDamageDefMove | H::kReqNoticeDamage | H::kReqRoar, H::kStateNotice, H::kReqRoar},
    };
    Bs11World w;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.bits);
        H::SPtr head = stayingHead(w);
        // The bits are written straight into the flags because one requestAction call carries one
        // command, while these rows need several requests waiting at once.
        head->requestFlags |= H::kReqPending | r.bits;
        // No frame has run yet, so the head has not changed state. The pending flag alone makes
        // isState say no, which keeps a caller that waits for stay from taking the old stay for
        // the end of its new action.
        EXPECT_FALSE(head->isState(H::kStateStay));
        w.h.step();
        EXPECT_EQ(head->stateWord, r.state);
        EXPECT_EQ(head->requestFlags & kActionBits, r.left);
        EXPECT_EQ(head->requestFlags & H::kReqPending, 0u);
        // The rows share one world, so this head is told to end and given a frame before the next
        // row spawns its own.
        head->requestEnd();
        w.h.step();
    }
}

TEST(cEmBs11, CommandsAndQueries) {
    Bs11World w;
    H::SPtr head = stayingHead(w);
    EXPECT_EQ(head->getWorkKind(), cWork::kKindBoss);
    EXPECT_EQ(head->requestFlags & H::kReqHittable, 0u);
    EXPECT_TRUE(head->isState(H::kStateStay));
    EXPECT_TRUE(head->isWaitingState());
    // An unknown command only marks a request, which answers for the old state no more.
    head->requestAction(99);
    EXPECT_EQ(head->requestFlags, H::kReqPending);
    EXPECT_FALSE(head->isState(H::kStateStay));
    EXPECT_FALSE(head->isWaitingState());
    w.h.step();
    // The frame finds nothing to serve, drops the pending mark and leaves the head where it was.
    EXPECT_EQ(head->requestFlags, 0u);
    EXPECT_TRUE(head->isState(H::kStateStay));

    struct Command {
        int32_t command;
        uint32_t set;
    };
    const Command commands[] = {{0, H::kReqCancel},     {1, H::kReqApp},      {2, H::kReqRoar},
                                {3, H::kReqExit},       {4, H::kReqRevive | H::kReqFullRevival},
                                {5, H::kReqRevive},     {6, H::kReqAssault},  {12, H::kReqJavelin},
                                {16, H::kReqAssaultGo}, {17, H::kReqRelease}, {18, H::kReqKnockBackOnly},
                                {19, H::kReqStone},     {21, H::kReqTempExit}};
    for (const Command& c : commands) {
        // Starting from zero lets the comparison catch extra bits as well as absent ones. No frame
        // runs inside this loop, so the head never acts on these commands.
        head->requestFlags = 0;
        head->requestAction(c.command);
        EXPECT_EQ(head->requestFlags, H::kReqPending | c.set) << c.command;
    }
    head->requestFlags = H::kReqStone | H::kReqTempExit | H::kReqTempExitRunning;
    // Commands 20 and 22 take bits away. Between them they clear the stone, the temporary exit and
    // its running mark, and the pending mark is all that remains.
    head->requestAction(20);
    head->requestAction(22);
    EXPECT_EQ(head->requestFlags, H::kReqPending);

    // Clearing keeps the bits of the battles and the head's own marks.
    head->requestFlags = 0x7ffffffu;
    // Bits 0 to 26 go in. Bits 16 to 23 and kReqHittable come out, so a new request bit placed
    // among the kept ones would survive a clear.
    head->clearRequests();
    EXPECT_EQ(head->requestFlags, 0x00ff0000u | H::kReqHittable);
    // The frames stepped further down must not see the bits left over from the clearing check.
    head->requestFlags = 0;

    // Without a boss the sheets fall back to the fourth battle's and the fifth battle's titles.
    EXPECT_EQ(head->getParamSheetHead(), hashName("BS11_ウサギヘッド:cBs11_Params_RabbitHead.h"));
    EXPECT_EQ(head->getParamSheetDeadAssault(), hashName("BS12_ウサギヘッド_死亡突撃:cBs12_Params_RabbitHead_DeadAssault.h"));
    EXPECT_EQ(head->getParamSheetShockWave(), head->getParamSheetAttack01());
    EXPECT_EQ(head->getBossLifeRecord(1), nullptr);
    EXPECT_FALSE(head->isBossHoldingHeads());

    // Repeat counting skips stay and the notice.
    head->requestAction(3);
    // More than one frame must pass, which shows that the exit really ran and that the stay found
    // here is the one after it.
    ASSERT_GT(w.stepUntilHeadState(*head, H::kStateStay, 200), 1);
    head->requestAction(3);
    w.h.step();
    head->requestAction(14);
    ASSERT_GT(w.stepUntilHeadState(*head, H::kStateNotice, 200), 0);
    EXPECT_EQ(head->lastAction, H::kStateExit);
    // Two exits with a stay between them make one repeat. Had stay or the notice been recorded as
    // an action, lastAction would no longer be the exit.
    EXPECT_EQ(head->repeatCount, 1);
    head->requestAction(17);
    w.h.step(200);
}

// The chain with its sway stopped, laid along points set by the test.
struct ChainWorld : Bs11World {
    H::SPtr head;
    ChainWorld() {
        head = w().spawnHead(nullptr, 0, 0);
        h.step(2);
        // The sway runs in the action group and would move the control points. With that group
        // stopped they stay where lay puts them or where a coroutine started by the test moves
        // them.
        head->stopCoroutines(cWork::kGroupAction);
    }
    Bs11World& w() { return *this; }
    // Fills the control points from 0 upwards and updates the chain at once, so segments can be
    // read without stepping a frame. A shorter list would leave the later points at their old
    // places.
    void lay(std::initializer_list<QorVec3> points) {
        uint32_t i = 0;
        for (const QorVec3& p : points) head->chainControl->point(i++)->pos = p;
        head->chainControl->update();
    }
    cData& segment(uint32_t i) { return *head->chainControl->segment(i); }
    cWork& owner(uint32_t i) { return *segment(i).object.get(); }
};

TEST(cEmBs11Chain, StraightLineAndSkippedPoints) {
    ChainWorld c;
    // The last point lies far out at -1000 so that the chain never runs out of path and each
    // segment stays visible.
    c.lay({{0, 0, 0}, {-50, 0, 0}, {-100, 0, 0}, {-150, 0, 0}, {-1000, 0, 0}});
    EXPECT_EQ(c.segment(0).getAnchor().x, 0.0f);
    EXPECT_EQ(c.segment(0).getTail().x, -30.0f);
    for (uint32_t k = 1; k < H::kSegmentCount; ++k) {
        SCOPED_TRACE(k);
        const cData& s = c.segment(k);
        ASSERT_LT(s.pathIndex, 5u);
        // The gap from one tail to the next anchor is 30 before the body and 18 before each joint.
        // The head's tail at -30 puts the body's anchor at -60, and the body's tail at -88 puts
        // the first joint's anchor at -106.
        const float link = k == 1 ? 30.0f : 18.0f;
        EXPECT_NEAR(s.getAnchor().x, c.segment(k - 1).getTail().x - link, 1e-3f);
        EXPECT_NEAR(s.getAnchor().y, 0.0f, 1e-3f);
        EXPECT_EQ(s.bucket, 0);
        EXPECT_TRUE(c.owner(k).isObjSeqVisible(s.partKey));
    }
    // The body's tail (-88) lies within 16 of point 2 (-100): the first joint heads for point 3.
    EXPECT_EQ(c.segment(1).pathIndex, 2u);
    EXPECT_EQ(c.segment(2).pathIndex, 3u);
    // A straight chain is in bucket 0 and shows picture 1: the number in the label is the bucket
    // plus one.
    EXPECT_EQ(c.owner(1).getObjSeqLabel(1), hashName("body_1"));
    EXPECT_EQ(c.owner(2).getObjSeqLabel(2), hashName("joint_1"));
}

TEST(cEmBs11Chain, SegmentsPastTheLastPointSitOnItHidden) {
    ChainWorld c;
    // The path is only 160 long, too short for the whole chain.
    c.lay({{0, 0, 0}, {-40, 0, 0}, {-80, 0, 0}, {-120, 0, 0}, {-160, 0, 0}});
    int hidden = 0;
    for (uint32_t k = 1; k < H::kSegmentCount; ++k) {
        const cData& s = c.segment(k);
        // A path index of 5 means that no point is left to head for, since the points run from 0
        // to 4.
        if (s.pathIndex < 5u) {
            EXPECT_TRUE(c.owner(k).isObjSeqVisible(k)) << k;
            continue;
        }
        ++hidden;
        EXPECT_EQ(s.getAnchor().x, -160.0f) << k;
        EXPECT_FALSE(c.owner(k).isObjSeqVisible(k)) << k;
    }
    EXPECT_GT(hidden, 0);
    EXPECT_LT(hidden, 14);
}

// The bucket depends on the previous bucket as well as the angle. From bucket 0 a bend reaches 1
// at 12 degrees but falls back only below 2, so an angle wobbling around 12 does not flicker
// between two pictures.
TEST(cEmBs11Chain, BucketsWithHysteresis) {
    struct Row {
        int32_t previous;
        float angle;
        int32_t bucket;
    };
    // Values on both sides of a limit pin which side owns it: 39.9 from bucket 0 gives 1, and 40.0
    // gives 2. Very wide angles lead back to 0, at 150 from bucket 2 and at 140 from bucket 3. The
    // last row shows that a previous value of 5 gives the same answer as 0.
    const Row rows[] = {
        {0, 11.9f, 0}, {0, 12.0f, 1}, {0, 39.9f, 1}, {0, 40.0f, 2}, {1, 2.0f, 1},   {1, 1.9f, 0},
        {1, 11.0f, 1}, {1, 13.0f, 1}, {1, 61.9f, 2}, {1, 62.0f, 3}, {2, 20.0f, 2},  {2, 19.9f, 1},
        {2, 149.9f, 3}, {2, 150.0f, 0}, {3, 42.0f, 3}, {3, 41.9f, 2}, {3, 140.0f, 0}, {0, 270.0f, 0},
        {0, 269.9f, 0}, {5, 12.0f, 1},
    };
    for (const Row& r : rows) EXPECT_EQ(H::angleToBucket(r.previous, r.angle), r.bucket) << r.previous << " " << r.angle;
}

TEST(cEmBs11Chain, LooksByVariantBucketAndDeath) {
    ChainWorld c;
    // Point 1 turned 25 degrees from the head's tail: the body bends into bucket 1.
    const float turn = 25.0f * 3.14159265f / 180.0f;
    // With the head's tail at (-30, 0), 50 units at 25 degrees put the point near (-75.3, -21.1).
    // That bend is past 12 and short of 40, hence bucket 1 and the label body_2.
    const QorVec3 bent(-30.0f - 50.0f * std::cos(turn), -50.0f * std::sin(turn), 0.0f);
    // Laid again after each change of flag, timer or head picture, so that the labels read next
    // come from an update that saw the change.
    const auto lay = [&] { c.lay({{0, 0, 0}, bent, {-200, -40, 0}, {-250, -40, 0}, {-540, -40, 0}}); };
    lay();
    EXPECT_NEAR(c.segment(1).angle, 25.0f, 0.01f);
    EXPECT_EQ(c.segment(1).bucket, 1);
    EXPECT_EQ(c.owner(1).getObjSeqLabel(1), hashName("body_2"));
    EXPECT_EQ(c.segment(1).look.lookAngle, 194.0f);
    c.head->requestFlags |= H::kReqStone;
    lay();
    EXPECT_EQ(c.owner(1).getObjSeqLabel(1), hashName("body_stone2"));
    EXPECT_EQ(c.owner(2).getObjSeqLabel(2), hashName("joint_stone1"));
    c.head->requestFlags &= ~H::kReqStone;
    // With the stone flag gone, a timer above zero picks the return pictures. The bucket still
    // supplies the number, here 2.
    c.head->stoneReturnTimer = 5.0f;
    lay();
    EXPECT_EQ(c.owner(1).getObjSeqLabel(1), hashName("body_return2"));
    c.head->stoneReturnTimer = 0.0f;
    // The neck follows the head's death and revival pictures whatever its bend.
    const char* heads[] = {"head_dead", "head_step", "head_revive1", "head_revive2"};
    const char* bodies[] = {"body_dead", "body_step", "body_step", "body_rivive"};
    const char* joints[] = {"joint_dead", "joint_step", "joint_step", "joint_revive"};
    for (int k = 0; k < 4; ++k) {
        c.head->playObjSeq(hashName(heads[k]), 0);
        lay();
        EXPECT_EQ(c.owner(1).getObjSeqLabel(1), hashName(bodies[k])) << heads[k];
        EXPECT_EQ(c.owner(5).getObjSeqLabel(5), hashName(joints[k])) << heads[k];
    }
}

TEST(cEmBs11Moves, PosesAndCurvesStopOneFrameShort) {
    const H::Pose* poses[] = {&H::kPoseHome, &H::kPoseRaised, &H::kPoseSlam, &H::kPoseShockWave,
                              &H::kPoseBite, &H::kPoseEnergyLow, &H::kPoseExit};
    const float firstPoints[][2] = {{82, 16}, {88, 80}, {55, 132}, {96, 20}, {64, 0}, {82, 16}, {-92, 0}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ((*poses[i])[0].x, firstPoints[i][0]) << i;
        EXPECT_EQ((*poses[i])[0].y, firstPoints[i][1]) << i;
    }
    EXPECT_EQ(H::kPoseSlam[2].y, 20.0f);
    EXPECT_EQ(H::kPoseExit[3].x, -284.0f);

    // The expected share of the way at time t: linear, a quarter sine, or a half cosine. At 0.9
    // they give 0.9, about 0.988 and about 0.976.
    const auto curve = [](int kind, float t) {
        if (kind == 0) return t;
        if (kind == 1) return std::sin(t * 3.14159265f / 2.0f);
        return (1.0f - std::cos(t * 3.14159265f)) / 2.0f;
    };
    for (int kind = 0; kind < 3; ++kind) {
        for (float duration : {10.0f, 0.0f}) {
            SCOPED_TRACE(testing::Message() << kind << " " << duration);
            ChainWorld c;
            QorVec3 before[4];
            for (uint32_t i = 0; i < 4; ++i) before[i] = Bs11World::point(*c.head, i);
            H* head = c.head.get();
            if (kind == 0) head->startCo<&H::coUpdate_MovePos_Linear>(head, 128, &H::kPoseRaised, duration, uint8_t{1}, uint8_t{1});
            if (kind == 1) head->startCo<&H::coUpdate_MovePos_EaseOut>(head, 128, &H::kPoseRaised, duration, uint8_t{1}, uint8_t{1});
            if (kind == 2) head->startCo<&H::coUpdate_MovePos_EaseOutIn>(head, 128, &H::kPoseRaised, duration, uint8_t{1}, uint8_t{1});
            // Three frames more than the move lasts, so the place read next is where it came to
            // rest and not a point on the way.
            c.h.step(duration + 3);
            const QorVec3 p0 = Bs11World::point(*head, 0);
            // A duration of zero is no jump to the pose: point 0 keeps its place with all three
            // curves.
            if (duration == 0.0f) {
                EXPECT_EQ(p0.x, before[0].x);
                EXPECT_EQ(p0.y, before[0].y);
                bool moved = false;
                for (uint32_t i = 1; i < 4; ++i) moved = moved || Bs11World::point(*head, i).y != before[i].y ||
                                                         Bs11World::point(*head, i).x != before[i].x;
                // Only the ease-out-in move re-seats points 1 to 3 onto the neck.
                EXPECT_EQ(moved, kind == 2);
                continue;
            }
            // A move of 10 frames last writes its place at 9/10. A linear rise from y 16 to 80
            // would rest at 16 + 64 * 0.9 = 73.6, so code that needs the exact pose cannot rely on
            // the move to reach it.
            const float f = curve(kind, 0.9f);
            EXPECT_NEAR(p0.x, before[0].x + (88.0f - before[0].x) * f, 1e-3f);
            EXPECT_NEAR(p0.y, before[0].y + (80.0f - before[0].y) * f, 1e-3f);
            EXPECT_NE(p0.y, 80.0f);
        }
    }
}

TEST(cEmBs11Moves, HeadTurnEndsOnItsAngle) {
    ChainWorld c;
    H* head = c.head.get();
    // The turn is linear, about 10.4 degrees a frame, which makes 31.3 after three frames. Unlike
    // the point moves it lands exactly on its target, so the last check allows no tolerance.
    head->startCo<&H::coUpdate_HeadAngle_Rot>(head, 128, 73.0f, 7.0f);
    c.h.step(3);
    EXPECT_NEAR(c.segment(0).angle, 73.0f * 3.0f / 7.0f, 1e-4f);
    c.h.step(4);
    EXPECT_EQ(c.segment(0).angle, 73.0f);
    // The head segment's bend picks its bucket, kept for the slam's swing pictures.
    EXPECT_EQ(c.segment(0).bucket, 3);
}

TEST(cEmBs11Moves, IdleSwayRampsInAndBobs) {
    // A plain world is used here because ChainWorld stops the very sway under test.
    Bs11World w;
    H::SPtr head = w.spawnHead(nullptr, 0, 0);
    const QorVec3 base = H::kPoseHome[0];
    // The starting values lie far outside the sway, so the first sample replaces them.
    float top = -100.0f, bottom = 100.0f, right = -100.0f, left = 100.0f;
    for (int frame = 1; frame <= 400; ++frame) {
        w.h.step();
        const QorVec3 p = Bs11World::point(*head, 0);
        const float dy = p.y - base.y, dx = p.x - base.x;
        // The sway may grow by at most 0.4 a frame, which reaches the full height of 8 at frame
        // 20. Sideways the limit is 0.2 a frame, reaching 1 at frame 5. Without this ramp the head
        // would jump when it starts to idle.
        if (frame <= 20) { EXPECT_LE(std::fabs(dy), 0.4f * frame + 1e-4f) << frame; }
        if (frame <= 5) { EXPECT_LE(std::fabs(dx), 0.2f * frame + 1e-4f) << frame; }
        if (frame > 20) {
            top = std::fmax(top, dy);
            bottom = std::fmin(bottom, dy);
        }
        if (frame > 5) {
            right = std::fmax(right, dx);
            left = std::fmin(left, dx);
        }
    }
    // The peaks are sampled once a frame and may fall between two frames, hence the tolerance of
    // 0.01.
    EXPECT_NEAR(top, 8.0f, 0.01f);
    EXPECT_NEAR(bottom, -8.0f, 0.01f);
    EXPECT_NEAR(right, 1.0f, 0.01f);
    EXPECT_NEAR(left, -1.0f, 0.01f);
}

}  // namespace
