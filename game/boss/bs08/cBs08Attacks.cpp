// Boss 08's two attacks: the fly shot, backing away while one muzzle after another sprays wave
// shells, and the fly move, in which the body becomes a swarm that flies its S or C pattern and
// gathers again beside the target player.
#include <cmath>

#include "game/boss/bs08/Bs08Labels.h"
#include "game/boss/bs08/cBs08.h"
#include "game/boss/bs08/cBs08Esh.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Bs08 {

namespace {

using namespace Bs08Label;

void playCue(cWork& work, uint32_t label, uint32_t bank) {
    cWork::SePlayer dropped;
    work.playSe(dropped, label, bank, 0.0f);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Fly shots

int32_t cBs08::pickMuzzleA(int32_t n) {
    // Gives middle, lower, middle, then top or lower by chance, middle, and so on: the middle
    // muzzle on every even n.
    if (n == 0) return 1;
    if (n == 1) return 2;
    if (n % 2 == 0) return 1;
    return randomRange(0, 1) == 1 ? 2 : 0;
}

int32_t cBs08::pickMuzzleB(int32_t n) {
    // The middle muzzle falls on odd n here, and even n after the first draws top or lower, so no
    // muzzle fires twice running.
    if (n == 0) return 2;
    if (n == 1) return 1;
    if (n % 2 == 0) return randomRange(0, 1) == 1 ? 2 : 0;
    return 1;
}

// The retreat runs in the watch group beside the attack. isShotMoveActive links them: the attack
// keeps firing bursts until the retreat clears it.
QorCo cBs08::coAct_SelectFlyShot(QorTask::QorCoArgs&) {
    startCo<&cBs08::coChk_FlyShotMove>(this, kGroupWatch);
    isShotMoveActive = true;
    if (isFirstFlyShot) {
        isFirstFlyShot = false;
        startAction<&cBs08::coAct_FlyShot_A>();
    } else if (randomRange(0, 1) == 0) {
        startAction<&cBs08::coAct_FlyShot_A>();
    } else {
        startAction<&cBs08::coAct_FlyShot_B>();
    }
    co_return;
}

QorCo cBs08::coChk_FlyShotMove(QorTask::QorCoArgs&) {
    isShotMoveActive = true;
    const float speed = param(Bs08Param::kShotBackSpeed);
    shotMoveVelocity.x = (movement().directionFlags & 1u) == 0 ? -speed : speed;
    for (;;) {
        const QorVec3 p = getPosition() + shotMoveVelocity;
        QorVec3 camera;
        getCameraPosition(camera);
        // Tests where the next step would put the body's edge: a centre 100 from the camera counts
        // as 124 with half the body width added. The velocity is zeroed on reaching the range, as
        // coPost_Update would otherwise carry the body on.
        if (std::fabs(p.x - camera.x) + kBodyWidth * 0.5f >= kScreenRangeX) {
            shotMoveVelocity.x = 0.0f;
            isShotMoveActive = false;
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cBs08::coAct_FlyShot_A(QorTask::QorCoArgs&) {
    co_await qorCall<&cBs08::coSub_FlyShot>(this, 0);
    co_return;
}

QorCo cBs08::coAct_FlyShot_B(QorTask::QorCoArgs&) {
    co_await qorCall<&cBs08::coSub_FlyShot>(this, 1);
    co_return;
}

QorCo cBs08::coSub_FlyShot(QorCoArgscoSub_FlyShot& args) {
    isActing = true;
    playBody(kFliesShotStart);
    while (isObjSeqPlaying(bodyPartKey)) co_await qorNextFrame();
    // The flag is read only between bursts, so a burst under way when the retreat ends still fires
    // out and closes. The inner wait yields first, to let the unit raise isMuzzleOpen.
    for (int32_t n = 0; isShotMoveActive; ++n) {
        startCo<&cBs08::coAtk_FlyShot_Unit>(this, kGroupUnits, args.pattern == 0 ? pickMuzzleA(n) : pickMuzzleB(n));
        do co_await qorNextFrame();
        while (isMuzzleOpen);
    }
    playBody(kFliesShotEnd);
    while (isObjSeqPlaying(bodyPartKey)) co_await qorNextFrame();
    isActing = false;
    co_return;
}

QorCo cBs08::coAtk_FlyShot_Unit(QorCoArgsMuzzle& args) {
    const int32_t m = args.muzzle >= 0 && args.muzzle <= 2 ? args.muzzle : 1;
    // Stays up from the warning to the end of the closing animation, so that the next burst cannot
    // overlap this one.
    isMuzzleOpen = true;
    playBody(kFliesShotTop + static_cast<uint32_t>(m));
    co_await qorCall<&cBsWork::coWaitProc>(this, param(Bs08Param::kShotWarnTime));
    openMuzzle(m);
    float phase = 0.0f;
    // Starts high so that the first shell leaves at once. With an interval of 10 and a delta of 1,
    // ten passes then count up and the eleventh fires.
    float shot = 999.0f;
    while (phase < param(Bs08Param::kShotFireTime)) {
        phase += getDeltaTime();
        if (param(Bs08Param::kShotInterval) > shot) {
            shot += getDeltaTime();
        } else {
            shot = 0.0f;
            spawnFlyShell(m);
        }
        co_await qorNextFrame();
    }
    // Opening and closing labels alternate in the table: for the lower muzzle, m = 2, this is 17 +
    // 4 + 1 = 22, "muzzle_lower_end".
    playObjSeq(getBs08Label(kMuzzleTop + 2u * static_cast<uint32_t>(m) + 1u), muzzlePartKey);
    while (isObjSeqPlaying(muzzlePartKey)) co_await qorNextFrame();
    setObjSeqVisible(false, muzzlePartKey);
    isMuzzleOpen = false;
    co_return;
}

void cBs08::openMuzzle(int32_t m) {
    QorVec3& offset = muzzleOffsets[static_cast<uint32_t>(m) < 3 ? m : 1];
    // z marks an offset still to be measured: it starts at 1, and while it is not 0 the node's
    // position overwrites the offset. The body must already play this muzzle's firing pose, since
    // the node is read from it. Once a z of 0 has been read, that position is kept for later
    // openings.
    if (offset.z != 0.0f) getObjSeqNodePosition(offset, kMuzzleNode, bodyPartKey);
    if (QorMatrix* local = getObjSeqParams(muzzlePartKey)) local->setTranslation(offset);
    setObjSeqVisible(true, muzzlePartKey);
    playObjSeq(getBs08Label(kMuzzleTop + 2u * static_cast<uint32_t>(m)), muzzlePartKey);
    muzzleIndex = m;
    playCue(*this, 0x498eca3cu, 0x8003);
}

// The mirror signs turn x and y but not z: an x offset of -11.2 under a mirror of -1 puts the
// shell at p.x + 11.2. openMuzzle comes first, as it may replace the offset used here.
Bs08Esh::cBs08Esh* cBs08::spawnFlyShell(int32_t m) {
    const QorVec3& o = muzzleOffsets[static_cast<uint32_t>(m) < 3 ? m : 1];
    const float sx = mirrorX();
    const float sy = mirrorY();
    const QorVec3 p = getPosition();
    return Bs08Esh::cBs08Esh::create(this, QorVec3(p.x + sx * o.x, p.y + sy * o.y, p.z + o.z),
                                     Bs08Esh::cBs08Esh::kWave, Bs08Esh::cBs08Esh::kFlyShot, params, sx, kOsbName,
                                     true);
}

QorCo cBs08::coSub_OpenMuzzle(QorCoArgsMuzzle& args) {
    setObjSeqVisible(true, muzzlePartKey);
    openMuzzle(args.muzzle);
    while (isObjSeqPlaying(muzzlePartKey)) co_await qorNextFrame();
    co_return;
}

QorCo cBs08::coSub_CloseMuzzle(QorCoArgsMuzzle& args) {
    const uint32_t m = static_cast<uint32_t>(args.muzzle) < 3 ? static_cast<uint32_t>(args.muzzle) : 1u;
    playObjSeq(getBs08Label(kMuzzleTop + 2u * m + 1u), muzzlePartKey);
    while (isObjSeqPlaying(muzzlePartKey)) co_await qorNextFrame();
    setObjSeqVisible(false, muzzlePartKey);
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Fly moves

int32_t cBs08::chooseFlyMove() {
    // After two C moves in a row the choice is 1 ^ 1 = 0, an S move; otherwise it is drawn, also
    // at the start with both at -1 and after two S moves. The history shifts only afterwards,
    // since the test needs the old pair.
    const int32_t choice =
        prevFlyMove > 0 && prevFlyMove == lastFlyMove ? (lastFlyMove ^ 1) : static_cast<int32_t>(randomRange(0, 1));
    prevFlyMove = lastFlyMove;
    lastFlyMove = choice;
    return choice;
}

QorCo cBs08::coAct_SelectFlyMove(QorTask::QorCoArgs&) {
    const int32_t choice = chooseFlyMove();
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    // Fixed for the whole move, so that alignment and return follow the same player; with no
    // players listed it is 0.
    targetPlayer = order.count > 0 ? order.player[0] : 0;
    if (choice == 0) startAction<&cBs08::coAct_FlyMove_S>();
    else startAction<&cBs08::coAct_FlyMove_C>();
    co_return;
}

namespace {

void playFlyMoveCues(cWork& work) {
    playCue(work, 0x5af2700au, 0x8003);
    playCue(work, 0x5af1e6e5u, 0x8001);
}

}  // namespace

QorCo cBs08::coSub_FlyMoveStart(QorCoArgscoSub_FlyMoveStart& args) {
    // Hits stay off from here until coAct_FlyMove_Return raises the flag again, so a fly move that
    // runs on must end through it.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    isActing = true;
    playBody(kFliesMoveStart);
    while (isObjSeqPlaying(bodyPartKey)) co_await qorNextFrame();
    // The pointer is weak, so each later wait also tests for null and the move goes on when the
    // controller is gone.
    swarmController = cController::create(this, args.mode);
    playBody(kFliesMove);
    playFlyMoveCues(*this);
    co_return;
}

QorCo cBs08::coAct_FlyMove_S(QorTask::QorCoArgs&) {
    co_await qorCall<&cBs08::coSub_FlyMoveStart>(this, cController::kModeS);
    for (float timer = 0.0f; timer < param(Bs08Param::kSAlignTime);) {
        timer += getDeltaTime();
        QorVec3 player;
        cWorkLinks::players().playerPosition(player, targetPlayer);
        // The speed follows the gap: 40 apart at a factor of 0.1 gives 4, then less as the body
        // closes in.
        shotMoveVelocity.y = (player.y - getPosition().y) * param(Bs08Param::kSAlignFactor);
        co_await qorNextFrame();
    }
    // coPost_Update would otherwise go on applying the last speed through the rest of the move.
    shotMoveVelocity.y = 0.0f;
    co_await qorCall<&cBsWork::coWaitProc>(this, param(Bs08Param::kSAlignWait));
    co_await qorCall<&cBs08::coSub_FlyMoveSwarm>(this, param(Bs08Param::kSReturnWait));
    co_return;
}

QorCo cBs08::coAct_FlyMove_C(QorTask::QorCoArgs&) {
    co_await qorCall<&cBs08::coSub_FlyMoveStart>(this, cController::kModeC);
    co_await qorCall<&cBsWork::coWaitProc>(this, param(Bs08Param::kCShotWait));
    co_await qorCall<&cBs08::coSub_FlyMoveSwarm>(this, param(Bs08Param::kCReturnWait));
    co_return;
}

QorCo cBs08::coSub_FlyMoveSwarm(QorCoArgscoAct_FlyMove_Return& args) {
    while (isObjSeqPlaying(bodyPartKey)) co_await qorNextFrame();
    setObjSeqVisible(false, bodyPartKey);
    while (controller() != nullptr && controller()->swarmState == 1) co_await qorNextFrame();
    // swarmState paces the move: state 1 is waited out before the shooting is ordered, and state 2
    // before the return begins.
    if (cController* c = controller()) c->startShootShells();
    do co_await qorNextFrame();
    while (controller() != nullptr && controller()->swarmState == 2);
    // The return is a coroutine of its own, and the loop below yields once so that it can raise
    // isSwarmOut before the test. isActing falls last, since that frees coChk_AIManager to start
    // the next action.
    startCo<&cBs08::coAct_FlyMove_Return>(this, kGroupAction, args.waitTime);
    do co_await qorNextFrame();
    while (isSwarmOut);
    isActing = false;
    co_return;
}

QorCo cBs08::coAct_FlyMove_Return(QorCoArgscoAct_FlyMove_Return& args) {
    isSwarmOut = true;
    // A swarm that is gone cannot come back: the body is whole again where it stands, so that
    // the move ends and the boss can be hit.
    const auto endWithoutSwarm = [this] {
        swarmController = nullptr;
        setObjSeqVisible(true, bodyPartKey);
        hits().flags |= kHitActive;
        isSwarmOut = false;
    };
    if (controller() == nullptr) {
        endWithoutSwarm();
        co_return;
    }
    co_await qorCall<&cBsWork::coWaitProc>(this, args.waitTime);
    {
        QorVec3 player;
        cWorkLinks::players().playerPosition(player, targetPlayer);
        // A result of -1 stands for no floor. The sheet heights are multiplied by 16: a base of 3
        // and an adjustment of 0.5 give floor + 48 + 8.
        const float floor = findFloorY();
        // Without a floor below, the boss re-forms at its own height rather than near y 0.
        const float y = floor == -1.0f ? getPosition().y
                                       : floor + 16.0f * param(Bs08Param::kReturnBaseHeight) +
                                             16.0f * param(Bs08Param::kReturnHeightAdjust);
        setPosition(QorVec3(player.x, y, player.z));
    }
    // Must follow setPosition: the shells are sent to the body's centre, 36 above the new
    // position.
    if (cController* c = controller()) c->startShellsReturn(getPosition() + movement().centerOffset);
    do co_await qorNextFrame();
    while (controller() != nullptr && controller()->swarmState == 3);
    flipMirrorX();
    // Gives the bob a full half period from the new place, in the direction it already had.
    bobTimer = 0.0f;
    playBody(kCatchStart);
    if (cController* c = controller()) c->catchGo = true;
    playCue(*this, 0x57125462u, 0x8003);
    playCue(*this, 0x5711cb3du, 0x8001);
    setObjSeqVisible(true, bodyPartKey);
    co_await qorCall<&cBsWork::coWaitProc>(this, bodyRemaining());
    while (controller() != nullptr && controller()->swarmState == 4) co_await qorNextFrame();
    if (cController* c = controller()) c->startCatchDiffusion();
    playBody(kCatch);
    co_await qorCall<&cBsWork::coWaitProc>(this, bodyRemaining());
    playBody(kCatchEnd);
    co_await qorCall<&cBsWork::coWaitProc>(this, bodyRemaining());
    while (controller() != nullptr && controller()->swarmState == 5) co_await qorNextFrame();
    if (cController* c = controller()) c->release();
    // The ordinary ending shares this step: it turns hits back on and clears isSwarmOut, which
    // lets coSub_FlyMoveSwarm finish. The release comes before it because it empties the pointer.
    endWithoutSwarm();
    co_return;
}

}  // namespace Bs08
