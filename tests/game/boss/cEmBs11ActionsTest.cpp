// The rabbit head's actions against a test boss: appearance, roar, exit and the temporary exit;
// death with its knock-back, fall, footing and revival; freezing; the death assault with its
// footing, floor and rescue; the hit parameters; and two heads through a whole fight.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/QorScroll.h"
#include "game/boss/bs11/cEsh_Base.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/sheets/cParamSheet.h"
#include "tests/game/boss/Bs11World.h"

namespace {

using H = cEmBs11;

// A head that has come on stage, standing in stay.
H::SPtr appearedHead(Bs11World& w, cBs11_Base* boss, int32_t direction = 0) {
    // The head gets two frames to settle before it is called on stage. The checks are EXPECT
    // because a gtest ASSERT returns without a value, which a function that returns the head can't
    // do. The entrance must take more than 100 frames, so a head that jumps straight to stay is
    // caught.
    H::SPtr head = w.spawnHead(boss, direction);
    w.h.step(2);
    head->requestAction(1);
    EXPECT_GT(w.stepUntilHeadState(*head, H::kStateApp, 3), 0);
    EXPECT_GT(w.stepUntilHeadState(*head, H::kStateStay, 200), 100);
    return head;
}

// Goes through the ordinary damage path, not onDead. 1000 is far above the 96 life that the death
// test reads, so one call is enough from any life a head has here.
void kill(H& head) {
    DamageInfo info;
    info.damage = 1000.0f;
    head.onDamage(info);
}

// Searches the whole call log since the world was made, with exact float comparison. A matching
// rumble from an earlier action counts too, so a caller needs a power and length that nothing
// before it has used.
bool vibrated(const Bs11World& w, float power, float frames) {
    for (const auto& call : w.h.links.vibrationCalls)
        if (call.added && call.request.power == power && call.request.frames == frames) return true;
    return false;
}

// The entrance has two legs of 59 checked frames each: x alone grows while y stays exactly equal,
// then y alone grows while x stays exactly equal. A move that blended both axes would fail the
// equality checks.
TEST(cEmBs11Actions, AppearanceSlidesOutInXThenMovesInY) {
    Bs11World w;
    cTestBs11::SPtr boss = w.spawnBoss();
    H::SPtr head = w.spawnHead(boss.get(), 0);
    w.h.step(2);
    // Retracted, swaying near the exit pose.
    EXPECT_NEAR(Bs11World::point(*head, 0).x, -92.0f, 1.0f);
    EXPECT_NEAR(Bs11World::point(*head, 0).y, 0.0f, 1.0f);
    EXPECT_NE(head->requestFlags & H::kReqHittable, 0u);
    head->requestAction(1);
    // Starting 0.01 behind lets the first frame pass even if the head has not moved yet; from then
    // on each frame must advance.
    float lastX = Bs11World::point(*head, 0).x - 0.01f;
    const float y0 = Bs11World::point(*head, 0).y;
    for (int frame = 1; frame <= 59; ++frame) {
        w.h.step();
        const QorVec3 p = Bs11World::point(*head, 0);
        EXPECT_EQ(p.y, y0) << frame;
        EXPECT_GT(p.x, lastX) << frame;
        lastX = p.x;
    }
    EXPECT_EQ(head->stateWord, H::kStateApp);
    EXPECT_NE(head->requestFlags & H::kReqOnStage, 0u);
    // The slide stops short of 82, the home x of this point, and the second leg likewise ends
    // below the home y of 16.
    EXPECT_LT(lastX, 82.0f);
    float lastY = y0;
    for (int frame = 60; frame <= 118; ++frame) {
        w.h.step();
        const QorVec3 p = Bs11World::point(*head, 0);
        EXPECT_EQ(p.x, lastX) << frame;
        EXPECT_GT(p.y, lastY) << frame;
        lastY = p.y;
    }
    EXPECT_LT(lastY, 16.0f);
    EXPECT_GT(w.stepUntilHeadState(*head, H::kStateStay, 5), 0);
}

TEST(cEmBs11Actions, RoarExitAndTemporaryExit) {
    Bs11World w;
    cTestBs11::SPtr boss = w.spawnBoss();
    H::SPtr head = appearedHead(w, boss.get());
    head->requestAction(2);
    ASSERT_EQ(w.stepUntilHeadState(*head, H::kStateRoar, 2), 1);
    EXPECT_EQ(head->getObjSeqLabel(0), hashName("head_bite_standby"));
    EXPECT_TRUE(vibrated(w, 0.5f, 60.0f));
    // The roar lasts its time, then the bite plays out.
    EXPECT_GE(w.stepUntilHeadState(*head, H::kStateStay, 200), 60);

    head->requestAction(3);
    ASSERT_EQ(w.stepUntilHeadState(*head, H::kStateExit, 2), 1);
    // An exit ends in the same stay state as an entrance, so the state word alone can't tell
    // whether the head is on stage. The two flags checked next do.
    ASSERT_GT(w.stepUntilHeadState(*head, H::kStateStay, 100), 55);
    EXPECT_EQ(head->requestFlags & (H::kReqOnStage | H::kReqHittable), 0u);

    head->requestAction(1);
    ASSERT_GT(w.stepUntilHeadState(*head, H::kStateStay, 200), 100);
    // The temporary exit runs through the ordinary exit state and differs by its running flag.
    // Afterwards the head rests in stay off stage, and request 22 alone brings it back, with no
    // new request 1.
    head->requestAction(21);
    ASSERT_GT(w.stepUntilHeadState(*head, H::kStateExit, 4), 0);
    EXPECT_NE(head->requestFlags & H::kReqTempExitRunning, 0u);
    ASSERT_GT(w.stepUntilHeadState(*head, H::kStateStay, 100), 0);
    // Out until the temporary exit is called off.
    w.h.step(100);
    EXPECT_EQ(head->stateWord, H::kStateStay);
    head->requestAction(22);
    EXPECT_GT(w.stepUntilHeadState(*head, H::kStateApp, 4), 0);
}

// All three cases share the path of knock-back, fall and revival wait, and differ in what ends the
// wait. Left alone or given request 4, the head returns with life 48 and can be hit; given request
// 5 it returns with life 0 and still counts as dead.
TEST(cEmBs11Actions, DeathKnockBackFallFootingAndRevival) {
    enum Case { kRevivesByItself, kReviveRequest, kFullRevivalRequest };
    for (Case what : {kRevivesByItself, kReviveRequest, kFullRevivalRequest}) {
        SCOPED_TRACE(static_cast<int>(what));
        Bs11World w;
        cTestBs11::SPtr boss = w.spawnBoss();
        H::SPtr head = appearedHead(w, boss.get());
        // Set before the killing hit, since the rest of the test relies on the death leading into
        // the revival wait.
        head->requestFlags |= H::kReqRevivalWait;
        EXPECT_EQ(head->getHitParams()->life, 96.0f);
        kill(*head);
        EXPECT_EQ(head->requestFlags & H::kReqHittable, 0u);
        ASSERT_EQ(w.stepUntilHeadState(*head, H::kStateDead, 1), 1);
        // Knocked back to 32 short of home, then flat on the base line.
        // The move began in the frame of the death; the fall starts in the frame it ends.
        int frames = 1;
        QorVec3 knocked = Bs11World::point(*head, 0);
        // The point is read before each step, so when the loop ends it holds the last pose of the
        // knock-back and not the first step of the fall. The count starts at 1 for the frame
        // already stepped while waiting for the dead state. The x expected is 82 - 32 = 50.
        while (head->headAnimKind != 6 && frames < 100) {
            knocked = Bs11World::point(*head, 0);
            w.h.step();
            ++frames;
        }
        EXPECT_EQ(frames, 60);
        EXPECT_NEAR(knocked.x, 50.0f, 0.01f);
        EXPECT_NEAR(knocked.y, 16.0f, 0.01f);
        frames = 0;
        while (head->headAnimKind != 8 && frames < 100) {
            w.h.step();
            ++frames;
        }
        EXPECT_EQ(frames, 30);
        // Home x of the four chain points, lead first. The fall brings them back to these places
        // with y at 0, while the lead point's standing y is 16.
        const float homeX[4] = {82, 10, -28, -92};
        for (uint32_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(Bs11World::point(*head, i).x, homeX[i], 0.01f) << i;
            EXPECT_NEAR(Bs11World::point(*head, i).y, 0.0f, 0.01f) << i;
        }
        EXPECT_TRUE(vibrated(w, 0.5f, 10.0f));
        ASSERT_GT(w.stepUntilHeadState(*head, H::kStateRevivalWait, 60), 0);
        w.h.step(2);
        std::vector<cGmkBs12_RabbitHead_Footing*> footings = w.footings();
        ASSERT_EQ(footings.size(), 1u);
        QorVec3 lead;
        EXPECT_NEAR(footings[0]->targetPosition.x, head->getLeadPartPos(lead).x, 1e-3f);

        int waited = 0;
        if (what == kRevivesByItself) {
            // The wait runs out by itself after roughly 1800 frames; the limit of 1900 leaves room
            // for the state changes around it.
            waited = w.stepUntilHeadState(*head, H::kStateRevival, 1900);
            EXPECT_GE(waited, 1790);
        } else {
            w.h.step(100);
            head->requestAction(what == kReviveRequest ? 5 : 4);
            EXPECT_EQ(w.stepUntilHeadState(*head, H::kStateRevival, 2), 1);
        }
        ASSERT_GT(w.stepUntilHeadState(*head, H::kStateStay, 400), 0);
        w.h.step();
        EXPECT_TRUE(w.footings().empty());
        const bool full = what != kReviveRequest;
        // 48 is the revival life from the parameter sheet, half of the starting 96. Request 5
        // restores no life, which is why that case skips the second kill below: the head is still
        // dead and can't be hit.
        EXPECT_FLOAT_EQ(head->getHitParams()->life, full ? 48.0f : 0.0f);
        EXPECT_EQ((head->requestFlags & H::kReqDead) != 0, !full);
        EXPECT_EQ((head->requestFlags & H::kReqHittable) != 0, full);
        if (!full) continue;
        // The full revival watches for a second death again.
        kill(*head);
        EXPECT_EQ(w.stepUntilHeadState(*head, H::kStateDead, 1), 1);
    }
}

// The sheet value is held between 1 and the head's full life: an entry of 0 revives with 1, and an
// entry of 500 revives with 96.
TEST(cEmBs11Actions, RevivalLifeIsClamped) {
    for (float entry : {0.0f, 500.0f}) {
        Bs11World w;
        // The entry is changed in place inside the registered sheet, which the other tests read
        // too. That is why the loop ends by writing 48 back: the death test above expects exactly
        // that value.
        cParamEntry* life = const_cast<cParamEntry*>(
            findParamByHash(paramSheetByHash(hashName("BS11_ウサギヘッド:cBs11_Params_RabbitHead.h")), hashName("復活：復活時の体力値")));
        ASSERT_NE(life, nullptr);
        cParamEntry::initFloat(*life, "復活：復活時の体力値", entry);
        cTestBs11::SPtr boss = w.spawnBoss();
        H::SPtr head = appearedHead(w, boss.get());
        head->requestFlags |= H::kReqRevivalWait;
        kill(*head);
        ASSERT_GT(w.stepUntilHeadState(*head, H::kStateRevivalWait, 200), 0);
        head->requestAction(4);
        ASSERT_GT(w.stepUntilHeadState(*head, H::kStateStay, 400), 0);
        EXPECT_EQ(head->getHitParams()->life, entry < 1.0f ? 1.0f : 96.0f);
        cParamEntry::initFloat(*life, "復活：復活時の体力値", 48.0f);
    }
}

// After request 18 a death is the knock-back alone: the head goes from dead to stay in under 100
// frames, keeps its knocked x of 50 and makes no footing.
TEST(cEmBs11Actions, FifthBattleDeathIsOnlyAKnockBack) {
    Bs11World w;
    cTestBs11::SPtr boss = w.spawnBoss();
    H::SPtr head = appearedHead(w, boss.get());
    head->requestAction(18);
    w.h.step();
    kill(*head);
    ASSERT_EQ(w.stepUntilHeadState(*head, H::kStateDead, 1), 1);
    ASSERT_GT(w.stepUntilHeadState(*head, H::kStateStay, 100), 55);
    const QorVec3 knocked = Bs11World::point(*head, 0);
    EXPECT_NEAR(knocked.x, 50.0f, 0.01f);
    EXPECT_EQ(head->getObjSeqLabel(0), hashName("head_stay"));
    // No sway and no second death.
    head->onDead();
    // 120 frames are long enough for a sway to show, and the position is compared exactly, so even
    // a slight drift fails.
    w.h.step(120);
    EXPECT_EQ(head->stateWord, H::kStateStay);
    EXPECT_EQ(Bs11World::point(*head, 0).x, knocked.x);
    EXPECT_EQ(Bs11World::point(*head, 0).y, knocked.y);
    EXPECT_TRUE(w.footings().empty());
}

// A shell with no behaviour of its own, hung in the head's held slot so that the test can see the
// freeze ask it to end.
class cHeldShell : public cEshBs11_Base {
public:
    explicit cHeldShell(const cCreateParam& param) : cEshBs11_Base(param) {}
};

// Follows one freeze from start to thaw, then kills the head in a second one. What the freeze
// changes is checked twice, once when set and once when restored: the body's paused action group,
// its render pass, the freezing info and the footing.
TEST(cEmBs11Actions, FreezeHoldsWhileTheMoonFallsAndThaws) {
    Bs11World w;
    cTestBs11::SPtr boss = w.spawnBoss();
    H::SPtr head = appearedHead(w, boss.get());
    cEshBs11_Base::cCreateParam param;
    param.master = head.get();
    param.boss = boss.get();
    param.endTimer = -1.0f;
    QorTSharedPointer<cHeldShell> shell(new cHeldShell(param));
    w.h.addToLayer(shell.get(), 14);
    head->heldShells[0] = shell.get();
    head->requestAction(8);  // pending across the freeze, dropped by the thaw

    head->startFreeze(0, 0);
    w.h.step();
    EXPECT_EQ(head->stateWord, H::kStateFrozen);
    EXPECT_EQ(shell->endRequest, 1);
    // The head asks the shell to end and lets go of its link in the same frame, so a thawed head
    // no longer refers to it.
    EXPECT_EQ(head->heldShells[0].get(), nullptr);
    ASSERT_TRUE(head->freezingInfo);
    w.h.step();
    std::vector<cGmkBs12_RabbitHead_Footing*> footings = w.footings();
    ASSERT_EQ(footings.size(), 1u);
    QorVec3 lead;
    EXPECT_EQ(footings[0]->targetPosition.x, head->getLeadPartPos(lead).x);
    // The ice hangs below the head, on its lead segment.
    QorTWeakPointer<cWork> ice;
    head->getFrozenBody(ice);
    ASSERT_NE(ice.get(), nullptr);
    QorVec3 icePlace, headPlace;
    getPlaceBelowCamera(icePlace, *ice.get());
    getPlaceBelowCamera(headPlace, *head);
    // The lead segment's offset from the head is added to the head's place below the camera, so
    // both places are compared in the same space and not as raw positions.
    const QorVec3 leadPlace = headPlace + (lead - head->getPosition());
    EXPECT_NEAR(icePlace.x, leadPlace.x, 1.0f);
    EXPECT_NEAR(icePlace.y, leadPlace.y, 1.0f);
    H::cBody* body = head->body.get();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isCoroutineGroupPaused(cWork::kGroupAction));
    EXPECT_EQ(body->getObjSeq(1)->renderPass, static_cast<uint32_t>(body->getFrozenRenderPass()));

    // The freeze lasts 300 frames, and on while the boss's moon fall holds the heads.
    boss->nextAction->kind = cBs11_Base::cNextActionData::kKindMoonfall;
    // 400 frames run well past the freeze's own 300, so only the boss's pending moon fall can be
    // holding the head. Once that is cleared, the thaw starts in the very next frame.
    w.h.step(400);
    EXPECT_EQ(head->stateWord, H::kStateFrozen);
    // A frozen head counts as waiting, so code that waits for both heads is not held up by a
    // freeze.
    EXPECT_TRUE(head->isWaitingState());
    boss->nextAction->kind = cBs11_Base::cNextActionData::kKindNone;
    ASSERT_EQ(w.stepUntilHeadState(*head, H::kStateFreezingEnd, 3), 1);
    EXPECT_FALSE(head->freezingInfo);
    EXPECT_FALSE(body->isCoroutineGroupPaused(cWork::kGroupAction));
    EXPECT_EQ(body->getObjSeq(1)->renderPass, H::kRenderPass);
    ASSERT_GT(w.stepUntilHeadState(*head, H::kStateStay, 100), 50);
    // Request 8 was made before the freeze. If its bit outlived the thaw, the head would start a
    // slam as soon as it was back in stay.
    EXPECT_EQ(head->requestFlags & H::kReqSlam, 0u);
    EXPECT_TRUE(w.footings().empty());

    // Killed while frozen: the platform goes at once.
    head->startFreeze(0, 0);
    w.h.step(2);
    ASSERT_EQ(w.footings().size(), 1u);
    DamageInfo info;
    info.damage = 1000.0f;
    // A frozen head takes its damage through this entry and not through onDamage, which kill uses.
    head->onDamageFrozen(info);
    w.h.step();
    EXPECT_TRUE(w.footings().empty());
}

TEST(cEmBs11Actions, DeathAssaultTremblesResistsChargesAndLaysTheFloor) {
    Bs11World w;
    cTestBs11::SPtr boss = w.spawnBoss();
    H::SPtr head = appearedHead(w, boss.get());
    // The two players stand on either side of the rescue rule: one 100 below the camera's centre,
    // who must be moved, and one level with it, who must stay where he is.
    cHitWork::SPtr fallen(new cHitWork(0, 0, 0, 0));
    fallen->setPosition(QorVec3(Bs11World::kCameraX, Bs11World::kCameraY - 100.0f, 0.0f));
    cHitWork::SPtr standing(new cHitWork(0, 0, 0, 0));
    standing->setPosition(QorVec3(Bs11World::kCameraX - 50.0f, Bs11World::kCameraY, 0.0f));
    w.h.links.player[0].registered = true;
    w.h.links.player[0].body = fallen.get();
    w.h.links.player[1].registered = true;
    w.h.links.player[1].body = standing.get();

    EXPECT_EQ(head->getHitParams()->attackTable, boss->getAttackRecord(1));
    EXPECT_EQ(head->body.get()->getHitParams()->attackTable, boss->getAttackRecord(2));
    head->requestAction(18);
    w.h.step();
    kill(*head);
    ASSERT_GT(w.stepUntilHeadState(*head, H::kStateStay, 100), 55);
    // With the boss at 0 life the head's hits are switched off within a frame. The life is put
    // back before the assault, which needs a living head with working hits.
    boss->getHitParams()->life = 0.0f;
    w.h.step();
    EXPECT_EQ(head->hits().flags & cHitWork::kHitActive, 0);
    boss->getHitParams()->life = 300.0f;

    head->requestAction(6);
    ASSERT_EQ(w.stepUntilHeadState(*head, H::kStateAssault, 2), 1);
    w.h.step();
    // The head's and the body's attack records change from 1 and 2 to 9 and 10 for the assault,
    // one frame after the state begins.
    EXPECT_EQ(head->getHitParams()->attackTable, boss->getAttackRecord(9));
    EXPECT_EQ(head->body.get()->getHitParams()->attackTable, boss->getAttackRecord(10));
    H::cHit* hit = nullptr;
    for (const auto& n : head->childList())
        if (auto* h = qorCast<H::cHit>(n.get())) hit = h;
    ASSERT_NE(hit, nullptr);
    // Held weakly because the hit child is removed during the resisting state, after which the raw
    // pointer would dangle.
    QorTWeakPointer<H::cHit> hitLink(hit);
    EXPECT_EQ(hit->getObjSeqLabel(0), hashName("HitAttack_head_dead_tackle"));

    ASSERT_GT(w.stepUntilHeadState(*head, H::kStateAssaultReady, 200), 100);
    EXPECT_EQ(w.footings().size(), 1u);
    // The tremble is already one unit out in the frame the ready state begins, so the rest
    // position is one less. The pattern below continues from there: two frames out, two frames
    // back.
    const float base = Bs11World::point(*head, 0).x - 1.0f;
    EXPECT_NEAR(base, 128.0f, 0.01f);
    // Trembling one unit every two frames, for as long as the boss waits.
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
        w.h.step();
        xs.push_back(Bs11World::point(*head, 0).x - base);
    }
    EXPECT_EQ(xs, (std::vector<float>{1, 0, 0, 1, 1, 0, 0, 1}));
    // The ready state has no time limit of its own; 300 more frames change nothing until request
    // 16 comes.
    w.h.step(300);
    EXPECT_EQ(head->stateWord, H::kStateAssaultReady);
    ASSERT_NE(hitLink.get(), nullptr);
    QorVec3 lead;
    head->getLeadPartOffset(lead);
    // The hit's picture is shifted by the lead part's offset, so the attack area stays on the
    // head's front while it trembles.
    EXPECT_EQ(hitLink.get()->getObjSeqParams(0)->m[3][0], lead.x);

    head->requestAction(16);
    ASSERT_EQ(w.stepUntilHeadState(*head, H::kStateAssaultResist, 2), 1);
    w.h.step(2);
    EXPECT_EQ(hitLink.get(), nullptr);
    // Resisting for 100 frames, trembling 3 units wide; the charge starts in the frame it ends.
    float widest = 0.0f;
    // Three frames have gone by already: one to enter the state and two stepped above. The loop
    // adds 96 to reach 99, and the charge takes the hundredth.
    int resisted = 3;
    for (;;) {
        w.h.step();
        if (head->stateWord != H::kStateAssaultResist) break;
        ++resisted;
        widest = std::fmax(widest, Bs11World::point(*head, 0).x - base);
    }
    EXPECT_EQ(resisted, 99);
    EXPECT_EQ(widest, 3.0f);
    EXPECT_EQ(head->stateWord, H::kStateAssaultCharge);
    // The charge has made its first step of 10 in the frame that ended the loop, so the start lies
    // 10 back and the count begins at 1.
    const float chargeFrom = Bs11World::point(*head, 0).x - 10.0f;
    int charged = 1;
    while (head->stateWord == H::kStateAssaultCharge && charged < 100) {
        w.h.step();
        ++charged;
    }
    // The charge ends in the first frame at or past 560. From 128 that is 432 / 10, rounded up to
    // 44 frames and ending at 568; from 131, the widest tremble, it is 43. The start depends on
    // the tremble's phase, so the count is derived and not fixed.
    EXPECT_EQ(charged, static_cast<int>(std::ceil((560.0f - chargeFrom) / 10.0f)));
    EXPECT_LE(chargeFrom - base, 3.0f);
    EXPECT_GE(Bs11World::point(*head, 0).x, 560.0f);
    EXPECT_TRUE(vibrated(w, 1.0f, 60.0f));

    // Back in stay: the fallen player stands beside the screen centre on a new floor.
    w.h.step(2);
    EXPECT_EQ(fallen->getPosition().x, Bs11World::kCameraX + 128.0f);
    EXPECT_EQ(fallen->getPosition().y, Bs11World::kCameraY - 24.0f);
    EXPECT_EQ(standing->getPosition().x, Bs11World::kCameraX - 50.0f);
    QorScroll* scroll = w.h.scroll();
    // The cast comes before the division, so this is an integer division into 16-unit chips. The
    // floor covers 28 columns, 448 units, and four rows; the columns just outside it must not have
    // been changed to the same chip.
    const int32_t firstColumn = static_cast<int32_t>(Bs11World::kCameraX - 208.0f) / 16;
    const int32_t firstRow = static_cast<int32_t>((Bs11World::kHeadY - 24.0f) / 16.0f);
    for (int32_t row = firstRow; row <= firstRow + 3; ++row) {
        for (int32_t column = firstColumn; column <= firstColumn + 27; ++column)
            EXPECT_EQ(scroll->getChip(0, column, row), 15) << column << " " << row;
        EXPECT_NE(scroll->getChip(0, firstColumn - 1, row), 15);
        EXPECT_NE(scroll->getChip(0, firstColumn + 28, row), 15);
    }
    EXPECT_TRUE(w.footings().empty());
    // Both works are locals declared after the world and are destroyed before it, so the player
    // links are cleared first.
    w.h.links.player[0].body = nullptr;
    w.h.links.player[1].body = nullptr;
}

// Checks the box table first, then the following: a footing at rest has no motion track, gains on
// a moved target by at most 8 a frame, and drops the track once it has arrived.
TEST(cGmkBs12_RabbitHead_Footing, BoxesAndFollowing) {
    struct Row {
        int32_t kind;
        uint32_t index;
        float x, y, width, height;
        uint32_t flags;
    };
    const Row rows[] = {
        {0, 0, -432, 0, 864, 64, 0x10},     {0, 1, 432, 0, 864, 64, 0x10},    {0, 2, -32, 20, 144, 16, 0x10010},
        {1, 0, -32, 20, 144, 16, 0x10010},  {1, 1, 32, 20, 144, 16, 0x10010}, {1, 2, -32, 20, 144, 16, 0x10010},
        {1, 3, -432, 0, 864, 64, 0x10},     {5, 7, -432, 0, 864, 64, 0x10},
    };
    // The last row asks for kind 5, index 7 and must get the same box as kind 1, index 3, so a
    // pair outside the listed ones still yields a usable box.
    for (const Row& r : rows) {
        const cGmkBs12_RabbitHead_Footing::Box& b = cGmkBs12_RabbitHead_Footing::selectBox(r.kind, r.index);
        EXPECT_EQ(b.x, r.x) << r.kind << " " << r.index;
        EXPECT_EQ(b.y, r.y) << r.kind << " " << r.index;
        EXPECT_EQ(b.width, r.width) << r.kind << " " << r.index;
        EXPECT_EQ(b.height, r.height) << r.kind << " " << r.index;
        EXPECT_EQ(b.flags, r.flags) << r.kind << " " << r.index;
    }

    Bs11World w;
    RabbitHeadFootingParam param;
    param.position = QorVec3(1000.0f, 300.0f, 0.0f);
    param.kind = 1;
    param.index = 1;
    cWork* made = bs11RoomLinks().createFooting(param);
    ASSERT_NE(made, nullptr);
    cGmkBs12_RabbitHead_Footing::SPtr footing(qorCast<cGmkBs12_RabbitHead_Footing>(made));
    ASSERT_TRUE(footing);
    EXPECT_EQ(footing->solids().boxes.size(), 1u);
    w.h.step(3);
    EXPECT_EQ(footing->getPosition().x, 1000.0f);
    EXPECT_FALSE(footing->motion.hasTrack(0));
    // A target that jumps and stands still is reached at once and kept.
    bs11RoomLinks().setFootingTarget(*footing, QorVec3(1010.0f, 300.0f, 0.0f));
    w.h.step();
    // Its work's speed limit of 8 a frame holds the first step back.
    EXPECT_EQ(footing->getPosition().x, 1008.0f);
    for (int frame = 2; frame <= 30; ++frame) {
        w.h.step();
        EXPECT_NEAR(footing->getPosition().x, 1010.0f, 0.5f) << frame;
        EXPECT_EQ(footing->getPosition().y, 300.0f);
    }
    EXPECT_FALSE(footing->motion.hasTrack(0));
    // A target moving steadily is followed one step behind.
    for (int frame = 1; frame <= 20; ++frame) {
        // 3 a frame is below the speed limit of 8, so the gap never grows beyond one step of the
        // target; the extra 0.01 is for rounding.
        footing->targetPosition.x += 3.0f;
        w.h.step();
        EXPECT_NEAR(footing->targetPosition.x - footing->getPosition().x, 0.0f, 3.01f) << frame;
    }
    footing->requestEnd();
    w.h.step();
}

// Two heads of a test boss through a whole fight's commands.
TEST(cEmBs11Actions, TwoHeadsThroughAFight) {
    Bs11World w;
    cTestBs11::SPtr boss = w.spawnBoss();
    H::SPtr left = w.spawnHead(boss.get(), 0);
    H::SPtr right = w.spawnHead(boss.get(), 1);
    for (H* h : {left.get(), right.get()}) h->requestFlags |= H::kReqRevivalWait | H::kReqPending;
    w.h.step(2);
    const auto both = [&](int32_t command) {
        left->requestAction(command);
        right->requestAction(command);
    };
    // Gives the number of frames stepped, 0 if both heads are waiting already, or -1 when the
    // limit runs out. The check comes before the step, so a caller that expects a minimum also
    // proves that the heads had left their waiting state.
    const auto waitBoth = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            if (left->isWaitingState() && right->isWaitingState()) return i;
            w.h.step();
        }
        return -1;
    };
    both(1);
    w.h.step();
    EXPECT_EQ(left->stateWord, H::kStateApp);
    EXPECT_EQ(right->stateWord, H::kStateApp);
    ASSERT_GT(waitBoth(300), 100);
    // The right head faces the other way: its sprite lies to the left of its position.
    QorVec3 a, b;
    // The vectors passed in only give getLeadPartPos somewhere to write its result.
    EXPECT_LT(right->getLeadPartPos(b).x, right->getPosition().x);
    EXPECT_GT(left->getLeadPartPos(a).x, left->getPosition().x);
    both(2);
    // No frame is stepped between the request and the wait, so a pending request must already make
    // isWaitingState false; otherwise the wait would return 0.
    ASSERT_GT(waitBoth(300), 60);
    // A cancel in stay means nothing.
    both(0);
    // The cancel keeps the heads from waiting for exactly the one frame it takes to be consumed,
    // and starts no move.
    ASSERT_EQ(waitBoth(3), 1);
    kill(*left);
    ASSERT_GT(w.stepUntilHeadState(*left, H::kStateRevivalWait, 300), 0);
    EXPECT_EQ(right->stateWord, H::kStateStay);
    left->requestAction(4);
    ASSERT_GT(w.stepUntilHeadState(*left, H::kStateStay, 400), 0);
    right->startFreeze(0, 0);
    // The freeze is left to run its 300 frames, since no moon fall holds it here.
    ASSERT_GT(w.stepUntilHeadState(*right, H::kStateFreezingEnd, 400), 290);
    ASSERT_GE(waitBoth(300), 0);
    // Unlike in the fifth battle test, no frame lies between the request and the kill, so the
    // request must count at once. An ordinary death would sit in the revival wait and not reach
    // stay within 200 frames.
    right->requestAction(18);
    kill(*right);
    ASSERT_GT(w.stepUntilHeadState(*right, H::kStateStay, 200), 0);
    right->requestAction(6);
    ASSERT_GT(w.stepUntilHeadState(*right, H::kStateAssaultReady, 300), 0);
    right->requestAction(16);
    ASSERT_GT(w.stepUntilHeadState(*right, H::kStateStay, 300), 100);
    // Stay can be reached in several ways; the last action shows that the head came back by way of
    // the charge.
    EXPECT_EQ(right->lastAction, H::kStateAssaultCharge);
    both(17);
    w.h.step(2);
    // The weak link can only empty once the test's own two pointers are dropped and the layer has
    // let the head go after request 17.
    QorTWeakPointer<H> gone(left.get());
    left = nullptr;
    right = nullptr;
    w.h.step(2);
    EXPECT_EQ(gone.get(), nullptr);
}

}  // namespace
