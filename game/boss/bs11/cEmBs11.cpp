/*
 * Builds the boss's head and its neck, turns commands into request bits, and picks the sprites,
 * sounds and freeze handling that go with the current state. The normal entry is create, which
 * puts the head in its scene layer and only then links the boss, so nothing in the constructor can
 * use the boss. From there requestFlags carries what is asked for and stateWord what is being
 * done. The look callbacks read both of these, plus the head sprite's own label, so the neck
 * follows the head without being told. Boss lookups go through a weak pointer and have a fallback
 * for a boss that is gone.
 */
#include "game/boss/bs11/cEmBs11.h"

#include <cstdlib>
#include <iterator>

#include "game/boss/bs11/Bs11Labels.h"
#include "game/boss/bs11/cBs11RoomLinks.h"
#include "game/boss/bs11/cBs11_Base.h"
#include "game/boss/bs11/cEsh_Base.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/sheets/cParamSheet.h"

QOR_DEFINE_ABSTRACT_DTI(cEmBs11, QorTaskNode, "cEmBs11")

using EmBs11::ObjLink::cControl;
using EmBs11::ObjLink::cData;
using EmBs11::ObjLink::cLook;
using namespace Bs11Label;

// Each pose lists control points 0 to 3 as offsets from the head's position, written for the
// unmirrored facing. The chain's fifth point belongs to no pose.
const cEmBs11::Pose cEmBs11::kPoseHome = {{82, 16, 0}, {10, 0, 0}, {-28, 0, 0}, {-92, 0, 0}};
const cEmBs11::Pose cEmBs11::kPoseRaised = {{88, 80, 0}, {22, 25, 0}, {-28, 0, 0}, {-92, 0, 0}};
const cEmBs11::Pose cEmBs11::kPoseSlam = {{55, 132, 0}, {70, 26, 0}, {-10, 20, 0}, {-92, 0, 0}};
const cEmBs11::Pose cEmBs11::kPoseShockWave = {{96, 20, 0}, {20, 0, 0}, {-48, 0, 0}, {-92, 0, 0}};
const cEmBs11::Pose cEmBs11::kPoseBite = {{64, 0, 0}, {-8, 0, 0}, {-48, 0, 0}, {-92, 0, 0}};
const cEmBs11::Pose cEmBs11::kPoseEnergyLow = {{82, 16, 0}, {20, 0, 0}, {-28, 0, 0}, {-92, 0, 0}};
// All four points lie on the line y = 0, at or behind the -92 where the home pose ends, so the
// neck is folded back instead of raised.
const cEmBs11::Pose cEmBs11::kPoseExit = {{-92, 0, 0}, {-284, 0, 0}, {-284, 0, 0}, {-284, 0, 0}};

namespace {

// {lookAngle, tailLength, linkLength} by bucket.
struct LookRow {
    float angle;
    float tail;
    float link;
};
// Rows are picked by the bucket from angleToBucket, and row 0 doubles as the default when there is
// no head or no special look.
constexpr LookRow kHeadLooks[4] = {{180, 30, 0}, {198, 30, 0}, {216, 30, 0}, {236, 30, 0}};
constexpr LookRow kBodyRows[4] = {{180, 28, 30}, {194, 28, 30}, {210, 28, 34}, {236, 32, 44}};
// Differs from kBodyRows only in the link length of buckets 2 and 3, which stays at 30 instead of
// growing to 34 and 44.
constexpr LookRow kBodySwingRows[4] = {{180, 28, 30}, {194, 28, 30}, {210, 28, 30}, {236, 32, 30}};
constexpr LookRow kJointRows[4] = {{180, 30, 18}, {204, 30, 18}, {228, 30, 18}, {240, 30, 18}};

void setLook(cLook& out, const LookRow& row) {
    out.lookAngle = row.angle;
    out.unused = 0.0f;
    out.tailLength = row.tail;
    out.linkLength = row.link;
}

struct Bs11Cue {
    uint32_t label;
    uint32_t bank;
};
// One call starts every row of a list, so a row is a layer of the same effect and not an
// alternative to the others.
constexpr Bs11Cue kSeTackle[] = {{0x7bd79864u, 0x8003}, {0x7bd8e0a8u, 0x8004}, {0x7bd70f3fu, 0x8001}};
constexpr Bs11Cue kSeMove[] = {{0x5b40f6ffu, 0x8003}, {0x5b423f43u, 0x8004}};
constexpr Bs11Cue kSeRoar[] = {{0x0dda3eaeu, 0x8002}, {0x0dda3f3bu, 0x8003}, {0x0ddb877fu, 0x8004}, {0x0dd9b616u, 0x8001}};
constexpr Bs11Cue kSeBiteStandby[] = {{0xc47e2173u, 0x8004}, {0xc47c500au, 0x8001}};
constexpr Bs11Cue kSeDead[] = {{0x53641c1fu, 0x8003}, {0x536392fau, 0x8001}};
constexpr Bs11Cue kSeDeadAssault[] = {{0x6c6f00e4u, 0x8004}, {0x6c6d2f7bu, 0x8001}};
constexpr Bs11Cue kSeChargeFire[] = {{0x4e06a1b6u, 0x8003}, {0x4e07e9fau, 0x8004}, {0x4e061891u, 0x8001}};
constexpr Bs11Cue kSeFireShot[] = {{0x6d55ccf6u, 0x8003}, {0x6d57153au, 0x8004}, {0x6d5543d1u, 0x8001}};
constexpr Bs11Cue kSeSlamRaise[] = {{0x6b2cea8cu, 0x8003}, {0x6b2e32d0u, 0x8004}, {0x6b2c6167u, 0x8001}};
constexpr Bs11Cue kSeSlamSwing[] = {{0xe1f54896u, 0x8004}, {0xe1f3772du, 0x8001}};
constexpr Bs11Cue kSeSlamImpact[] = {{0xeeecd6e2u, 0x8003}, {0xeeee1f26u, 0x8004}, {0xeeec4dbdu, 0x8001}};
constexpr Bs11Cue kSeChargeShock[] = {{0x2dc3ce7cu, 0x8003}, {0x2dc516c0u, 0x8004}, {0x2dc34557u, 0x8001}};
constexpr Bs11Cue kSeBite[] = {{0xf0539e9fu, 0x8003}, {0xf054e6e3u, 0x8004}, {0xf053157au, 0x8001}};

template <size_t N>
void playCues(cWork& work, const Bs11Cue (&cues)[N]) {
    for (const Bs11Cue& c : cues) {
        // The player handle lives for one pass of the loop, so these cues cannot be stopped or
        // adjusted through it afterwards.
        cWork::SePlayer dropped;
        work.playSe(dropped, c.label, c.bank, 0.0f);
    }
}

// The labels of the head's death and revival, which the neck follows.
constexpr uint32_t kDeadHeadLabels[4] = {kHeadDead.word, kHeadStep.word, kHeadRevive1.word, kHeadRevive2.word};

// The result is also the column into kBodyDeadLooks and kJointDeadLooks, so the label order above
// must match those tables. It is -1 for any other label, which means the neck takes its normal
// look.
int32_t deadLookIndex(uint32_t headLabel) {
    for (int32_t k = 0; k < 4; ++k) {
        if (kDeadHeadLabels[k] == headLabel) return k;
    }
    return -1;
}

}  // namespace

// Ends the footing with the record, so setting freezingInfo to null is enough to remove it. A
// footing that has already gone reads as null and is skipped.
cEmBs11::cFreezingInfo::~cFreezingInfo() {
    if (cWork* f = footing.get()) f->requestEnd();
    footing = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Construction

cEmBs11::cEmBs11(const QorVec3& pos, int32_t p0, int32_t p1, int32_t p2, int32_t p3, int32_t layer)
    : cEmWork(p0, p1, p2, p3, static_cast<uint32_t>(layer)) {
    reservedWord = kKindBoss;
    // This flag mirrors x in getLeadPartPosBy. The chain itself keeps unmirrored offsets.
    if (p1 == 1) movement().directionFlags = 1;
    setPosition(pos);
    homePosition = pos;

    // The body member is a weak pointer and does not keep the body alive. The shared pointer made
    // holds it while it is added as a child and given to the chain below.
    cBody::SPtr made(new cBody(static_cast<uint32_t>(p1), this));
    addChildWork(made.get(), nullptr);
    body = made.get();

    createObjSeq(kHeadOsb, kRenderPass, 0);
    playStayLook();
    attachHitParamsToObjSeq(0);

    chainControl = new cControl(this);
    // Segment 0 belongs to the head itself. The remaining fourteen belong to the body, key 1 with
    // the body look and keys 2 to 14 with the joint look, each linked to the one before it.
    cData* previous = chainControl->addSegment(this, nullptr, 0);
    previous->lookCallback = &cEmBs11::lookHeadSegment;
    for (uint32_t key = 1; key < kSegmentCount; ++key) {
        previous = chainControl->addSegment(made.get(), previous, key);
        previous->lookCallback = key == 1 ? &cEmBs11::lookBodySegment : &cEmBs11::lookJointSegment;
    }
    // The order matters because poses address the points by index: the four home points become 0
    // to 3, and the far end at -540 becomes 4.
    for (const QorVec3& p : kPoseHome) chainControl->addPathPoint(p.x, p.y);
    chainControl->addPathPoint(-540.0f, 0.0f);
    // A head that starts retracted lies pulled back along its neck line.
    if (p0 == 1) {
        // Only points 0 to 3 are overwritten, so the far end stays at -540.
        for (uint32_t i = 0; i < 4; ++i) chainControl->points[i]->pos = kPoseExit[i];
    }

    // Started last, once the sprite, the body and the chain with all its points exist. The boss is
    // still unset here.
    startCo<&cEmBs11::coMain>(this, 0);
    startCo<&cEmBs11::coCheck>(this, kGroupCheck);
    startCo<&cEmBs11::coPost>(this, kGroupPost);
}

// Releasing freezingInfo also ends a footing left over from a freeze. The body is asked to end
// explicitly because the head's pointer to it is weak.
cEmBs11::~cEmBs11() {
    if (cBody* b = body.get()) b->requestEnd();
    freezingInfo = nullptr;
    chainControl = nullptr;
    boss = nullptr;
    body = nullptr;
    heldShells[0] = nullptr;
    heldShells[1] = nullptr;
}

void cEmBs11::initCreateParams(cCreateParam& out) { out = cCreateParam(); }

// Returns null when the scene layer is missing. The returned raw pointer holds no reference, since
// the local shared pointer is released on return.
cEmBs11* cEmBs11::create(const cCreateParam& param) {
    // A head outside the tree would never step.
    if (!BossShared::hasSceneLayer(kSceneLayer)) return nullptr;
    SPtr head(new cEmBs11(param.position, param.params[0], param.params[1], param.params[2], param.params[3],
                          param.drawLayer));
    QorWorkBase::addToSceneLayer(head.get(), kSceneLayer, nullptr);
    head->linkToBoss(param);
    return head.get();
}

void cEmBs11::linkToBoss(const cCreateParam& param) {
    // Stored before the body is notified, so a body that asks its head for the boss at that moment
    // gets the new one.
    boss = param.boss;
    if (cBody* b = body.get()) b->onLinkedToHead();
}

// ---------------------------------------------------------------------------------------------
// Commands and queries

void cEmBs11::requestAction(int32_t command) {
    // What each command does to the request word: the bits it sets, then those it clears.
    struct Effect {
        int32_t command;
        uint32_t set;
        uint32_t clear;
    };
    // A new command must take the next value of the enum and the next row here, since
    // requestAction uses the command as the index without searching.
    static constexpr Effect kEffects[] = {
        {kCmdCancel, kReqCancel, 0},
        {kCmdApp, kReqApp, 0},
        {kCmdRoar, kReqRoar, 0},
        {kCmdExit, kReqExit, 0},
        {kCmdFullRevival, kReqRevive | kReqFullRevival, 0},
        {kCmdRevive, kReqRevive, 0},
        {kCmdAssault, kReqAssault, 0},
        {kCmdFlame, kReqFlame, 0},
        {kCmdSlam, kReqSlam, 0},
        {kCmdShockWave, kReqShockWave, 0},
        {kCmdBiting, kReqBiting, 0},
        {kCmdEnergy, kReqEnergy, 0},
        {kCmdJavelin, kReqJavelin, 0},
        {kCmdDamageDefMove, kReqDamageDefMove, 0},
        {kCmdNoticeShot, kReqNoticeShot, 0},
        {kCmdNoticeDamage, kReqNoticeDamage, 0},
        {kCmdAssaultGo, kReqAssaultGo, 0},
        {kCmdRelease, kReqRelease, 0},
        {kCmdKnockBackOnly, kReqKnockBackOnly, 0},
        {kCmdStoneOn, kReqStone, 0},
        {kCmdStoneOff, 0, kReqStone},
        {kCmdTempExit, kReqTempExit, 0},
        {kCmdTempExitEnd, 0, kReqTempExit | kReqTempExitRunning},
    };
    static_assert(
        [] {
            // Checks at build time that row i holds command i, so a row inserted or moved out of
            // order stops the build.
            for (size_t i = 0; i < std::size(kEffects); ++i)
                if (kEffects[i].command != static_cast<int32_t>(i)) return false;
            return true;
        }(),
        "the rows are indexed by command");
    // Raised before the range check and kept until the frame's end. Until then isState and
    // isWaitingState answer false, so a caller that has just sent a command cannot mistake the old
    // state for the answer to it.
    requestFlags |= kReqPending;
    // Any other value only marks a request, which the frame's end clears.
    if (command < 0 || command >= static_cast<int32_t>(std::size(kEffects))) return;
    // Sets first, then clears. Full revival (4) adds bits 5 and 19, 0x80020, while the end of a
    // temporary exit (22) adds nothing and removes bits 24 and 25, 0x3000000.
    requestFlags = (requestFlags | kEffects[command].set) & ~kEffects[command].clear;
}

bool cEmBs11::isState(int32_t state) const { return (requestFlags & kReqPending) == 0 && stateWord == state; }

// True only in the four states where the head is idle or held. It shares the pending rule of
// isState.
bool cEmBs11::isWaitingState() const {
    if ((requestFlags & kReqPending) != 0) return false;
    return stateWord == kStateStay || stateWord == kStateRevivalWait || stateWord == kStateFrozen ||
           stateWord == kStateFreezingEnd;
}

// The result is in the chain's unmirrored space, and it is the zero vector when there is no chain
// or no first segment.
QorVec3 cEmBs11::getLeadPartOffsetBy(float dx, float dy) const {
    const cData* lead = chainControl ? chainControl->segment(0) : nullptr;
    if (lead == nullptr) return QorVec3();
    return lead->getAnchor() + QorVec3(dx, dy, 0.0f);
}

QorVec3 cEmBs11::getLeadPartPosBy(float dx, float dy) const {
    QorVec3 o = getLeadPartOffsetBy(dx, dy);
    // The mirror is applied after dx is added, so dx means forward for either facing. With an
    // anchor x of 82, dx 10 and the head at x 500, the result is 592 unmirrored and 408 mirrored.
    if ((movement().directionFlags & 1u) != 0) o.x = -o.x;
    return getPosition() + o;
}

QorVec3& cEmBs11::getLeadPartOffset(QorVec3& out) const {
    out = getLeadPartOffsetBy(0.0f, 0.0f);
    return out;
}

QorVec3& cEmBs11::getLeadPartPos(QorVec3& out) const {
    out = getLeadPartPosBy(0.0f, 0.0f);
    return out;
}

// The variant is the index into the look tables: 1 for stone, 2 while the return timer runs, 0
// otherwise. The stone bit wins over a running timer.
int32_t cEmBs11::getLookVariant() const {
    if ((requestFlags & kReqStone) != 0) return 1;
    return stoneReturnTimer > 0.0f ? 2 : 0;
}

void cEmBs11::clearRequests() {
    // Drops bits 0 to 15 and the two temporary exit bits. Dead, on stage, revival wait, stone and
    // hittable are conditions rather than one-off requests and survive, as do the other bits from
    // 16 up.
    requestFlags &= ~(0xffffu | kReqTempExit | kReqTempExitRunning);
    // The temporary exit coroutine has to stop together with its running bit, or it would go on
    // moving the head with no flag to show it.
    stopCoroutines(kGroupTempExit);
}

cBs11_Base* cEmBs11::getBoss() const { return boss.get(); }

const HitParam::LifeRecord* cEmBs11::getBossLifeRecord(int32_t id) const {
    // The shared pointer keeps the boss alive during the call. Callers must expect null once the
    // boss is gone.
    cBs11_Base::SPtr b(boss.get());
    return b ? b->getLifeRecord(id) : nullptr;
}

const HitParam::AttackEntry* cEmBs11::getBossAttackRecord(int32_t id) const {
    cBs11_Base::SPtr b(boss.get());
    return b ? b->getAttackRecord(id) : nullptr;
}

const HitParam::DefenceEntry* cEmBs11::getBossDefenceRecord() const {
    cBs11_Base::SPtr b(boss.get());
    return b ? b->getDefenceRecord(3) : nullptr;
}

uint32_t cEmBs11::getParamSheetHead() const {
    cBs11_Base::SPtr b(boss.get());
    return b ? b->getParamSheetRabbitHead() : kSheetRabbitHead.word;
}

uint32_t cEmBs11::getParamSheetDeadAssault() const {
    cBs11_Base::SPtr b(boss.get());
    return b ? b->getParamSheetRabbitHeadDeadAssault() : kSheetDeadAssault.word;
}

uint32_t cEmBs11::getParamSheetAttack00() const {
    cBs11_Base::SPtr b(boss.get());
    return b ? b->getParamSheetRabbitHeadAttack00() : kSheetAttack00.word;
}

// The shock wave reads the boss's attack 01 sheet, and getParamSheetAttack01 forwards here, so a
// change affects both names.
uint32_t cEmBs11::getParamSheetShockWave() const {
    cBs11_Base::SPtr b(boss.get());
    return b ? b->getParamSheetRabbitHeadAttack01() : kSheetAttack01.word;
}

uint32_t cEmBs11::getParamSheetAttack01() const { return getParamSheetShockWave(); }

uint32_t cEmBs11::getParamSheetAttack02() const {
    cBs11_Base::SPtr b(boss.get());
    return b ? b->getParamSheetRabbitHeadAttack02() : kSheetAttack02.word;
}

float cEmBs11::headParam(uint32_t sheet, uint32_t name) const { return getParamValue(sheet, name); }

bool cEmBs11::isBossHoldingHeads() const {
    const cBs11_Base* b = boss.get();
    // Without a boss nothing holds the heads, which lets the wait in coFreezingBlinkWait finish
    // after the boss has gone.
    if (b == nullptr) return false;
    const cBs11_Base::cNextActionData* next = b->getCurrentNextAction();
    return next != nullptr && next->kind == cBs11_Base::cNextActionData::kKindMoonfall;
}

bool cEmBs11::isHitEnabled() const {
    cBs11_Base* b = boss.get();
    // A boss with no life left overrides the head's own bit. With no boss, the bit alone decides.
    if (b != nullptr && b->isLifeZero()) return false;
    return (requestFlags & kReqHittable) != 0;
}

// ---------------------------------------------------------------------------------------------
// Looks

void cEmBs11::playHeadAnim(int32_t kind) {
    if (kind < 0 || kind > kAnimStep) return;
    headAnimKind = kind;
    // The variant is read at the moment of the call, so a change of the stone bit or timer shows
    // only when an animation is played again.
    playObjSeq(kHeadAnims[kind][getLookVariant()], 0);
}

bool cEmBs11::isHeadAnimOver() const {
    const QorObjSeq::QorPlayer* player = getObjSeqPlayer(0);
    // A missing player counts as finished, so a loop waiting for the animation cannot wait
    // forever.
    return player == nullptr || player->ended != 0;
}

void cEmBs11::playStoneVariant(uint32_t label, uint32_t stoneLabel) {
    // Only variant 1 takes the stone label. Variant 2, the return from stone, plays the normal
    // one.
    playObjSeq(getLookVariant() == 1 ? stoneLabel : label, 0);
}

// Sorts a neck angle into four sprite buckets with hysteresis, so an angle wavering around a limit
// does not flip the sprite every frame. The previous bucket's lower limit drops by 10 degrees, and
// the upper limit of the bucket above it rises by 10.
int32_t cEmBs11::angleToBucket(int32_t previousBucket, float angle) {
    float t0 = 12.0f, t1 = 30.0f, t2 = 52.0f, t3 = 140.0f;
    switch (previousBucket) {
        case 0: t1 = 40.0f; break;
        case 1: t0 = 2.0f; t2 = 62.0f; break;
        // An angle of 25 stays in bucket 2 when it was there before, since the limit is now 20,
        // but gives bucket 1 when coming from bucket 1, where the limit is 30.
        case 2: t1 = 20.0f; t3 = 150.0f; break;
        case 3: t2 = 42.0f; break;
        default: break;
    }
    if (angle < t0 || angle >= 270.0f) return 0;
    if (angle < t1) return 1;
    if (angle < t2) return 2;
    if (angle < t3) return 3;
    // Angles from the last limit up to 270 also fall back to bucket 0.
    return 0;
}

bool cEmBs11::lookHeadSegment(cLook& out, cWork* object, cData* segment) {
    setLook(out, kHeadLooks[0]);
    cEmBs11* head = qorCast<cEmBs11>(object);
    if (head == nullptr) return false;
    // Updated even when the function then returns false, so the hysteresis is current when a
    // slam's swing begins. Outside that swing out.label is left untouched.
    segment->bucket = angleToBucket(segment->bucket, segment->angle);
    if (head->stateWord != kStateSlam || head->subState != 1) return false;
    out.label = kHeadSwing[segment->bucket];
    setLook(out, kHeadLooks[segment->bucket]);
    return true;
}

bool cEmBs11::lookBodySegment(cLook& out, cWork* object, cData* segment) {
    // The defaults go in first, so the early return without a head still leaves a complete look.
    out.label = kBodyLooks[0][0];
    setLook(out, kBodyRows[0]);
    cPartsBase* parts = qorCast<cPartsBase>(object);
    cEmBs11* head = parts != nullptr ? parts->head.get() : nullptr;
    if (head == nullptr) return false;
    // The head sprite's label is the signal here, not stateWord, so the neck changes look in step
    // with the animation on show. The bucket is left as it was meanwhile.
    const int32_t dead = deadLookIndex(head->getObjSeqLabel(0));
    if (dead >= 0) {
        out.label = kBodyDeadLooks[dead];
        return true;
    }
    segment->bucket = angleToBucket(segment->bucket, segment->angle);
    out.label = kBodyLooks[head->getLookVariant()][segment->bucket];
    // The same state and sub-state test as in lookHeadSegment, so head and body enter and leave
    // the swing look together.
    const bool swing = head->stateWord == kStateSlam && head->subState == 1;
    setLook(out, (swing ? kBodySwingRows : kBodyRows)[segment->bucket]);
    return true;
}

bool cEmBs11::lookJointSegment(cLook& out, cWork* object, cData* segment) {
    out.label = kJointLooks[0][0];
    setLook(out, kJointRows[0]);
    cPartsBase* parts = qorCast<cPartsBase>(object);
    cEmBs11* head = parts != nullptr ? parts->head.get() : nullptr;
    if (head == nullptr) return false;
    const int32_t dead = deadLookIndex(head->getObjSeqLabel(0));
    if (dead >= 0) {
        out.label = kJointDeadLooks[dead];
        return true;
    }
    segment->bucket = angleToBucket(segment->bucket, segment->angle);
    out.label = kJointLooks[head->getLookVariant()][segment->bucket];
    // Joints have no separate swing rows. Apart from that the steps match lookBodySegment.
    setLook(out, kJointRows[segment->bucket]);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Sounds

void cEmBs11::vibrate(float power, float frames) { requestVibration({power, frames, 1, 0, kAlivePlayers}); }

void cEmBs11::playSeTackle() { playCues(*this, kSeTackle); }
void cEmBs11::playSeMove() { playCues(*this, kSeMove); }
void cEmBs11::playSeRoar() { playCues(*this, kSeRoar); }
void cEmBs11::playSeBiteStandby() { playCues(*this, kSeBiteStandby); }
void cEmBs11::playSeDeadAssault() { playCues(*this, kSeDeadAssault); }
void cEmBs11::playSeDead() { playCues(*this, kSeDead); }
void cEmBs11::playSeChargeFire() { playCues(*this, kSeChargeFire); }
void cEmBs11::playSeFireShot() { playCues(*this, kSeFireShot); }
void cEmBs11::playSeSlamRaise() { playCues(*this, kSeSlamRaise); }
void cEmBs11::playSeSlamSwing() { playCues(*this, kSeSlamSwing); }
void cEmBs11::playSeSlamImpact() { playCues(*this, kSeSlamImpact); }
void cEmBs11::playSeChargeShock() { playCues(*this, kSeChargeShock); }
void cEmBs11::playSeBite() { playCues(*this, kSeBite); }

// ---------------------------------------------------------------------------------------------
// Death and freezing

void cEmBs11::onDead() {
    // Only raises the bit, which clearRequests does not remove. Hits are switched off at once,
    // without waiting for a coroutine to serve the death.
    requestFlags |= kReqDead;
    requestFlags &= ~kReqHittable;
}

void cEmBs11::onDeadFrozen() {
    // Dropping the record removes the footing.
    freezingInfo = nullptr;
    onDead();
}

void cEmBs11::onFreezeStart() {
    enterState(kStateFrozen);
    for (QorTWeakPointer<cEsh_Base>& held : heldShells) {
        // Shells still held are told to end before the pointers are dropped, because afterwards
        // the head has no way to reach them.
        if (cEsh_Base* shell = held.get()) shell->endRequest = 1;
        held = nullptr;
    }
    freezingInfo = new cFreezingInfo();
    // Players stand on the frozen head.
    QorVec3 at;
    getLeadPartPos(at);
    cWork* footing = makeFooting(1, at);
    // The footing can be null. The record then simply holds null, and the code that ends the
    // freeze checks for it.
    if (footing != nullptr) bs11RoomLinks().setFootingTarget(*footing, at);
    freezingInfo->footing = footing;
    if (cBody* b = body.get()) b->setFrozen(true);
}

void cEmBs11::onFreezeEnd() {
    // Commands that came in during the freeze are discarded, so they do not all start at the thaw.
    clearRequests();
    if (freezingInfo) {
        if (cWork* f = freezingInfo->footing.get()) f->requestEnd();
        // Cleared so that the record's destructor, which runs when freezingInfo is released below,
        // does not ask the same footing to end twice.
        freezingInfo->footing = nullptr;
        playStayLook();
    }
    if (cBody* b = body.get()) b->setFrozen(false);
    freezingInfo = nullptr;
    // Comes last, when the requests, the footing and the body's frozen look have been dealt with.
    switchAction<&cEmBs11::coAction_FreezingEnd>(this);
}

QorCo cEmBs11::coFreezingBlinkWait(QorWorkBase::QorCoArgswaitProc& args) {
    // The normal blink time always runs in full first. The boss's hold can only lengthen it, and
    // is checked again each frame.
    co_await qorCall<&QorWorkBase::waitProc>(this, args.duration);
    // The ice holds while the boss's moon fall keeps the heads away.
    while (isBossHoldingHeads()) co_await qorNextFrame();
    co_return;
}

cWork* cEmBs11::makeFooting(int32_t kind, const QorVec3& at) {
    RabbitHeadFootingParam param;
    param.position = at;
    param.kind = kind;
    param.index = static_cast<uint32_t>(createWord1);
    return bs11RoomLinks().createFooting(param);
}
