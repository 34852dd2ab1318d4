// The rabbit head's permanent coroutines, its stay, cancel, death and revival wait.
#include "game/boss/bs11/Bs11Labels.h"
#include "game/boss/bs11/cBs11_Base.h"
#include "game/boss/bs11/cEmBs11.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/sheets/cParamSheet.h"

using namespace Bs11Label;

namespace {

// Keeps the head alive between and around its actions. coMain, coCheck and coPost loop once a
// frame beside a single current action, and all of them communicate through requestFlags. coCheck
// reacts to death and damage at once, interrupting whatever runs, while coAction_Stay serves the
// other requests only when the head is idle. Actions come back to stay through finish(); death
// leads either there or to the revival wait, which ends in coAction_Revival.
constexpr float kHomeX[4] = {82.0f, 10.0f, -28.0f, -92.0f};
constexpr float kStoneReturnFrames = 10.0f;
// The first and last action bits that stay serves.
constexpr uint32_t kFirstActionBit = 2;
// The switch in coAction_Stay has to match this range: its default case takes bit 12, so a higher
// limit without a new case would start the javelin.
constexpr uint32_t kLastActionBit = 12;

}  // namespace

// Counts entries into the same state in a row: three slams give repeatCount 0, 1, 2, and a roar
// then resets it to 0. Stay and the notice animation bypass this, so they don't break a run.
void cEmBs11::enterState(int32_t state) {
    stateWord = state;
    subState = 0;
    if (lastAction == state) {
        ++repeatCount;
    } else {
        lastAction = state;
        repeatCount = 0;
    }
}

// Stay is where action bits are served, so an action that returned without this or another
// switchAction would leave later requests waiting.
void cEmBs11::finish() { switchAction<&cEmBs11::coAction_Stay>(this); }

QorCo cEmBs11::coMain(QorTask::QorCoArgs&) {
    int32_t applied = getLookVariant();
    if (createWord0 == 1) {
        startCo<&cEmBs11::coUpdate_HitParam>(this, kGroupPost);
        requestFlags |= kReqHittable;
    } else {
        requestFlags &= ~kReqHittable;
    }
    finish();
    for (;;) {
        // Held at 10 while the stone bit is set, then counted down until it is below zero. With a
        // delta of 1 it comes to rest at -1.
        if ((requestFlags & kReqStone) != 0) stoneReturnTimer = kStoneReturnFrames;
        else if (stoneReturnTimer >= 0.0f) stoneReturnTimer -= getDeltaTime();
        const int32_t variant = getLookVariant();
        // Replays the current animation kind in the new look, without touching the action that is
        // running.
        if (variant != applied) {
            playHeadAnim(headAnimKind);
            applied = variant;
        }
        // Updated before the lead offset is read, so offset point 0 gets the position after this
        // frame's chain update.
        if (chainControl) chainControl->update();
        const QorVec3 lead = getLeadPartOffsetBy(0.0f, 0.0f);
        OffsetPoint& point = getOffsetPoint(0);
        point.x = lead.x;
        point.y = lead.y;
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEmBs11::coCheck(QorTask::QorCoArgs&) {
    for (;;) {
        if ((requestFlags & kReqDead) != 0) {
            switchAction<&cEmBs11::coAction_Dead>(this);
            // The check ends with the death, so later damage requests can't interrupt the death
            // action. A full revival starts it again.
            co_return;
        }
        if ((requestFlags & kReqDamageDefMove) != 0) {
            requestFlags &= ~kReqDamageDefMove;
            switchAction<&cEmBs11::coAction_Damage_DefMove>(this);
        }
        // With both damage bits set in one frame, both switches are made in this order, the notice
        // last.
        if ((requestFlags & kReqNoticeDamage) != 0) {
            requestFlags &= ~kReqNoticeDamage;
            switchAction<&cEmBs11::coAction_Notice_SeqPlay>(this, kHeadDamage.word);
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEmBs11::coPost(QorTask::QorCoArgs&) {
    for (;;) {
        // After every reader of the frame.
        requestFlags &= ~kReqPending;
        // Recomputed every frame, so a change made to kHitActive elsewhere lasts only until the
        // next pass.
        if (isHitEnabled()) hits().flags |= kHitActive;
        else hits().flags &= static_cast<uint8_t>(~kHitActive);
        movement().centerOffset = getLeadPartOffsetBy(0.0f, 0.0f);
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEmBs11::coAction_Stay(QorTask::QorCoArgs&) {
    stateWord = kStateStay;
    subState = 0;
    // A head still marked dead stays without the idle shake.
    if ((requestFlags & kReqDead) == 0) startCo<&cEmBs11::coUpdate_MoveShake>(this, kGroupAction);
    for (;;) {
        // Release comes before every other request, so pending actions are not started once it is
        // set.
        if ((requestFlags & kReqRelease) != 0) {
            requestEnd();
            co_return;
        }
        // There is nothing to cut short here. Left set, the bit could reach the cancel check that
        // the next attack starts.
        requestFlags &= ~kReqCancel;
        // The lowest set bit wins. With bits 3 and 8 set the roar runs first, and bit 8 waits for
        // the next stay. With none set the search stops at 13.
        uint32_t bit = kFirstActionBit;
        while (bit <= kLastActionBit && (requestFlags & (1u << bit)) == 0) ++bit;
        if (bit <= kLastActionBit) {
            // Cleared before the switch, or the same action would start again on the return to
            // stay.
            requestFlags &= ~(1u << bit);
            switch (bit) {
                case 2: switchAction<&cEmBs11::coAction_App>(this); break;
                case 3: switchAction<&cEmBs11::coAction_Roar>(this); break;
                case 4: switchAction<&cEmBs11::coAction_Exit>(this); break;
                case 5: switchAction<&cEmBs11::coAction_Revival>(this); break;
                case 6: switchAction<&cEmBs11::coAction_DeadAssault>(this); break;
                case 7: switchAction<&cEmBs11::coAction_FlameRadiation>(this); break;
                case 8: switchAction<&cEmBs11::coAction_Slam>(this); break;
                case 9: switchAction<&cEmBs11::coAction_ShockWave>(this); break;
                case 10: switchAction<&cEmBs11::coAction_Biting>(this); break;
                case 11: switchAction<&cEmBs11::coAction_Energy>(this); break;
                default: switchAction<&cEmBs11::coAction_Javelin>(this); break;
            }
            co_return;
        }
        if ((requestFlags & kReqTempExit) != 0) {
            requestFlags &= ~kReqTempExit;
            // The temporary exit runs beside stay in its own group. A second request during it is
            // consumed without starting another.
            if ((requestFlags & kReqTempExitRunning) == 0) {
                requestFlags |= kReqTempExitRunning;
                startCo<&cEmBs11::coUpdate_TemporaryExit>(this, kGroupTempExit);
            }
        }
        // Reached only when no action bit is waiting, so a queued action goes ahead of the shot
        // notice.
        if ((requestFlags & kReqNoticeShot) != 0) {
            requestFlags &= ~kReqNoticeShot;
            switchAction<&cEmBs11::coAction_Notice_SeqPlay>(this, kHeadShot.word);
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEmBs11::coAction_Cancel(QorTask::QorCoArgs&) {
    enterState(kStateCancel);
    playStayLook();
    const auto move = startCo<&cEmBs11::coUpdate_MovePos_EaseOutIn>(this, kGroupAction, &kPoseHome, 30.0f,
                                                                    uint8_t{1}, uint8_t{1});
    while (move->isEnd == 0) co_await qorNextFrame();
    finish();
    co_return;
}

QorCo cEmBs11::coAction_Dead(QorTask::QorCoArgs&) {
    // The knock-back and revival-wait bits are tested further down, so they must survive this call
    // or be raised after it.
    clearRequests();
    enterState(kStateDead);
    playSeDead();
    playHeadAnim(kAnimDamage);
    const uint32_t sheet = getParamSheetHead();
    // What takes the lead anchor to 32 short of its home place.
    const QorVec3 knockBack = QorVec3(82.0f, 16.0f, 0.0f) - getLeadPartOffsetBy(32.0f, 0.0f);
    const float knockBackTime = headParam(sheet, kDeadKnockBack);
    startCo<&cEmBs11::coUpdate_HeadAngle_Rot>(this, kGroupAction, 45.0f, 0.0f);
    co_await qorCall<&cEmBs11::coUpdate_Move>(this, 0, knockBack, knockBackTime, 2, 2);

    // The short form: the head is set upright again and goes back to stay without falling.
    if ((requestFlags & kReqKnockBackOnly) != 0) {
        playStayLook();
        co_await qorCall<&cEmBs11::coUpdate_HeadAngle_Rot>(this, 0.0f, 0.0f);
        finish();
        co_return;
    }

    // The neck lies down flat on the head's base line.
    playHeadAnim(kAnimDown);
    const float fall = headParam(sheet, kDeadFall);
    startCo<&cEmBs11::coUpdate_HeadAngle_Rot>(this, kGroupAction, 0.0f, fall);
    for (int32_t i = 0; i < 4; ++i) {
        const EmBs11::ObjLink::cInfo* point = chainControl ? chainControl->point(static_cast<uint32_t>(i)) : nullptr;
        if (point == nullptr) continue;
        // The move is a displacement: point 1 at (30, 12) gets (-20, -12) to land on (10, 0).
        startCo<&cEmBs11::coUpdate_Move>(this, kGroupAction, i, QorVec3(kHomeX[i], 0.0f, 0.0f) - point->pos, fall, 0, 1);
    }
    // The turn and the point moves all last this long, so one wait covers them, even if points
    // were skipped.
    co_await qorCall<&QorWorkBase::waitProc>(this, fall);

    requestVibration({0.5f, 10.0f, 1, 0, kAlivePlayers});
    startCo<&cEmBs11::coUpdate_Dead_Footing>(this, kGroupPost);
    playHeadAnim(kAnimDead);
    while (!isHeadAnimOver()) co_await qorNextFrame();
    playHeadAnim(kAnimStep);
    if ((requestFlags & kReqRevivalWait) != 0) switchAction<&cEmBs11::coAction_RevivalWait>(this);
    else finish();
    co_return;
}

QorCo cEmBs11::coAction_RevivalWait(QorTask::QorCoArgs&) {
    enterState(kStateRevivalWait);
    const uint32_t sheet = getParamSheetHead();
    float remaining = headParam(sheet, kDeadRevivalWait);
    for (;;) {
        // Runs down even while the boss holds the heads. With a wait of 300, a hold of 400 revives
        // the head as soon as it ends, and a hold of 100 still leaves it waiting until 300.
        if (remaining > 0.0f) remaining -= getDeltaTime();
        if (isBossHoldingHeads() || remaining > 0.0f) {
            // A request is looked at only while the head still has to wait. It ends the wait early
            // but doesn't itself ask for a full revival.
            if ((requestFlags & kReqRevive) != 0) {
                // Revives as the requester asked: fully only with bit 19.
                requestFlags &= ~kReqRevive;
                break;
            }
            co_await qorNextFrame();
            continue;
        }
        // Waiting to the end always gives the full revival, with life restored and the death bit
        // cleared.
        requestFlags |= kReqFullRevival;
        break;
    }
    switchAction<&cEmBs11::coAction_Revival>(this);
    co_return;
}
