/*
 * Runs the head that rides on the column: it gets ready once the column is up, fires once if it
 * belongs to an attacker, and then waits to be shaken off, knocked up or ended. One action
 * coroutine at a time does the moving and posing, while three watchers in group 96 look at the
 * controller's state and the head's own flags and switch that action. Losing all life does not end
 * the head; it sets kBroken, which changes the poses until the missile itself ends. kDying marks
 * the real end and stops the watchers for state and breaking.
 */
#include "game/boss/bs06/cEmBs06MissileHead.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/boss/bs06/Bs06Labels.h"
#include "game/boss/bs06/Bs06ParamSheets.h"
#include "game/boss/bs06/cBs06.h"
#include "game/boss/bs06/cEmBs06MissileCtrl.h"
#include "game/boss/bs06/cEshBs06UnderShell.h"
#include "game/boss/bs06/cEshBs06UpShell.h"
#include "game/boss/common/BossShared.h"

namespace Bs06 {

namespace {

using Bs06Label::kTable;

constexpr uint32_t kLabelAppear = 19, kHeadLabelStay = 20, kLabelShot = 21, kLabelJump = 22, kLabelEnd = 23,
                   kLabelBreak = 24, kLabelBreakJump = 25, kLabelBreakEnd = 26;
constexpr uint32_t kHeadGroupWatch = 96;
constexpr HitParam::LifeRecord kHeadLife{6.0f, 0};
constexpr cHitWork::FreezeBox kHeadIce[] = {{0.0f, 16.0f, 48.0f, 32.0f}};
constexpr cHitWork::FreezeSpriteEntry kHeadFreeze[] = {
    {kHeadIce, 1, 0, kTable[Bs06Label::kMissileHeadFrozen], kTable[Bs06Label::kMissileHeadFrozen + 1], 0x01010010u, 0},
    {kHeadIce, 1, 0, kTable[Bs06Label::kMissileHeadBrokenFrozen], kTable[Bs06Label::kMissileHeadBrokenFrozen + 1],
     0x01010010u, 0},
};
constexpr float kJumpHeight = 48.0f;
// From this time of its end pose the head no longer carries anyone.
constexpr float kEndSolidUntil = 12.0f;

}  // namespace

cEmBs06MissileHead* cEmBs06MissileHead::create(QorTWeakPointer<cEmBs06MissileCtrl> owner, const QorVec3& pos) {
    if (!BossShared::hasSceneLayer(kLayer)) return nullptr;
    SPtr head(new cEmBs06MissileHead(owner, pos));
    addToSceneLayer(head.get(), kLayer, nullptr);
    return head.get();
}

cEmBs06MissileHead::cEmBs06MissileHead(QorTWeakPointer<cEmBs06MissileCtrl> o, const QorVec3& pos)
    : cEmBs06MissileSegment(o, pos) {
    HitParam::cHitParams& params = *getHitParams();
    params.lifeRecord = &kHeadLife;
    params.life = kHeadLife.maxLife;
    params.setDefenceTable(Bs06Record::kMissileHeadDefence);
    freezing().sprites = kHeadFreeze;
    freezing().spriteCount = 2;
    movement().body = {0.0f, -0.5f, 48.0f, 32.0f, 3, 2, Bs06Record::kBodySkipMask};
    movement().centerOffset = QorVec3(0.0f, 16.0f, 0.0f);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    // Gravity and solid boxes together keep the head on the column's top, so it needs no rise
    // track of its own.
    movement().flags |= kMoveMap | kMoveSolidBoxes | kMoveGravity;
    movement().flags &= ~kMoveFriction;
    createObjSeq(cBs06::kOsbName, kRenderPass, 0);
    playObjSeq(kTable[kLabelAppear], 0);
    attachHitParamsToObjSeq(0);
    visible = 1;
    addObjAdjust(kSolidBox, kCellSolid, kSolidKey);
    startCo<&cEmBs06MissileHead::coActApp>(this, kGroupAction);
    startCo<&cEmBs06MissileHead::coChechDead>(this, kHeadGroupWatch);
    startCo<&cEmBs06MissileHead::coChechState>(this, kHeadGroupWatch);
    startCo<&cEmBs06MissileHead::coChechBreakKeep>(this, kHeadGroupWatch);
}

void cEmBs06MissileHead::onFreezeStart() {
    // coActBreak may have hidden the head while the column shook, and a frozen head has to be
    // seen.
    visible = 1;
    cEmBs06MissileSegment::onFreezeStart();
}

void cEmBs06MissileHead::onDead() {
    // Marks the head and leaves the change of pose to coChechBreakKeep, which also waits out a
    // freeze.
    if (!hasFlag(kDying) && !hasFlag(kBroken)) setFlag(kBroken);
}

bool cEmBs06MissileHead::isHard() const {
    const cEmBs06MissileCtrl* ctrl = owner.get();
    return ctrl != nullptr && ctrl->isHardDifficulty();
}

bool cEmBs06MissileHead::isAppearDone() const {
    // A missing pose has a length of 0: it counts as over rather than dividing by it, so that
    // the missile set still completes.
    if (getObjSeqPlayer(0) == nullptr) return true;
    const float length = BossShared::labelLength(*this, 0, getObjSeqLabel(0));
    if (length <= 0.0f) return true;
    const float t = BossShared::partTime(*this, 0);
    // True when the time is a whole multiple of the pose's length, time 0 included. With a length
    // of 40, time 100 leaves 20 and waits, while time 120 leaves 0 and passes. The standing pose
    // thus follows on from the end of a full loop.
    return t - length * std::floor(t / length) <= 0.0f;
}

QorCo cEmBs06MissileHead::coActApp(QorTask::QorCoArgs&) {
    for (;;) {
        const cEmBs06MissileCtrl* ctrl = owner.get();
        // A lost controller or a lost body ends the wait too, so the head cannot hang here.
        if (ctrl == nullptr || ctrl->isBodyAppeared()) break;
        co_await qorNextFrame();
    }
    while (!isAppearDone()) co_await qorNextFrame();
    hits().flags |= kHitActive;
    playObjSeq(kTable[kHeadLabelStay], 0);
    // Releases the controller's coActApp, which starts counting towards the shake.
    setFlag(kReady);
    const cEmBs06MissileCtrl* ctrl = owner.get();
    if (ctrl == nullptr || ctrl->attacker == 1) switchAction<&cEmBs06MissileHead::coActAttack>(this);
    else switchAction<&cEmBs06MissileHead::coActStay>(this);
    co_return;
}

QorCo cEmBs06MissileHead::coActStay(QorTask::QorCoArgs&) {
    headMode = kModeStay;
    // The broken pose is chosen here as well, because coChechBreakKeep switches to this action to
    // cut an attack short.
    playObjSeq(kTable[hasFlag(kBroken) ? kLabelBreak : kHeadLabelStay], 0);
    for (;;) co_await qorNextFrame();
}

// Fires one volley and goes back to standing. A head broken during the wait is switched away by
// coChechBreakKeep before it has fired.
QorCo cEmBs06MissileHead::coActAttack(QorTask::QorCoArgs&) {
    headMode = kModeAttack;
    const bool hard = isHard();
    co_await qorCall<&QorWorkBase::waitProc>(this, Bs06Param::read(Bs06Param::kMissileAttackWait, hard));
    playObjSeq(kTable[kLabelShot], 0);

    const QorVec3 p = getPosition();
    QorVec3 node;
    getObjSeqNodePosition(node, hashName("shell0"), 0);
    UnderShellArgs under;
    // The node position is relative to the head: a head at x 100, y 50 with the node at 0, 20
    // drops its shell from 100, 70.
    under.pos = QorVec3(p.x + node.x, p.y + node.y, p.z + node.z);
    under.underMode = cEshBs06UnderShell::kFalling;
    under.acceleration = Bs06Param::read(Bs06Param::kUnderShellAccel, hard);
    cEshBs06UnderShell::create(under);
    SePlayer se;
    playSe(se, 0xe3d747dfu, 0x8003, 0.0f);
    // On hard a second shell goes up from 32 above the head's foot, the height of its body box.
    if (hard) {
        playSe(se, 0xea792dfbu, 0x8001, 0.0f);
        UpShellArgs up;
        up.owner = QorTWeakPointer<cEmBs06MissileHead>(this);
        up.pos = QorVec3(p.x, p.y + 32.0f, p.z);
        up.time = Bs06Param::read(Bs06Param::kUpShellTime, hard);
        up.warning = Bs06Param::read(Bs06Param::kUpShellWarning, hard);
        cEshBs06UpShell::create(up);
    }
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    switchAction<&cEmBs06MissileHead::coActStay>(this);
    co_return;
}

// Hands the picture of the head over to the column during the shake and decides who draws the end.
// A head still hidden at the collapse ends at once, as the column's end pose includes it; a
// visible one plays its own end.
QorCo cEmBs06MissileHead::coActBreak(QorTask::QorCoArgs&) {
    headMode = kModeEnd;
    // While its column shakes, the column's pose shows the head; the head shows itself again
    // when the column is frozen or goes.
    for (;;) {
        if (stateIs(cEmBs06MissileCtrl::kCollapse) || stateIs(cEmBs06MissileCtrl::kJump)) break;
        const cEmBs06MissileCtrl* ctrl = owner.get();
        if (ctrl->isBodyDying()) {
            visible = 1;
            break;
        }
        visible = ctrl->isBodyFrozen() ? 1 : 0;
        co_await qorNextFrame();
    }
    // If the column died early, the head stands on alone here until the controller reaches
    // collapse, jump or death. After a collapse or a jump this wait passes straight through.
    while (!stateIs(cEmBs06MissileCtrl::kCollapse) && !stateIs(cEmBs06MissileCtrl::kJump) &&
           !stateIs(cEmBs06MissileCtrl::kDead))
        co_await qorNextFrame();
    if (visible == 0) {
        requestEnd();
        co_return;
    }
    switchAction<&cEmBs06MissileHead::coActDead>(this);
    co_return;
}

QorCo cEmBs06MissileHead::coActJump(QorTask::QorCoArgs&) {
    // Gravity goes first, or it would pull against the upward track.
    movement().flags &= ~kMoveGravity;
    headMode = kModeJump;
    playObjSeq(kTable[hasFlag(kBroken) ? kLabelBreakJump : kLabelJump], 0);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerate, 0, kJumpHeight,
                     Bs06Param::read(Bs06Param::kMissileJumpTime, isHard()));
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    setFlag(kReady);
    switchAction<&cEmBs06MissileHead::coActDead>(this);
    co_return;
}

QorCo cEmBs06MissileHead::coActDead(QorTask::QorCoArgs&) {
    headMode = kModeEnd;
    // Set before the first wait, so the watchers see the end already under way.
    setFlag(kDying);
    motion.stopMove(QorObjMotion::kPositionY);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    // A head that never came up leaves without an end pose, but its solid box still has to be
    // removed.
    if (!hasRisen()) {
        removeObjAdjust(kSolidKey);
        requestEnd();
        co_return;
    }
    visible = 1;
    playObjSeq(kTable[hasFlag(kBroken) ? kLabelBreakEnd : kLabelEnd], 0);
    while (isObjSeqPlaying(0) && BossShared::partTime(*this, 0) < kEndSolidUntil) co_await qorNextFrame();
    removeObjAdjust(kSolidKey);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

QorCo cEmBs06MissileHead::coChechDead(QorTask::QorCoArgs&) {
    for (;;) {
        if (stateIs(cEmBs06MissileCtrl::kDead) && !hasFlag(kDying)) {
            // Unlike the other two watchers this one does not wait for a thaw: death breaks the
            // ice.
            breakFreeze();
            setFlag(kDying);
            hits().flags &= static_cast<uint8_t>(~kHitActive);
            switchAction<&cEmBs06MissileHead::coActDead>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEmBs06MissileHead::coChechState(QorTask::QorCoArgs&) {
    for (;;) {
        if (hasFlag(kDying)) co_return;
        // A frozen head puts the change off and takes whatever state holds when it thaws. If shake
        // has turned into jump by then, it goes straight to the jump.
        if (!isFrozen()) {
            if (stateIs(cEmBs06MissileCtrl::kShake) || stateIs(cEmBs06MissileCtrl::kCollapse)) {
                switchAction<&cEmBs06MissileHead::coActBreak>(this);
                // The watcher stops after one switch, so coActBreak has to look for a later jump
                // by itself.
                co_return;
            }
            if (stateIs(cEmBs06MissileCtrl::kJump)) {
                switchAction<&cEmBs06MissileHead::coActJump>(this);
                co_return;
            }
        }
        co_await qorNextFrame();
    }
}

// Turns a freshly broken head to its broken pose once and stops it being hit. While the appearing
// pose plays nothing matches, and the check repeats until the head stands, attacks or jumps.
QorCo cEmBs06MissileHead::coChechBreakKeep(QorTask::QorCoArgs&) {
    for (;;) {
        if (hasFlag(kDying)) co_return;
        if (!isFrozen() && hasFlag(kBroken)) {
            const uint32_t label = getObjSeqLabel(0);
            if (label == kTable[kLabelJump].word) {
                hits().flags &= static_cast<uint8_t>(~kHitActive);
                // Keeps the time already reached, so the jump carries on in its broken form
                // instead of starting over.
                BossShared::playFromTime(*this, 0, kTable[kLabelBreakJump], BossShared::partTime(*this, 0));
                co_return;
            }
            // Tested before the standing pose, because an attacker waiting to fire still shows
            // that pose and must have its attack stopped, not just its picture changed.
            if (headMode == kModeAttack) {
                hits().flags &= static_cast<uint8_t>(~kHitActive);
                switchAction<&cEmBs06MissileHead::coActStay>(this);
                co_return;
            }
            if (label == kTable[kHeadLabelStay].word) {
                hits().flags &= static_cast<uint8_t>(~kHitActive);
                playObjSeq(kTable[kLabelBreak], 0);
                co_return;
            }
        }
        co_await qorNextFrame();
    }
}

}  // namespace Bs06
