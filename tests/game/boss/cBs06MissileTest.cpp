// The pharaoh's missiles: the set's places and release order, the rise with the head riding on
// top, the attackers' punish shells, the shake and collapse, the laser's jump and the rebuilt
// set, the head that only breaks, the ends of segments that never rose or were frozen, and the
// head's appearance without its pose.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/boss/bs06/cBs06EffSand.h"
#include "game/boss/bs06/cEmBs06MissileAllCtrl.h"
#include "game/boss/bs06/cEmBs06MissileBody.h"
#include "game/boss/bs06/cEmBs06MissileCtrl.h"
#include "game/boss/bs06/cEmBs06MissileHead.h"
#include "game/boss/bs06/cEshBs06UnderShell.h"
#include "game/boss/bs06/cEshBs06UpShell.h"
#include "tests/game/boss/Bs06World.h"

namespace {

using Bs06::cEmBs06MissileAllCtrl;
using Bs06::cEmBs06MissileBody;
using Bs06::cEmBs06MissileCtrl;
using Bs06::cEmBs06MissileHead;

constexpr float kX = Bs06::cBs06::kRoomX;
constexpr float kY = Bs06::cBs06::kRoomY;

// A missile set under a stand-in for the pharaoh, at the boss point.
struct MissileWorld : Bs06World {
    // The owner is a plain cWork, since the set needs only something to belong to. The set gets it
    // as a weak pointer, so clearing the owner member is how a test lets the pharaoh go.
    explicit MissileWorld(uint32_t hard = 0, const std::vector<std::string>& omit = {}) : Bs06World(hard, omit) {
        owner = cWork::SPtr(new cWork(0, 0, 0, 0));
        all = QorTWeakPointer<cEmBs06MissileAllCtrl>(
            cEmBs06MissileAllCtrl::create(QorTWeakPointer<cWork>(owner.get()), QorVec3(kX, kY, 0.0f), hard != 0));
    }
    // Null once the whole set is gone as well as when this one missile is, so callers that step
    // past a collapse check the result.
    cEmBs06MissileCtrl* missile(int32_t n) { return all.get() != nullptr ? all->missile(n) : nullptr; }
    // Steps until the missile's state is the value; the frames stepped, or -1.
    int stepUntilMissileState(int32_t n, int32_t value, int frames) {
        // The state is looked at only after a step, so the result is at least 1 and a caller can
        // assert that it is above 0. A missing missile doesn't stop the search, because a rebuilt
        // set may bring it back.
        for (int i = 1; i <= frames; ++i) {
            h.step();
            const cEmBs06MissileCtrl* m = missile(n);
            if (m != nullptr && m->missileState == value) return i;
        }
        return -1;
    }
    cWork::SPtr owner;
    // Weak, so that the tests can see the set end by itself.
    QorTWeakPointer<cEmBs06MissileAllCtrl> all;
};

TEST(cBs06Missile, TheSetStandsFortyEightApartAndReleasesZeroToSixEvery180Frames) {
    MissileWorld w;
    ASSERT_NE(w.all.get(), nullptr);
    struct Place {
        int32_t number;
        float dx;
        float rise;
    };
    // Listed from left to right, which is not the release order: number 6 stands in the middle and
    // number 2 at the left end. The rise differs by place, from 96 to 160.
    const Place places[] = {{2, -144, 160}, {4, -96, 96}, {0, -48, 128}, {6, 0, 96},
                            {1, 48, 104},   {5, 96, 96},  {3, 144, 160}};
    for (const Place& p : places) {
        const cEmBs06MissileCtrl* m = w.missile(p.number);
        ASSERT_NE(m, nullptr) << p.number;
        EXPECT_FLOAT_EQ(m->getPosition().x, kX + p.dx) << p.number;
        // The controller and the head start below the boss point, the head 128 above its
        // controller. That is also the distance at which a head rides on its body.
        EXPECT_FLOAT_EQ(m->getPosition().y, kY - 160.0f);
        EXPECT_EQ(m->attacker, p.number < 4 ? 1 : 0) << p.number;
        EXPECT_EQ(m->missileState, cEmBs06MissileCtrl::kWaiting);
        ASSERT_NE(m->body.get(), nullptr);
        EXPECT_FLOAT_EQ(m->body->riseHeight, p.rise) << p.number;
        ASSERT_NE(m->head.get(), nullptr);
        EXPECT_FLOAT_EQ(m->head->getPosition().y, kY - 32.0f);
    }
    // Released in number order, the first after 120 frames.
    int at = w.stepUntilMissileState(0, cEmBs06MissileCtrl::kAppear, 200);
    // The first release is allowed two frames beyond 120 for the steps in which the state is set
    // and seen.
    EXPECT_GE(at, 120);
    EXPECT_LE(at, 122);
    EXPECT_EQ(w.missile(1)->missileState, cEmBs06MissileCtrl::kWaiting);
    // Each wait starts at the frame in which the missile before it was released, so the one frame
    // of tolerance doesn't add up over the set.
    for (int32_t n = 1; n < 7; ++n) {
        at = w.stepUntilMissileState(n, cEmBs06MissileCtrl::kAppear, 200);
        EXPECT_GE(at, 179) << n;
        EXPECT_LE(at, 181) << n;
    }
}

TEST(cBs06Missile, BodiesRiseTheirHeightOver240FramesWithTheHeadOnTop) {
    MissileWorld w;
    ASSERT_GT(w.stepUntilMissileState(0, cEmBs06MissileCtrl::kAppear, 200), 0);
    cEmBs06MissileCtrl* m = w.missile(0);
    cEmBs06MissileBody* body = m->body.get();
    cEmBs06MissileHead* head = m->head.get();
    // Taken at the release, before the body has moved; the heights below are measured from it.
    const float start = body->getPosition().y;
    w.h.step(60);
    EXPECT_FLOAT_EQ(body->getPosition().y, start) << "the sand boils first";
    EXPECT_NE(body->sand.get(), nullptr);
    // Frame 180 is 120 frames into the 240 of the rise, so half of this missile's 128 is done: 64.
    w.h.step(120);
    EXPECT_NEAR(body->getPosition().y, start + 64.0f, 1.5f);
    EXPECT_NEAR(head->getPosition().y, body->getPosition().y + 128.0f, 1.5f) << "the head rides the body";
    // Frame 320 is 20 past the end of the rise at 60 + 240. The body must have stopped at exactly
    // 128, and the head, 128 above it, is at 256.
    w.h.step(140);
    EXPECT_FLOAT_EQ(body->getPosition().y, start + 128.0f);
    EXPECT_TRUE(body->hasFlag(cEmBs06MissileBody::kAppeared));
    EXPECT_NEAR(head->getPosition().y, start + 256.0f, 1.0f);
    EXPECT_TRUE(m->isHeadReady());
    EXPECT_NE(head->hits().flags & cHitWork::kHitActive, 0u);
}

TEST(cBs06Missile, AttackersFireTheUnderShellAndOnHardTheUpShell) {
    struct Case {
        uint32_t hard;
        int32_t number;
        int wait;
        size_t under, up;
    };
    // Without hard an attacker fires only the under shell, after 120 frames. On hard both shells
    // are there after 210. Number 4 is no attacker, so it fires nothing even on hard.
    const Case cases[] = {{0, 0, 120, 1, 0}, {1, 0, 210, 1, 1}, {1, 4, 210, 0, 0}};
    for (const Case& c : cases) {
        MissileWorld w(c.hard);
        ASSERT_GT(w.stepUntilMissileState(c.number, cEmBs06MissileCtrl::kAppear, 1000), 0);
        cEmBs06MissileCtrl* m = w.missile(c.number);
        for (int i = 0; i < 400 && !m->isHeadReady(); ++i) w.h.step();
        ASSERT_TRUE(m->isHeadReady());
        // Only the shells over this missile count: the others fire in turn.
        const float x = m->getPosition().x;
        // 24 is half the distance of 48 between columns, so a shell over a neighbouring column is
        // not counted.
        const auto near = [&](auto shells) {
            size_t n = 0;
            for (const auto* s : shells) n += std::fabs(s->getPosition().x - x) < 24.0f ? 1 : 0;
            return n;
        };
        // The under shell is looked for two frames before its time and two after. With a wait of
        // 120 it must be missing at 118 and there at 122, which pins down the moment and not just
        // the shot.
        w.h.step(c.wait - 2);
        EXPECT_EQ(near(w.inLayer<Bs06::cEshBs06UnderShell>(14)), 0u) << c.number;
        w.h.step(4);
        EXPECT_EQ(near(w.inLayer<Bs06::cEshBs06UnderShell>(14)), c.under) << c.hard << " " << c.number;
        EXPECT_EQ(near(w.inLayer<Bs06::cEshBs06UpShell>(14)), c.up) << c.hard << " " << c.number;
    }
}

TEST(cBs06Missile, AnAttackerShakesThenCollapsesAndItsControllerEnds) {
    for (uint32_t hard : {0u, 1u}) {
        MissileWorld w(hard);
        ASSERT_GT(w.stepUntilMissileState(0, cEmBs06MissileCtrl::kAppear, 200), 0);
        // Weak, because the controller is expected to end during the test and the last check reads
        // the pointer after that.
        QorTWeakPointer<cEmBs06MissileCtrl> m(w.missile(0));
        for (int i = 0; i < 400 && !(m->isHeadReady() && m->isBodyAppeared()); ++i) w.h.step();
        // The wait is counted from the frame in which the head is ready and the body has appeared,
        // not from the release. It is 240 frames, or 300 on hard.
        const int shake = w.stepUntilMissileState(0, cEmBs06MissileCtrl::kShake, 400);
        EXPECT_NEAR(shake, hard != 0 ? 300 : 240, 2) << hard;
        w.h.step(2);
        EXPECT_EQ(m->body->getObjSeqLabel(0), hashName("missile_end_yotyou0"));
        EXPECT_EQ(m->head->visible, 0) << "the shaking column shows its head";
        EXPECT_NEAR(w.stepUntilMissileState(0, cEmBs06MissileCtrl::kCollapse, 200), 88, 2);
        w.h.step(2);
        EXPECT_EQ(m->body->getObjSeqLabel(0), hashName("missile_end1"));
        // The solid box must go when the collapse starts, not when the body is removed, or players
        // would go on standing on a falling column.
        EXPECT_EQ(m->body->solids().boxes.count(0), 0u);
        for (int i = 0; i < 200 && m.get() != nullptr; ++i) w.h.step();
        EXPECT_EQ(m.get(), nullptr);
    }
}

TEST(cBs06Missile, ADyingBodyMakesItsShakeCollapseAtOnce) {
    MissileWorld w;
    ASSERT_GT(w.stepUntilMissileState(0, cEmBs06MissileCtrl::kAppear, 200), 0);
    cEmBs06MissileCtrl* m = w.missile(0);
    for (int i = 0; i < 400 && !(m->isHeadReady() && m->isBodyAppeared()); ++i) w.h.step();
    // The body dies here without its controller being told; the controller has to notice it by
    // itself in the next step.
    m->body->onDead();
    w.h.step();
    EXPECT_TRUE(m->isBodyDying());
    // The shake's wait is cut to nothing: the collapse follows in the same frame.
    int shakeFrames = 0;
    int collapse = -1;
    for (int i = 1; i <= 300 && collapse < 0; ++i) {
        w.h.step();
        // The state is read once a frame. A shake that is entered and left within one step is
        // never seen, so the count stays at zero.
        shakeFrames += m->missileState == cEmBs06MissileCtrl::kShake ? 1 : 0;
        if (m->missileState == cEmBs06MissileCtrl::kCollapse) collapse = i;
    }
    // The death doesn't shorten the wait before the shake, which is still about 240 frames. One of
    // them was used by the step above, which leaves 239.
    EXPECT_NEAR(collapse, 239, 3);
    EXPECT_EQ(shakeFrames, 0);
}

TEST(cBs06Missile, TheLaserSendsTheMissilesInItsRectToTheirJumpAndTheSetComesBack) {
    MissileWorld w;
    for (int i = 0; i < 2000 && (w.all->stateFlags & cEmBs06MissileAllCtrl::kAllUp) == 0; ++i) w.h.step();
    ASSERT_NE(w.all->stateFlags & cEmBs06MissileAllCtrl::kAllUp, 0u) << "the set completes";
    // The attackers have collapsed by now. Of the others only the column at x + 0 (number 6)
    // meets a rectangle there; the columns of 0 and 1 would touch its edges.
    w.all->jumpMissilesInRect(kX - 24.0f, kY, kX + 24.0f, kY + 64.0f);
    // Attackers that have collapsed are null and are passed over; for the rest, the jump must have
    // been given to number 6 alone.
    for (int32_t n = 0; n < 7; ++n) {
        if (const cEmBs06MissileCtrl* m = w.missile(n)) {
            EXPECT_EQ(m->missileState == cEmBs06MissileCtrl::kJump, n == 6) << n;
        }
    }
    cEmBs06MissileHead* head = w.missile(6)->head.get();
    ASSERT_NE(head, nullptr);
    const float headY = head->getPosition().y;
    // The head climbs 48 in the jump and then starts to die, while its controller still exists.
    w.h.step(31);
    EXPECT_NEAR(head->getPosition().y, headY + 48.0f, 1.0f);
    EXPECT_TRUE(head->hasFlag(cEmBs06MissileHead::kDying));

    // After the laser the rest gets 24 frames, then goes; the set comes back 300 later.
    w.all->stateFlags &= static_cast<uint8_t>(~cEmBs06MissileAllCtrl::kAllUp);
    // Two frames more than the 24 of the wait, so that the order to go has reached the missiles
    // that are left.
    w.h.step(26);
    for (int32_t n = 0; n < 7; ++n) {
        if (const cEmBs06MissileCtrl* m = w.missile(n)) {
            // The comparison relies on the order of the states: the jump and whatever follows it
            // have higher values than waiting, appearing and standing.
            EXPECT_GE(m->missileState, cEmBs06MissileCtrl::kJump) << n;
        }
    }
    // The 300 frames of the return are counted from the moment the last missile is gone, so the
    // old set must be empty before the count starts.
    for (int i = 0; i < 300 && !w.all->areAllMissilesGone(); ++i) w.h.step();
    ASSERT_TRUE(w.all->areAllMissilesGone());
    int back = 0;
    while (back < 400 && w.missile(1) == nullptr) {
        w.h.step();
        ++back;
    }
    EXPECT_NEAR(back, 300, 3);
    for (int32_t n = 1; n < 7; ++n) {
        ASSERT_NE(w.missile(n), nullptr) << n;
        EXPECT_EQ(w.missile(n)->missileState, cEmBs06MissileCtrl::kWaiting) << n;
    }
    EXPECT_GT(w.stepUntilMissileState(1, cEmBs06MissileCtrl::kAppear, 200), 170) << "released again in order";
}

TEST(cBs06Missile, AHeadAtLifeZeroOnlyBreaksAndShowsTheBrokenPoses) {
    MissileWorld w;
    ASSERT_GT(w.stepUntilMissileState(4, cEmBs06MissileCtrl::kAppear, 1000), 0);
    // Number 4 doesn't attack, so no shake or collapse of its own gets in the way while its head
    // is hit.
    cEmBs06MissileCtrl* m = w.missile(4);
    for (int i = 0; i < 400 && !m->isHeadReady(); ++i) w.h.step();
    cEmBs06MissileHead* head = m->head.get();
    w.h.step(3);
    head->getHitParams()->life = 0.0f;
    head->onDead();
    w.h.step(2);
    EXPECT_TRUE(m->isHeadBroken());
    // For a head, life zero is not the end. It stays on its column in the broken pose with its hit
    // turned off, and leaves only with the jump.
    EXPECT_FALSE(head->endRequested);
    EXPECT_EQ(head->getObjSeqLabel(0), hashName("missilehead_break"));
    EXPECT_EQ(head->hits().flags & cHitWork::kHitActive, 0u);
    // The state is written directly, which stands for the laser's order to this one missile. The
    // head must take the broken form of the jump and later of the end.
    m->missileState = cEmBs06MissileCtrl::kJump;
    w.h.step(2);
    EXPECT_EQ(head->getObjSeqLabel(0), hashName("missilehead_break_jump"));
    for (int i = 0; i < 60 && !head->hasFlag(cEmBs06MissileHead::kDying); ++i) w.h.step();
    w.h.step();
    EXPECT_EQ(head->getObjSeqLabel(0), hashName("missilehead_break_end"));
}

TEST(cBs06Missile, SegmentsThatNeverRoseEndAtOnceAndASecondKillDoesNothing) {
    MissileWorld w;
    // Number 3 is still waiting, as nothing has been stepped. The pointers are weak because all
    // three objects are expected to go.
    QorTWeakPointer<cEmBs06MissileCtrl> m(w.missile(3));
    QorTWeakPointer<cEmBs06MissileHead> head(m->head);
    QorTWeakPointer<cEmBs06MissileBody> body(m->body);
    m->requestDead();
    m->requestDead();
    // Both requests come before this step, so the second meets a missile that is already asked to
    // die. It must neither restart the end nor delay it.
    w.h.step();
    EXPECT_EQ(m->missileState, cEmBs06MissileCtrl::kDead);
    w.h.step(2);
    EXPECT_EQ(head.get(), nullptr);
    EXPECT_EQ(body.get(), nullptr);
    EXPECT_TRUE(w.inLayer<Bs06::cBs06EffSand>(16).empty()) << "no end with sand";
    // The controller outlives its head and body and goes shortly after them.
    w.h.step(2);
    EXPECT_EQ(m.get(), nullptr);
}

TEST(cBs06Missile, AFreezeDuringTheEndIsStoppedFirst) {
    MissileWorld w;
    ASSERT_GT(w.stepUntilMissileState(4, cEmBs06MissileCtrl::kAppear, 1000), 0);
    cEmBs06MissileCtrl* m = w.missile(4);
    for (int i = 0; i < 400 && !(m->isHeadReady() && m->isBodyAppeared()); ++i) w.h.step();
    QorTWeakPointer<cEmBs06MissileBody> body(m->body);
    // The freeze runs in its own coroutine group and is given 300, far more than the 120 frames
    // allowed for the end below. The body can go in time only if the end stops the freeze and
    // doesn't wait for it.
    body->startCo<&cHitWork::coActionFreezing>(body.get(), cHitWork::kGroupFreeze, 300.0f, 0u);
    w.h.step(2);
    ASSERT_TRUE(m->isBodyFrozen());
    // The state is set while the ice holds the body, so the controller has to end a segment that
    // is standing still.
    m->missileState = cEmBs06MissileCtrl::kDead;
    w.h.step(2);
    EXPECT_TRUE(m->isBodyDying());
    for (int i = 0; i < 120 && body.get() != nullptr; ++i) w.h.step();
    EXPECT_EQ(body.get(), nullptr) << "the end runs although the ice was on";
}

TEST(cBs06Missile, AHeadWithoutItsAppearancePoseStillGetsReadyAndTheSetCompletes) {
    // The pose is left out of the loaded sequence. A head that waited for that pose to finish
    // would never be ready, and the set would never count as complete.
    MissileWorld w(0, {"missilehead_appear"});
    for (int i = 0; i < 2000 && (w.all->stateFlags & cEmBs06MissileAllCtrl::kAllUp) == 0; ++i) w.h.step();
    EXPECT_NE(w.all->stateFlags & cEmBs06MissileAllCtrl::kAllUp, 0u);
}

TEST(cBs06Missile, TheSetEndsItsMissilesWhenAskedOrWhenThePharaohGoes) {
    for (bool ownerGoes : {false, true}) {
        MissileWorld w;
        // When number 1 is released, number 0 has been out for 180 frames and the rest still wait.
        // The end is thus tried on missiles at different stages at once.
        ASSERT_GT(w.stepUntilMissileState(1, cEmBs06MissileCtrl::kAppear, 400), 0);
        // This is the only strong pointer the test holds to the owner, so clearing it lets the
        // owner go without any word to the set.
        if (ownerGoes) w.owner = nullptr;
        else w.all->stateFlags |= cEmBs06MissileAllCtrl::kKill;
        for (int i = 0; i < 300 && w.all.get() != nullptr; ++i) w.h.step();
        EXPECT_EQ(w.all.get(), nullptr) << ownerGoes;
        EXPECT_TRUE(w.inLayer<cEmBs06MissileHead>(10).empty());
        EXPECT_TRUE(w.inLayer<cEmBs06MissileBody>(10).empty());
    }
}

}  // namespace

namespace {

// A player stands on a risen head, and on the column's top without it; once the column goes,
// nothing holds him.
TEST(cBs06Missile, PlayersStandOnTheHeadAndOnTheColumn) {
    MissileWorld w;
    ASSERT_GT(w.stepUntilMissileState(4, cEmBs06MissileCtrl::kAppear, 1000), 0);
    cEmBs06MissileCtrl* m = w.missile(4);
    for (int i = 0; i < 400 && !(m->isHeadReady() && m->isBodyAppeared()); ++i) w.h.step();
    QorTWeakPointer<cEmBs06MissileBody> body(m->body);
    QorTWeakPointer<cEmBs06MissileHead> head(m->head);
    // The body is 128 high above its position. Read now, because the body is gone by the last
    // check.
    const float columnTop = body->getPosition().y + 128.0f;
    cHitWork::SPtr player(new cHitWork(0, 0, 0, 0));
    player->movement().body.width = 16.0f;
    player->movement().body.height = 16.0f;
    // With this anchor the player's position is at his feet, so the checks below compare it
    // directly with the height of the surface he stands on.
    player->movement().body.anchorY = -0.5f;
    player->movement().flags = cHitWork::kMoveMap | cHitWork::kMoveSolidBoxes | cHitWork::kMoveGravity;
    // The head's middle is at the column's top and its own top 32 higher, so from 60 above the
    // column the player falls about 28 and lands on the head first.
    player->setPosition(QorVec3(m->getPosition().x, columnTop + 60.0f, 0.0f));
    w.h.addToLayer(player.get(), 10);
    w.h.step(40);
    EXPECT_NEAR(player->getPosition().y, head->getPosition().y + 32.0f, 0.5f) << "on the head";

    // Without the head under him the player drops onto the column's own top.
    head->removeObjAdjust(0);
    // Once its adjustment to the column is removed, the head stays where it is put. 300 to the
    // side is well clear of a player 16 wide.
    head->setPosition(QorVec3(m->getPosition().x + 300.0f, columnTop, 0.0f));
    w.h.step(40);
    EXPECT_NEAR(player->getPosition().y, columnTop, 0.5f) << "on the column";

    m->requestDead();
    // 30 frames are enough to fall more than 32 below the old top, which a player still held by
    // the solid box could not do.
    w.h.step(30);
    EXPECT_LT(player->getPosition().y, columnTop - 32.0f) << "the column's top went at its end";
}

}  // namespace
