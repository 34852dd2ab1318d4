// Boss 01's fighting attacks: the lower and upper dragon breath with its restart after a frozen
// head, call thunder on the living players, and the killer tail arrow with its restart.
#include "game/boss/BossParamSheets.h"
#include "game/boss/bs01/Bs01Labels.h"
#include "game/boss/bs01/cBs01.h"
#include "game/boss/bs01/cBs01EshBreath.h"
#include "game/boss/bs01/cBs01EshLaserCtrl.h"
#include "game/boss/bs01/cBs01EshThunder.h"
#include "game/boss/bs01/cBs01Parts.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Bs01 {

namespace {

// Runs the breath, thunder and tail arrow attacks as chains of coroutines, each stage switching to
// the next. The breath and the thunder end in coActStay with a stay time set, while the arrow goes
// on through coSetAct. What an interrupted attack needs, such as attackTime, headMoveElapsed and
// arrowsFired, is kept in members rather than locals, so it outlives a switch of coroutine. The
// two restart coroutines rely on this: they play a new charge or warning and rejoin the chain past
// the point where those values are first set.
constexpr int32_t kEaseInOut = 2;
constexpr int32_t kEaseOut = 1;
// Also the test for a raised head: at 120 or above it is lowered by 92 to 28, and below 120 it
// counts as already low and is not lowered again.
constexpr float kRestY = 120.0f;
constexpr float kLowered = -92.0f;
const QorVec3 kRestHead(-106.0f, 120.0f, 0.0f);
constexpr cLabelWord kVibrationBreath{"Bs01ブレス"};
constexpr cLabelWord kVibrationThunder{"Bs01コールサンダー"};
constexpr cLabelWord kVibrationArrow{"Bs01キラーテイルアロー"};
// Tuning numbers of the attacks.
constexpr int32_t kBreathWait = 0, kThunderWait = 1, kLowerCharge = 3, kUpperCharge = 4, kFrozenCharge = 5,
                  kLowerBreath = 6, kUpperBreath = 7, kBoltWarning = 8, kBolt = 9, kBoltInterval = 10,
                  kArrowWarning = 11, kFrozenArrowWarning = 12, kArrow = 13, kArrowInterval = 14;
// Stages of the breath's body labels.
constexpr int32_t kCharge = 0, kFire = 1, kEnd = 2;
constexpr cLabelWord kChargeHead[4] = {Bs01Label::kBreathChargeHead1, Bs01Label::kBreathChargeHead2,
                                       Bs01Label::kBreathChargeHead3, Bs01Label::kBreathChargeHead4};

}  // namespace

// The map holds weak pointers, so clearing it forgets the fires without deleting them itself; the
// flag goes back to 1 when the next fire starts.
void cBs01::clearGroundFires() {
    groundFireFlag = 0;
    groundFires.clear();
}

// The stage indexes the tables directly and must be kCharge, kFire or kEnd. Any action but the
// upper breath reads the lower set, so currentAction has to stay put for the whole breath.
uint32_t cBs01::breathLabel(int32_t stage) const {
    static constexpr cLabelWord kUpper[3] = {Bs01Label::kBreathupChargeBody, Bs01Label::kBreathupBody,
                                             Bs01Label::kBreathupEndBody};
    static constexpr cLabelWord kLower[3] = {Bs01Label::kBreathdownChargeBody, Bs01Label::kBreathdownBody,
                                             Bs01Label::kBreathdownEndBody};
    return currentAction == kActionUpperBreath ? kUpper[stage].word : kLower[stage].word;
}

// ---------------------------------------------------------------------------------------------
// The dragon breath

QorCo cBs01::coActDragonBreath(QorTask::QorCoArgs&) {
    switchAction<&cBs01::coBreathIn>(this);
    co_return;
}

// Moves the head to its firing place, sways it for 20 frames, then charges in four equal stages.
QorCo cBs01::coBreathIn(QorTask::QorCoArgs&) {
    const bool upper = currentAction == kActionUpperBreath;
    QorVec3 h;
    getHeadOffset(&h);
    headHome = h;
    BossShared::setPartRate(*this, 0, 1.0f);
    QorVec3 delta;
    // Time at which the body's charge label starts. After a tail arrow the head is still at about
    // 28, so a lower breath then has no lowering to do and starts the label at 12.
    float start = 0.0f;
    if (upper) delta = QorVec3(-36.0f, -16.0f, 0.0f);
    else if (h.y >= kRestY) delta = QorVec3(0.0f, kLowered, 0.0f);
    else start = 12.0f;  // the head is already low: the charge skips its lowering
    BossShared::playFromTime(*this, 0, breathLabel(kCharge), start);
    co_await qorCall<&cBs01::coActMoveHead>(this, 45.0f, delta, kEaseInOut);
    setHeadSway(true);
    co_await qorCall<&cBsWork::coWaitProc>(this, 20.0f);
    setHeadSway(false);
    playSound(0x4d97489u, 0x8003);
    playSound(0x4dabccdu, 0x8004);
    // The tuning is the length of the whole charge: 40 would give four stages of 10 frames.
    const float q = getParam(upper ? kUpperCharge : kLowerCharge) * 0.25f;
    for (int32_t stage = 0; stage < 4; ++stage) {
        // The fires of the previous breath last until half of the new charge is over.
        if (stage == 2) clearGroundFires();
        playHeadAnim(kChargeHead[stage]);
        co_await qorCall<&cBsWork::coWaitProc>(this, q);
    }
    switchAction<&cBs01::coBreathAttackStart>(this);
    co_return;
}

QorCo cBs01::coBreathAttackStart(QorTask::QorCoArgs&) {
    playObjSeq(breathLabel(kFire), 0);
    playHeadAnim(Bs01Label::kBreathHead);
    spawnBreath();
    // The elapsed time, attackTime and the start position are set here and not in
    // coBreathAttackEnd, because a restarted breath enters there and must find its old values.
    headMoveElapsed = 0.0f;
    attackTime = getParam(currentAction == kActionUpperBreath ? kUpperBreath : kLowerBreath);
    // Stays 1 until the sweep is complete.
    breathRestart = 1;
    flameFlag = 1;
    groundFireFlag = 1;
    getHeadPosition(&breathStartHeadPos);
    switchAction<&cBs01::coBreathAttackEnd>(this);
    co_return;
}

QorCo cBs01::coBreathAttackEnd(QorTask::QorCoArgs&) {
    vibrate(0.5f, attackTime, kVibrationBreath);
    QorVec3 c;
    getHeadPosition(&c);
    // The sweep ends 35 right of where the head stood when the fire started.
    const QorVec3 delta = QorVec3(35.0f, 0.0f, 0.0f) - (c - breathStartHeadPos);
    // A fresh breath has moved nothing yet and sweeps the full 35. If the head had already gone 14
    // to the right when it was interrupted, the restart sweeps 35 - 14 = 21 and ends at the same
    // place.
    co_await qorCall<&cBs01::coActMoveHead>(this, attackTime, delta, kEaseOut);
    breathRestart = 0;
    flameFlag = 0;
    // The body's animation is held at rate 0 after the fire; coBreathOut sets the rate back to 1
    // before it plays the end label.
    BossShared::setPartRate(*this, 0, 0.0f);
    playHeadAnim(Bs01Label::kBreathEndHead);
    setHeadSway(true);
    co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);
    setHeadSway(false);
    switchAction<&cBs01::coBreathOut>(this);
    co_return;
}

QorCo cBs01::coBreathOut(QorTask::QorCoArgs&) {
    QorVec3 h;
    getHeadOffset(&h);
    // The head returns to the rest offset from wherever the sweep left it, so a head that began
    // low ends raised. The move runs beside the body's end label, and both must finish before the
    // stay.
    startHeadMove(60.0f, kRestHead - h, kEaseInOut);
    BossShared::setPartRate(*this, 0, 1.0f);
    playObjSeq(breathLabel(kEnd), 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    playObjSeq(Bs01Label::kStayBody, 0);
    playHeadAnim(Bs01Label::kStayHead);
    while (isHeadMoveRunning()) co_await qorNextFrame();
    currentHeadMove = nullptr;
    setHeadSway(true);
    co_await qorCall<&cBsWork::coWaitProc>(this, 20.0f);
    setHeadSway(false);
    // Both values are written before the switch, since the stay that follows uses this attack's
    // waiting time.
    previousAction = currentAction;
    stayTime = getParam(kBreathWait);
    switchAction<&cBs01::coActStay>(this);
    co_return;
}

// Charges again after an interruption: 12 frames on the first head label, then four quarters of
// the frozen charge, so a tuning of 40 takes 52 frames. The body label starts at 12, past its
// lowering. Unlike coBreathIn it does not clear the ground fires, so those already recorded from
// this breath remain.
QorCo cBs01::coBreathReStart(QorTask::QorCoArgs&) {
    playSound(0x4d97489u, 0x8003);
    playSound(0x4dabccdu, 0x8004);
    playHeadAnim(Bs01Label::kBreathChargeHead1);
    co_await qorCall<&cBsWork::coWaitProc>(this, 12.0f);
    BossShared::playFromTime(*this, 0, breathLabel(kCharge), 12.0f);
    const float q = getParam(kFrozenCharge) * 0.25f;
    co_await qorCall<&cBsWork::coWaitProc>(this, q);
    // Starts at 1 because the first head label is already playing.
    for (int32_t stage = 1; stage < 4; ++stage) {
        playHeadAnim(kChargeHead[stage]);
        co_await qorCall<&cBsWork::coWaitProc>(this, q);
    }
    playObjSeq(breathLabel(kFire), 0);
    playHeadAnim(Bs01Label::kBreathHead);
    flameFlag = 1;
    groundFireFlag = 1;
    spawnBreath();
    // The time and the elapsed sweep stay: only the rest of the sweep is breathed.
    switchAction<&cBs01::coBreathAttackEnd>(this);
    co_return;
}

// Without the shell layer no breath appears, but the callers go on with the sweep and its timing.
void cBs01::spawnBreath() {
    if (!BossShared::hasSceneLayer(Bs01Esh::kShellLayer)) return;
    QorVec3 shot;
    getShotPos(&shot);
    const bool hard = isHardBossDifficulty();
    Bs01Esh::cBs01EshBreath::SPtr breath(new Bs01Esh::cBs01EshBreath(this, shot, hard, hard));
    addToSceneLayer(breath.get(), Bs01Esh::kShellLayer, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Call thunder

QorCo cBs01::coActCallThunder(QorTask::QorCoArgs&) {
    BossShared::playFromTime(*this, 0, Bs01Label::kCallthunderBody, 12.0f);
    QorVec3 h;
    // Kept for the end of the attack: the head goes back to the offset it had here, low or raised,
    // and not to the rest offset as after a breath.
    getHeadOffset(&h);
    headMoveElapsed = 0.0f;
    startHeadMove(60.0f, QorVec3(12.0f, 0.0f, 0.0f), kEaseInOut);
    // The sound comes 18 frames into the 60-frame head move, which is why the move runs on its own
    // instead of being awaited.
    co_await qorCall<&cBsWork::coWaitProc>(this, 18.0f);
    playSound(0x5040b5d5u, 0x8001);
    while (isHeadMoveRunning()) co_await qorNextFrame();
    currentHeadMove = nullptr;
    setHeadSway(true);
    co_await qorCall<&cBsWork::coWaitProc>(this, 30.0f);
    setHeadSway(false);
    playHeadAnim(Bs01Label::kCallthunderHead);
    // A volley lasts its warning, its strike and a pause. With 40, 20 and 30 the volleys are 90
    // frames apart, and 30 frames pass between the end of one strike and the next warning.
    const float period = getParam(kBoltInterval) + getParam(kBoltWarning) + getParam(kBolt);
    for (int volley = 0; volley < 3; ++volley) {
        callThunderOnPlayers();
        co_await qorCall<&cBsWork::coWaitProc>(this, period);
    }
    playHeadAnim(Bs01Label::kCallthunderEndHead);
    playObjSeq(Bs01Label::kCallthunderEndBody, 0);
    co_await qorCall<&cBsWork::coWaitProc>(this, 20.0f);
    headMoveElapsed = 0.0f;
    QorVec3 now;
    getHeadOffset(&now);
    co_await qorCall<&cBs01::coActMoveHead>(this, 60.0f, h - now, kEaseInOut);
    previousAction = currentAction;
    stayTime = getParam(kThunderWait);
    switchAction<&cBs01::coActStay>(this);
    co_return;
}

// Aims at no more than the first two players of the order by life. A player who is not alive is
// skipped but still uses up one of the two places. Positions are read anew for each volley.
void cBs01::callThunderOnPlayers() {
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    QorVec3 camera;
    getCameraPosition(camera);
    for (uint32_t i = 0; i < order.count && i < 2; ++i) {
        const uint32_t player = order.player[i];
        if (cWorkLinks::players().isPlayerNotAlive(player)) continue;
        QorVec3 p;
        cWorkLinks::players().playerCenter(p, player);
        // The search starts at the upper screen edge and not at the player, so a solid cell above
        // the player takes the bolt.
        p.y = camera.y + kScreenRangeY;
        const float warning = getParam(kBoltWarning);
        spawnThunder(findStrikeY(p), warning, getParam(kBolt));
        vibrate(0.25f, warning, kVibrationThunder);
    }
}

QorVec3 cBs01::findStrikeY(const QorVec3& p) {
    QorVec3 camera;
    getCameraPosition(camera);
    const float bottom = camera.y - kScreenRangeY;
    QorVec3 out = p;
    // The step equals the cell height, so no row is passed over.
    for (float y = p.y; y >= bottom; y -= 16.0f) {
        if (Bs01Esh::isSolidCell(p.x, y)) {
            // The upper edge of the cell: y 100 lies in cell 6, from 96 to 112, and gives (6 + 1)
            // * 16 = 112. The division truncates, so this counts on y being 0 or more.
            out.y = static_cast<float>((static_cast<int32_t>(y) / 16 + 1) * 16);
            break;
        }
    }
    return out;
}

void cBs01::spawnThunder(const QorVec3& pos, float warning, float strike) {
    if (!BossShared::hasSceneLayer(Bs01Esh::kShellLayer)) return;
    Bs01Esh::cBs01EshThunder::SPtr bolt(
        new Bs01Esh::cBs01EshThunder(this, pos, warning, strike, isHardBossDifficulty()));
    addToSceneLayer(bolt.get(), Bs01Esh::kShellLayer, nullptr);
}

// ---------------------------------------------------------------------------------------------
// The killer tail arrow

QorCo cBs01::coActKillerTailArrow(QorTask::QorCoArgs&) {
    switchAction<&cBs01::coArrowIn>(this);
    co_return;
}

QorCo cBs01::coArrowIn(QorTask::QorCoArgs&) {
    const bool hard = isHardBossDifficulty();
    setObjSeqVisible(true, 1);
    playObjSeq(Bs01Label::kKillertailBodyBackwing, 1);
    playObjSeq(Bs01Label::kKillertailBody, 0);
    getHeadOffset(&headHome);
    commandTail(cBs01Tail::kComeOut);
    // On normal the head label is held through the attack; on hard it is played anew for each
    // arrow, 20 frames before the warning ends.
    if (!hard) playHeadAnim(Bs01Label::kKillertailHead);
    const QorVec3 delta = headHome.y >= kRestY ? QorVec3(0.0f, kLowered, 0.0f) : QorVec3();
    co_await qorCall<&cBs01::coActMoveHead>(this, 60.0f, delta, kEaseInOut);
    co_await qorCall<&cBsWork::coWaitProc>(this, 20.0f);
    // Set before the switch because coArrowReStart enters coArrowAttackStart too, and there the
    // count and the times must carry on.
    arrowsFired = 0;
    headMoveElapsed = 0.0f;
    arrowWarningTime = getParam(kArrowWarning);
    attackTime = getParam(kArrow);
    switchAction<&cBs01::coArrowAttackStart>(this);
    co_return;
}

QorCo cBs01::coArrowAttackStart(QorTask::QorCoArgs&) {
    const bool hard = isHardBossDifficulty();
    arrowRestart = 1;
    arrowFlag = 1;
    const int32_t arrows = hard ? 3 : 1;
    const float interval = getParam(kArrowInterval);
    // The count is a member, so an attack interrupted during its second arrow on hard resumes at 1
    // and fires two more, not three.
    while (arrowsFired < arrows) {
        commandTail(cBs01Tail::kAttack);
        while (!isTailAttacking()) co_await qorNextFrame();
        co_await qorCall<&cBsWork::coWaitProc>(this, 20.0f);
        // The arrow gets the time that is left: with 100 in all and 40 elapsed it lasts 60.
        QorTWeakPointer<cEshWork> control = spawnTailArrow(arrowWarningTime, attackTime - headMoveElapsed);
        if (hard) {
            // The two waits add up to the warning, as in the other branch, provided the warning is
            // at least 20.
            co_await qorCall<&cBsWork::coWaitProc>(this, arrowWarningTime - 20.0f);
            playHeadAnim(Bs01Label::kKillertailHead);
            co_await qorCall<&cBsWork::coWaitProc>(this, 20.0f);
        } else {
            co_await qorCall<&cBsWork::coWaitProc>(this, arrowWarningTime);
        }
        vibrate(0.25f, attackTime, kVibrationArrow);
        // An arrow of no time has no recoil, rather than a division by zero.
        const float share = attackTime > 0.0f ? (attackTime - headMoveElapsed) / attackTime : 0.0f;
        // The recoil of all arrows adds up to 20: one push of 20 on normal, three of 20 / 3 on
        // hard. A resumed arrow adds only its remaining share; with 40 of 100 elapsed that is 0.6,
        // so 12 on normal and 4 on hard.
        co_await qorCall<&cBs01::coActMoveHead>(this, attackTime,
                                                QorVec3(share * (20.0f / static_cast<float>(arrows)), 0.0f, 0.0f),
                                                kEaseInOut);
        if (hard) playHeadAnim(Bs01Label::kKillertailEndHead);
        commandTail(cBs01Tail::kIdle);
        while (control.get() != nullptr) co_await qorNextFrame();
        co_await qorCall<&QorWorkBase::waitProc>(this, 40.0f);
        // The arrow counts only once its control is gone. Until then a restart repeats the same
        // arrow; afterwards the normal warning replaces the frozen one and the next arrow has its
        // full time.
        ++arrowsFired;
        arrowWarningTime = getParam(kArrowWarning);
        attackTime = getParam(kArrow);
        headMoveElapsed = 0.0f;
        co_await qorCall<&cBsWork::coWaitProc>(this, interval);
    }
    if (!hard) playHeadAnim(Bs01Label::kKillertailEndHead);
    switchAction<&cBs01::coArrowAttackEnd>(this);
    co_return;
}

QorCo cBs01::coArrowAttackEnd(QorTask::QorCoArgs&) {
    arrowRestart = 0;
    arrowFlag = 0;
    co_await qorCall<&cBsWork::coWaitProc>(this, 20.0f);
    commandTail(cBs01Tail::kGoBack);
    playObjSeq(Bs01Label::kKillertailEndBody, 0);
    BossShared::setPartRate(*this, 0, 0.0f);
    setObjSeqVisible(false, 1);
    // Takes back the 20 of recoil. The head stays at its lowered height, which coBreathIn and
    // coArrowIn both check for.
    co_await qorCall<&cBs01::coActMoveHead>(this, 60.0f, QorVec3(-20.0f, 0.0f, 0.0f), kEaseInOut);
    clearGroundFires();
    switchAction<&cBs01::coArrowOut>(this);
    co_return;
}

// Goes straight to the choice of the next attack after a fixed 60 frames, without a stay or a stay
// time. previousAction is recorded first, so that the choice already sees this attack as the last
// one.
QorCo cBs01::coArrowOut(QorTask::QorCoArgs&) {
    co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);
    previousAction = currentAction;
    co_await qorCall<&cBs01::coSetAct>(this);
    co_return;
}

// Gives the head 30 frames at rest, then rejoins the arrow loop with the frozen warning time.
// arrowsFired, attackTime and headMoveElapsed are left as they were.
QorCo cBs01::coArrowReStart(QorTask::QorCoArgs&) {
    playHeadAnim(Bs01Label::kStayHead);
    co_await qorCall<&cBsWork::coWaitProc>(this, 30.0f);
    if (!isHardBossDifficulty()) playHeadAnim(Bs01Label::kKillertailHead);
    arrowWarningTime = getParam(kFrozenArrowWarning);
    // The interrupted arrow is fired again with the time it had left.
    switchAction<&cBs01::coArrowAttackStart>(this);
    co_return;
}

// The result is weak, so the attack can wait for the control to disappear without keeping it
// alive. Without the shell layer it is empty, and that wait ends at once.
QorTWeakPointer<cEshWork> cBs01::spawnTailArrow(float warning, float duration) {
    if (!BossShared::hasSceneLayer(Bs01Esh::kShellLayer)) return {};
    QorVec3 at;
    getTailShotPos(&at);
    Bs01Esh::cBs01EshLaserCtrl::SPtr control(
        new Bs01Esh::cBs01EshLaserCtrl(this, at, warning, duration, isHardBossDifficulty()));
    addToSceneLayer(control.get(), Bs01Esh::kShellLayer, nullptr);
    return QorTWeakPointer<cEshWork>(control.get());
}

}  // namespace Bs01
