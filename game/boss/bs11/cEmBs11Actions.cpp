// The rabbit head's appearance, roar, exit, revival, death assault, freezing end, defensive
// damage move and notice animation.
#include <algorithm>

#include "game/app/cTaskCamera.h"
#include "game/boss/bs11/Bs11Labels.h"
#include "game/boss/bs11/cBs11_Base.h"
#include "game/boss/bs11/cEmBs11.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"

using namespace Bs11Label;

namespace {

// Runs the head's actions outside its attacks, each a coroutine that waits out its moves and
// animations frame by frame. They take their timings from parameter sheets and, when done, call
// finish(), which hands control back to coAction_Stay to serve the next request bit. requestFlags
// is the channel to the rest of the fight: actions read orders from it and record there whether
// the head is on stage, hittable or dead. The death assault is the longest, holding in a ready
// state until a go bit arrives.
const cEmBs11::Pose kPoseWithdraw = {{0, 0, 0}, {-92, 0, 0}, {-92, 0, 0}, {-540, 0, 0}};
// The final charge ends once the head is this far out.
constexpr float kChargeEndX = 560.0f;
constexpr float kLungeX = 128.0f;
constexpr float kShakeInterval = 2.0f;

}  // namespace

QorCo cEmBs11::coAction_App(QorTask::QorCoArgs&) {
    enterState(kStateApp);
    // Set before the move, so a damage move that interrupts the entrance still sees the head as on
    // stage and brings it home.
    requestFlags |= kReqOnStage | kReqHittable;
    playStayLook();
    playSeTackle();
    const uint32_t sheet = getParamSheetHead();
    // Out along x first, then up or down into place.
    co_await qorCall<&cEmBs11::coUpdate_MovePos_EaseOutIn>(this, &kPoseHome, headParam(sheet, kAppMoveX), uint8_t{1},
                                                           uint8_t{0});
    playSeMove();
    co_await qorCall<&cEmBs11::coUpdate_MovePos_EaseOutIn>(this, &kPoseHome, headParam(sheet, kAppMoveY), uint8_t{0},
                                                           uint8_t{1});
    finish();
    co_return;
}

QorCo cEmBs11::coAction_Roar(QorTask::QorCoArgs&) {
    enterState(kStateRoar);
    playHeadAnim(kAnimBiteStandby);
    playSeRoar();
    const float roar = headParam(getParamSheetHead(), kRoarTime);
    // The vibration and the wait share one duration, so changing kRoarTime moves both.
    vibrate(0.5f, roar);
    co_await qorCall<&QorWorkBase::waitProc>(this, roar);
    playHeadAnim(kAnimBite);
    while (!isHeadAnimOver()) co_await qorNextFrame();
    playStayLook();
    finish();
    co_return;
}

QorCo cEmBs11::coAction_Exit(QorTask::QorCoArgs&) {
    enterState(kStateExit);
    co_await qorCall<&cEmBs11::coUpdate_MovePos_EaseOutIn>(this, &kPoseExit, headParam(getParamSheetHead(), kExitMove),
                                                           uint8_t{1}, uint8_t{1});
    // Cleared only after the move, so the head stays hittable on its way out, and an exit cut
    // short by another action leaves both bits set.
    requestFlags &= ~(kReqOnStage | kReqHittable);
    finish();
    co_return;
}

QorCo cEmBs11::coAction_Revival(QorTask::QorCoArgs&) {
    enterState(kStateRevival);
    const uint32_t sheet = getParamSheetHead();
    playObjSeq(kHeadRevive1, 0);
    while (!isHeadAnimOver()) co_await qorNextFrame();
    co_await qorCall<&QorWorkBase::waitProc>(this, headParam(sheet, kRevivalWait));
    playObjSeq(kHeadRevive2, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    playStayLook();
    playSeMove();
    co_await qorCall<&cEmBs11::coUpdate_MovePos_EaseOutIn>(this, &kPoseHome, headParam(sheet, kRevivalMove),
                                                           uint8_t{1}, uint8_t{1});
    // The test below relies on kReqFullRevival coming through this call intact. Without that bit
    // the head goes home but keeps kReqDead.
    clearRequests();
    if ((requestFlags & kReqFullRevival) != 0) {
        // kReqDead has to go before coCheck is restarted, or its first pass would switch straight
        // back to coAction_Dead.
        requestFlags &= ~(kReqDead | kReqFullRevival);
        requestFlags |= kReqHittable;
        HitParam::cHitParams& hit = *getHitParams();
        // At least 1, then capped by the record's maximum: a sheet value of 0 gives 1, and 500
        // with a maximum of 300 gives 300.
        float life = std::max(1.0f, headParam(sheet, kRevivalLife));
        if (hit.lifeRecord != nullptr) life = std::min(life, hit.lifeRecord->maxLife);
        hit.life = life;
        // coCheck ended itself when it saw the death, so a full revival has to start it again.
        startCo<&cEmBs11::coCheck>(this, kGroupCheck);
    }
    finish();
    co_return;
}

QorCo cEmBs11::coAction_DeadAssault(QorTask::QorCoArgs&) {
    QorTWeakPointer<cHit> hitLink;
    // Covers an assault that is cut short. After a full run the hit has been released already, so
    // the null link makes that part do nothing.
    auto cleanup = co_await qorCleanup([this, &hitLink] {
        stopCoroutines(kGroupAssaultSound);
        if (cHit* hit = hitLink.get()) hit->stopRequested = true;
        hitLink = nullptr;
    });
    enterState(kStateAssault);
    playStayLook();
    const uint32_t sheet = getParamSheetDeadAssault();
    {
        cHit::SPtr hit(new cHit(createWord1, this, getBoss()));
        addChildWork(hit.get(), nullptr);
        // The local owner ends with this block. From here the action has only a weak link, which
        // is why get() is tested before each use.
        hitLink = hit.get();
    }
    co_await qorCall<&cEmBs11::coUpdate_MovePos_EaseOutIn>(this, &kPoseWithdraw, headParam(sheet, kAssaultWithdraw),
                                                           uint8_t{1}, uint8_t{1});
    playSeBiteStandby();
    playHeadAnim(kAnimBiteStandby);
    co_await qorCall<&QorWorkBase::waitProc>(this, headParam(sheet, kAssaultWait));

    playObjSeq(kHeadBiteTackle, 0);
    startCo<&cEmBs11::coUpdate_DeadAssault_Footing>(this, kGroupPost);
    subState = 1;
    playSeTackle();
    EmBs11::ObjLink::cInfo::SPtr lead(chainControl ? chainControl->point(0) : nullptr);
    const QorVec3 from = lead ? lead->pos : QorVec3();
    // coUpdate_Move takes a displacement, not a target. From (10, 4) the head point moves by (118,
    // -4) to reach x 128 on the base line.
    co_await qorCall<&cEmBs11::coUpdate_Move>(this, 0, QorVec3(kLungeX, 0.0f, 0.0f) - from,
                                              headParam(sheet, kAssaultLunge), 1, 0);

    playSeDeadAssault();
    playHeadAnim(kAnimBiteStandby);
    enterState(kStateAssaultReady);
    // Drops a go raised before the head was ready, so the loop below waits for a fresh one.
    requestFlags &= ~kReqAssaultGo;
    vibrate(1.0f, 30.0f);
    // Both tremble loops set x from this fixed base instead of adding to it, so the shaking can't
    // drift.
    const float baseX = lead ? lead->pos.x : 0.0f;
    float shake = 0.0f;
    bool toggle = false;
    // The head trembles against the party's line until the boss gives the signal.
    while ((requestFlags & kReqAssaultGo) == 0) {
        shake -= getDeltaTime();
        // The timer starts at 0, so the first pass shakes at once. With a delta of 1 it then flips
        // on every second pass, between baseX + 1 and baseX.
        if (shake <= 0.0f) {
            shake = kShakeInterval;
            toggle = !toggle;
            if (lead) lead->pos.x = baseX + (toggle ? 1.0f : 0.0f);
            vibrate(0.5f, 2.0f);
        }
        co_await qorNextFrame();
    }
    requestFlags &= ~kReqAssaultGo;
    if (cHit* hit = hitLink.get()) hit->stopRequested = true;
    hitLink = nullptr;
    startCo<&cEmBs11::coPlaySound_BS11_QUAKE>(this, kGroupAssaultSound);
    enterState(kStateAssaultResist);
    float resist = headParam(sheet, kAssaultResist);
    const float amplitude = headParam(sheet, kAssaultShake);
    for (;;) {
        resist -= getDeltaTime();
        shake -= getDeltaTime();
        // Tested before the shake, so a resist time of 0 goes on to the charge without waiting a
        // frame.
        if (resist <= 0.0f) break;
        if (shake <= 0.0f) {
            shake = kShakeInterval;
            toggle = !toggle;
            if (lead) lead->pos.x = baseX + (toggle ? amplitude : 0.0f);
            vibrate(0.5f, 2.0f);
        }
        co_await qorNextFrame();
    }
    stopCoroutines(kGroupAssaultSound);
    enterState(kStateAssaultCharge);
    playSeTackle();
    const float speed = headParam(sheet, kAssaultSpeed);
    for (;;) {
        if (lead) lead->pos.x += speed * getDeltaTime();
        // Tested after the step, so the head can pass the limit: from x 128 at 20 per frame it
        // stops after 22 steps at 568. The speed must be positive for the loop to end; without a
        // lead point it ends at once.
        if (!lead || lead->pos.x >= kChargeEndX) break;
        co_await qorNextFrame();
    }
    vibrate(1.0f, 60.0f);
    shakeCamera(4.0f, 60.0f);
    playHeadAnim(kAnimDead);
    finish();
    co_return;
}

QorCo cEmBs11::coAction_FreezingEnd(QorTask::QorCoArgs&) {
    enterState(kStateFreezingEnd);
    // Borrows the time of the entrance's x leg, so tuning kAppMoveX changes this return too.
    co_await qorCall<&cEmBs11::coUpdate_MovePos_EaseOutIn>(this, &kPoseHome, headParam(getParamSheetHead(), kAppMoveX),
                                                           uint8_t{1}, uint8_t{1});
    finish();
    co_return;
}

QorCo cEmBs11::coAction_Damage_DefMove(QorTask::QorCoArgs&) {
    enterState(kStateDamageDefMove);
    playObjSeq(kHeadDamage, 0);
    co_await qorCall<&QorWorkBase::waitProc>(this, 20.0f);
    // A head that is off stage plays the damage animation where it is and isn't pulled home.
    if ((requestFlags & kReqOnStage) != 0) {
        co_await qorCall<&cEmBs11::coUpdate_MovePos_EaseOutIn>(this, &kPoseHome, 100.0f, uint8_t{1}, uint8_t{1});
    }
    finish();
    co_return;
}

QorCo cEmBs11::coAction_Notice_SeqPlay(QorCoArgscoAction_Notice_SeqPlay& args) {
    // Written directly, not through enterState(), so lastAction and repeatCount are untouched: a
    // roar, a notice and another roar still count as a repeat.
    stateWord = kStateNotice;
    playObjSeq(args.animLabel, 0);
    while (!isHeadAnimOver()) co_await qorNextFrame();
    finish();
    co_return;
}
