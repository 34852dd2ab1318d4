/*
 * Runs the column of one missile as a chain of action coroutines: wait for the controller's rise
 * state, come up, stand, shake and leave. The column polls the controller's state through its weak
 * owner pointer and answers with the kAppeared and kDying flags, which the controller reads back.
 * A second coroutine in group 96 runs beside that chain and cuts it short on a jump or a death.
 * coActDead sets kDying first, and both onDead and the watcher test it, so an end under way is not
 * started again.
 */
#include "game/boss/bs06/cEmBs06MissileBody.h"

#include <string>

#include "engine/core/QorHashName.h"
#include "game/boss/bs06/Bs06Labels.h"
#include "game/boss/bs06/Bs06ParamSheets.h"
#include "game/boss/bs06/cBs06.h"
#include "game/boss/bs06/cBs06EffSand.h"
#include "game/boss/bs06/cEmBs06MissileCtrl.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Bs06 {

namespace {

using Bs06Label::kTable;

constexpr uint32_t kLabelBody = 27, kLabelBodyEnd = 28, kLabelShake0 = 29, kLabelShake1 = 30, kLabelShake2 = 31,
                   kLabelEndWithHead = 32;
constexpr HitParam::LifeRecord kLife{24.0f, 0};
constexpr cHitWork::FreezeBox kIce[] = {{0.0f, 64.0f, 48.0f, 128.0f}};
constexpr cHitWork::FreezeSpriteEntry kFreeze{kIce, 1, 0, kTable[Bs06Label::kMissileBodyFrozen],
                                              kTable[Bs06Label::kMissileBodyFrozen + 1], 0x01010010u, 0};

// Compares the label now on part 0, so that a loop can switch poses once instead of restarting one
// on every pass.
bool plays(const cWork& w, uint32_t position) { return w.getObjSeqLabel(0) == kTable[position].word; }

}  // namespace

cEmBs06MissileBody* cEmBs06MissileBody::create(QorTWeakPointer<cEmBs06MissileCtrl> owner, const QorVec3& pos,
                                               uint8_t unused, float riseHeight) {
    if (!BossShared::hasSceneLayer(kLayer)) return nullptr;
    // The local pointer lets go on return, so the scene layer has to take the column before that.
    SPtr body(new cEmBs06MissileBody(owner, pos, unused, riseHeight));
    addToSceneLayer(body.get(), kLayer, nullptr);
    return body.get();
}

cEmBs06MissileBody::cEmBs06MissileBody(QorTWeakPointer<cEmBs06MissileCtrl> o, const QorVec3& pos, uint8_t,
                                       float rise)
    : cEmBs06MissileSegment(o, pos), riseHeight(rise) {
    HitParam::cHitParams& params = *getHitParams();
    params.lifeRecord = &kLife;
    params.life = kLife.maxLife;
    params.setDefenceTable(Bs06Record::kMissileBodyDefence);
    freezing().sprites = &kFreeze;
    freezing().spriteCount = 1;
    movement().body = {0.0f, -0.5f, 48.0f, 128.0f, 3, 8, Bs06Record::kBodySkipMask};
    movement().centerOffset = QorVec3(0.0f, 64.0f, 0.0f);
    // Not hittable while buried; coActApp switches this on when the rise starts.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    // Without gravity the height comes from the motion tracks alone, so the column neither sinks
    // back nor drops while it waits.
    movement().flags &= ~(kMoveGravity | kMoveFriction);
    createObjSeq(cBs06::kOsbName, kRenderPass, 0);
    playObjSeq(kTable[kLabelBody], 0);
    attachHitParamsToObjSeq(0);
    visible = 1;
    addObjAdjust(kSolidBox, kCellSolid, kSolidKey);
    startCo<&cEmBs06MissileBody::coActApp>(this, kGroupAction);
    startCo<&cEmBs06MissileBody::coChechBombBreak>(this, 96);
}

cEmBs06MissileBody::~cEmBs06MissileBody() { sand = {}; }

void cEmBs06MissileBody::onDead() {
    if (hasFlag(kDying)) return;
    switchAction<&cEmBs06MissileBody::coActDead>(this);
}

// The last character becomes the missile number's digit, so missile 3 gets an id ending in 03 and
// the columns can be cancelled one by one. Without a controller the digit is 0. Start and cancel
// must both use this id.
uint32_t cEmBs06MissileBody::vibrationId() const {
    const cEmBs06MissileCtrl* ctrl = owner.get();
    std::string id = "Bs06 ファラオミサイル00";
    id.back() = static_cast<char>('0' + (ctrl != nullptr ? ctrl->missileNo % 10 : 0));
    return hashName(id.c_str());
}

QorVec3 cEmBs06MissileBody::getSandPosition() {
    if (const cEmBs06MissileCtrl* ctrl = owner.get()) {
        const QorVec3 c = ctrl->getPosition();
        return QorVec3(c.x, c.y + 160.0f, c.z);
    }
    const QorVec3 p = getPosition();
    QorVec3 camera;
    getCameraPosition(camera);
    // The floor search starts from the body's own position, so the body is moved for a moment to
    // 48 above the camera's lower range, and put back before returning.
    motion.setPosition(QorVec3(p.x, camera.y - kScreenRangeY + 48.0f, p.z));
    const float floorY = findFloorY();
    motion.setPosition(p);
    return QorVec3(p.x, floorY, p.z);
}

void cEmBs06MissileBody::startSand() {
    // One sand effect at a time: a column ended while its rising sand still boils keeps using that
    // one.
    if (sand.get() != nullptr) return;
    Bs06EffArgs args;
    args.owner = QorTWeakPointer<cHitWork>(this);
    args.pos = getSandPosition();
    sand = QorTWeakPointer<cBs06EffSand>(cBs06EffSand::create(args));
}

// The column counts as appeared when the rise is over and the sand has gone too. The controller
// waits for that flag, so the time the sand needs to fade also delays the shake and the head's
// attack.
QorCo cEmBs06MissileBody::coActApp(QorTask::QorCoArgs&) {
    while (!stateIs(cEmBs06MissileCtrl::kAppear)) co_await qorNextFrame();
    startSand();
    co_await qorCall<&QorWorkBase::waitProc>(this, 60.0f);

    const cEmBs06MissileCtrl* ctrl = owner.get();
    const float riseTime = Bs06Param::read(Bs06Param::kMissileRiseTime, ctrl != nullptr && ctrl->isHardDifficulty());
    SePlayer se;
    playSe(se, 0x2a83e551u, 0x8001, 0.0f);
    if (ctrl != nullptr) requestVibration({0.25f, 30.0f, 1, vibrationId(), kAlivePlayers});
    hits().flags |= kHitActive;
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kLinear, 0, riseHeight, riseTime);
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    // Asks the effect to finish by itself; the weak pointer turns null once it has gone.
    if (cBs06EffSand* s = sand.get()) s->stopRequested = 1;
    while (sand.get() != nullptr) co_await qorNextFrame();
    sand = {};
    setFlag(kAppeared);
    switchAction<&cEmBs06MissileBody::coActStay>(this);
    co_return;
}

QorCo cEmBs06MissileBody::coActStay(QorTask::QorCoArgs&) {
    for (;;) {
        if (stateIs(cEmBs06MissileCtrl::kShake)) {
            switchAction<&cEmBs06MissileBody::coActBreakReady>(this);
            co_return;
        }
        if (stateIs(cEmBs06MissileCtrl::kCollapse)) {
            switchAction<&cEmBs06MissileBody::coActDead>(this);
            co_return;
        }
        if (hasFlag(kDying)) co_return;
        co_await qorNextFrame();
    }
}

// Picks among three shaking poses: head intact, head broken, or no head. It keeps checking,
// because the head can be frozen, thaw or die while the column shakes.
QorCo cEmBs06MissileBody::coActBreakReady(QorTask::QorCoArgs&) {
    const auto headOut = [this] {
        const cEmBs06MissileCtrl* ctrl = owner.get();
        return ctrl == nullptr || ctrl->isHeadDying() || ctrl->isHeadFrozen();
    };
    const auto headBroken = [this] {
        const cEmBs06MissileCtrl* ctrl = owner.get();
        return ctrl != nullptr && ctrl->isHeadBroken();
    };
    playObjSeq(kTable[kLabelShake0], 0);
    // A head that is out is tested first, so one both broken and frozen still gets the headless
    // pose.
    if (headOut()) playObjSeq(kTable[kLabelShake2], 0);
    else if (headBroken()) playObjSeq(kTable[kLabelShake1], 0);
    for (;;) {
        if (stateIs(cEmBs06MissileCtrl::kCollapse)) {
            switchAction<&cEmBs06MissileBody::coActDead>(this);
            co_return;
        }
        // The shake shows the head only while the head stands on the column.
        if (headOut() && (plays(*this, kLabelShake0) || plays(*this, kLabelShake1))) {
            // Starts the other pose at the time the current one has reached, so the shake goes on
            // without a jump.
            BossShared::playFromTime(*this, 0, kTable[kLabelShake2], BossShared::partTime(*this, 0));
        } else if (!headOut() && plays(*this, kLabelShake2)) {
            BossShared::playFromTime(*this, 0, labelAt(kTable, headBroken() ? kLabelShake1 : kLabelShake0),
                                     BossShared::partTime(*this, 0));
        }
        co_await qorNextFrame();
    }
}

QorCo cEmBs06MissileBody::coActDead(QorTask::QorCoArgs&) {
    setFlag(kDying);
    // A column that has not risen has nothing to show, so it leaves without pose, sound or sand.
    if (!hasRisen()) {
        hits().flags &= static_cast<uint8_t>(~kHitActive);
        requestEnd();
        co_return;
    }
    const cEmBs06MissileCtrl* ctrl = owner.get();
    if (ctrl != nullptr) cancelVibration(vibrationId());
    // The end pose draws the head for an attacker whose head is neither dying nor frozen. In the
    // other cases the head draws its own end, and using this pose would show it twice.
    const bool withHead = ctrl != nullptr && !ctrl->isHeadDying() && !ctrl->isHeadFrozen() && ctrl->attacker == 1;
    playObjSeq(kTable[withHead ? kLabelEndWithHead : kLabelBodyEnd], 0);
    SePlayer se;
    playSe(se, 0xba2f8149u, 0x8001, 0.0f);
    // The solid top goes before the throw, otherwise the column would carry its riders up with it.
    removeObjAdjust(kSolidKey);
    // Drops a rise that is still running before the throw starts its own track on the same axis.
    motion.stopMove(QorObjMotion::kPositionY);
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    startSand();
    // The column is blown off its foot and thrown up out of sight.
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kAccelerate, 0, riseHeight, 30.0f);
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    if (cBs06EffSand* s = sand.get()) s->stopRequested = 1;
    while (sand.get() != nullptr) co_await qorNextFrame();
    sand = {};
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    requestEnd();
    co_return;
}

QorCo cEmBs06MissileBody::coChechBombBreak(QorTask::QorCoArgs&) {
    for (;;) {
        if (hasFlag(kDying)) co_return;
        if (stateIs(cEmBs06MissileCtrl::kJump) || stateIs(cEmBs06MissileCtrl::kDead)) {
            // The ice is broken before the switch, so a frozen column also obeys the jump or the
            // death.
            breakFreeze();
            switchAction<&cEmBs06MissileBody::coActDead>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

}  // namespace Bs06
