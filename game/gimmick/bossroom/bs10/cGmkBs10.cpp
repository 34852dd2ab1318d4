/*
 * Runs the scenery of boss 10's room as works driven by coroutines, which start motion tracks and
 * wait for them to run out. A cGmkBs10 picks its sprite by variant: the arm starts to fall as soon
 * as it is made, a scaffold rests until startActScaffold, and the stand-by figure only shows its
 * label. A hand starts by rising, then takes one action at a time from the start methods; busy is
 * true from the start of an action until its coroutine reaches the end, which is how an owner can
 * tell when to give the next one.
 */
#include "game/gimmick/bossroom/bs10/cGmkBs10.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorRand.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/work/cBsWork.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/HazardQueries.h"

namespace GmkBs10 {

namespace {

constexpr const char* kEffectFile = "Bs_20_ef.osb";
constexpr const char* kBodyFile = "Bs_20.osb";
constexpr uint32_t kRumble = 0x85f616aau;
// Counted in frame steps. With a step of 1, a shake of 60 sounds at its start and again on passes
// 28 and 56.
constexpr float kRumbleEvery = 28.0f;
// Four points 16 apart, symmetric about the scaffold: at x = 100 the bursts start at 76, 92, 108
// and 124.
constexpr float kDebrisOffsets[4] = {-24.0f, -8.0f, 8.0f, 24.0f};
// The hands store the address of this record and are given the defence table beside it, so both
// live at file scope and outlast every hand.
constexpr HitParam::LifeRecord kHandLife{1.0f, 0};
const HitParam::DefenceEntry kHandDefence[] = {makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f)};

// The application's frame step: the shake keeps real time when the scene is slowed.
float applicationStep() { return QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f; }

// Each call takes a number from the game's shared generator, so a displaced frame of the shake
// uses up two.
float randomSign() { return (QorRand::game().next() & 1u) != 0 ? 1.0f : -1.0f; }

// Shifts the sprite part inside the work and leaves the work's own position alone, so a shake
// cannot add up to a real displacement. Without a part 0 nothing happens.
void setPartOffset(cWork& work, const QorVec3& offset) {
    if (QorMatrix* m = work.getObjSeqParams(0)) m->setTranslation(offset);
}

}  // namespace

cGmkBs10::cGmkBs10(const QorVec3& position, int32_t variant, int32_t p1, int32_t p2, int32_t p3, uint32_t layer)
    : cGmkBsWork(variant, p1, p2, p3, layer, 3) {
    setPosition(position);
    subKind = 45;
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    visible = 1;
    if (variant == kScaffold) {
        createObjSeq(kEffectFile, 12, 0);
        playObjSeq(hashName("floor"), 0);
        const float box[4] = {0.0f, 0.0f, 64.0f, 16.0f};
        addObjAdjust(box, 0x10u, 0);
    } else if (variant == kStandby) {
        createObjSeq(kBodyFile, 5, 0);
        playObjSeq(hashName("Demo_standby"), 0);
    } else {
        // Reached by every variant other than 0 and 1, not just by kArm.
        createObjSeq(kBodyFile, 10, 0);
        playObjSeq(hashName("dead_badend_arm"), 0);
        switchAction<&cGmkBs10::coActArm>(this);
    }
}

cGmkBs10* cGmkBs10::create(const QorVec3& position, int32_t variant) {
    // The local pointer lets go on return. After a failed join that frees the work; after a good
    // one the raw pointer handed back is valid only as long as the layer holds the work.
    SPtr made(new cGmkBs10(position, variant, 0, 0, 0, 0));
    made->layerIndex = kLayer;
    if (!GmkQuery::joinSceneLayer(made.get(), kLayer)) return nullptr;
    return made.get();
}

void cGmkBs10::startActScaffold() {
    // The other variants ignore the call, so an arm's fall is never replaced by the scaffold's
    // action.
    if (createWord0 != kScaffold) return;
    switchAction<&cGmkBs10::coActScaffold>(this);
}

QorCo cGmkBs10::coActArm(QorTask::QorCoArgs&) {
    cGmkBs10* self = this;
    // The guard lives in the coroutine's frame, so the work is asked to end whether the action
    // finishes or is cancelled. It has to stay in a named local: a temporary would end the arm at
    // once.
    auto cleanup = co_await qorCleanup([self] { self->requestEnd(); });
    motion.startMove(QorObjMotion::kPositionY, 1, 0, -160.0f, 60.0f);
    // Both tracks last 60 frames, so waiting for the y track alone covers the drift of 20 as well.
    // If one is made longer, the wait must follow the longer one.
    motion.startMove(QorObjMotion::kPositionX, 0, 0, 20.0f, 60.0f);
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    co_return;
}

QorCo cGmkBs10::coActScaffold(QorTask::QorCoArgs&) {
    cGmkBs10* self = this;
    auto cleanup = co_await qorCleanup([self] { self->requestEnd(); });
    // Waits for the whole shake, which puts the sprite back to no offset before it returns, so the
    // sinking starts from the resting place.
    co_await qorCall<&cGmkBs10::coActVibration>(this, 60.0f, 1.0f);
    motion.startMove(QorObjMotion::kPositionY, 1, 0, -8.0f, 20.0f);
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    // Without the layer for pieces only the debris is left out; the sound, the hiding and the end
    // of the scaffold still follow.
    if (BossShared::hasSceneLayer(EffBrokenPiece::cManager::kPieceLayer)) {
        // The first label is listed twice, so a draw modulo 3 picks it about two times in three.
        static const uint32_t kPieces[3] = {hashName("floor_hahen00"), hashName("floor_hahen00"),
                                            hashName("floor_hahen01")};
        EffBrokenPiece::BurstParam param;
        param.count = 3;
        param.rangeX = 16.0f;
        param.rangeY = 16.0f;
        param.speedMin = 1.0f;
        param.speedMax = 2.0f;
        param.mapCollision = 0;
        param.gravity = 1;
        const QorVec3 p = getPosition();
        for (float dx : kDebrisOffsets) {
            const uint32_t label = kPieces[QorRand::game().next() % 3u];
            const EffBrokenPiece::PieceSet set{kEffectFile, &label, 1, 0};
            EffBrokenPiece::Origin origin;
            origin.position = QorVec3(p.x + dx, p.y, 0.0f);
            origin.velocity = QorVec3(0.0f, 2.0f, 0.0f);
            EffBrokenPiece::cManager::SPtr burst = createBrokenPieces(set, param, origin);
            if (burst) addToSceneLayer(burst.get(), EffBrokenPiece::cManager::kPieceLayer, nullptr);
        }
    }
    GmkQuery::playSound(*this, 0xdeb17bb4u, 0x8001);
    // Hides the scaffold at once; the guard above then asks for its end as the coroutine returns.
    visible = 0;
    co_return;
}

QorCo cGmkBs10::coActVibration(QorCoArgscoActVibration& args) {
    float soundTimer = 0.0f;
    float remaining = args.duration;
    bool toggle = false;
    GmkQuery::playSound(*this, kRumble, 0x8001);
    for (;;) {
        soundTimer += applicationStep();
        if (soundTimer >= kRumbleEvery) {
            GmkQuery::playSound(*this, kRumble, 0x8001);
            soundTimer = 0.0f;
        }
        remaining -= applicationStep();
        // Tested before the frame is drawn and given up, so the shake leaves with the sprite at
        // rest. With a step of 1 and a duration of 60, pass 60 leaves exactly 0 and still shakes;
        // pass 61 reaches -1 and returns.
        if (remaining < 0.0f) {
            setPartOffset(*this, QorVec3());
            co_return;
        }
        // Displaced and resting frames alternate. An amplitude of 1 puts a displaced frame at one
        // of the four corners (1, 1), (1, -1), (-1, 1) or (-1, -1), never on an axis.
        if (!toggle) {
            const float x = randomSign() * args.amplitude;
            const float y = randomSign() * args.amplitude;
            setPartOffset(*this, QorVec3(x, y, 0.0f));
        } else {
            setPartOffset(*this, QorVec3());
        }
        toggle = !toggle;
        co_await qorNextFrame();
    }
}

// ---------------------------------------------------------------------------------------------
// Hands

cGmkBs10Hand::cGmkBs10Hand(const QorVec3& position, uint32_t flags, uint32_t layer) : cGmkWork(0, 0, 0, 0, layer, 3) {
    setPosition(position);
    movement().directionFlags = flags;
    createObjSeq(kEffectFile, 10, 0);
    // Stays hidden until coActionAppear runs and shows it.
    visible = 0;
    HitParam::cHitParams& hit = *getHitParams();
    hit.lifeRecord = &kHandLife;
    hit.life = kHandLife.maxLife;
    hit.setDefenceTable(kHandDefence);
    hits().flags = static_cast<uint8_t>((hits().flags & ~kHitFlash) | kHitDamage);
    attachHitParamsToObjSeq(0);
    busy = true;
    switchAction<&cGmkBs10Hand::coActionAppear>(this);
}

// A hit starts nothing by itself; the recoil plays only when startActionDamage is called.
void cGmkBs10Hand::onDamage(DamageInfo&) {}

// waitedComponent_ must name the axis before this is called. If that axis has no track, the wait
// returns without giving up a frame.
QorCo cGmkBs10Hand::coWaitMove(QorTask::QorCoArgs&) {
    while (motion.hasTrack(waitedComponent_)) co_await qorNextFrame();
    co_return;
}

// Each of these replaces whatever the hand is doing, so a caller that wants the current move
// played out must first see busy turn false.
void cGmkBs10Hand::startActionAttack() { startAction<&cGmkBs10Hand::coActionAttack>(); }
void cGmkBs10Hand::startActionDamage() { startAction<&cGmkBs10Hand::coActionDamage>(); }
void cGmkBs10Hand::startActionReactive() { startAction<&cGmkBs10Hand::coActionReactive>(); }
void cGmkBs10Hand::startActionFall() { startAction<&cGmkBs10Hand::coActionFall>(); }

QorCo cGmkBs10Hand::coActionAppear(QorTask::QorCoArgs&) {
    visible = 1;
    playObjSeq(hashName("hand_stay"), 0);
    motion.startMove(QorObjMotion::kPositionY, 0, 0, 80.0f, 120.0f);
    waitedComponent_ = QorObjMotion::kPositionY;
    co_await qorCall<&cGmkBs10Hand::coWaitMove>(this);
    playObjSeq(hashName("hand_move_omen"), 0);
    // The change of pass comes only after the rise; coActionFall sets pass 8 before the hand
    // drops.
    if (QorObjSeq* seq = getObjSeq(0)) seq->setRenderPass(16);
    busy = false;
    co_return;
}

// Draws back slowly, then strikes the other way. With direction flag 1, side() is -1: the hand
// moves +16 in 60 frames, then -64 in 6, and stops 48 from where it began. Nothing here brings it
// back.
QorCo cGmkBs10Hand::coActionAttack(QorTask::QorCoArgs&) {
    waitedComponent_ = QorObjMotion::kPositionX;
    motion.startMove(QorObjMotion::kPositionX, 2, 0, side() * -16.0f, 60.0f);
    co_await qorCall<&cGmkBs10Hand::coWaitMove>(this);
    motion.startMove(QorObjMotion::kPositionX, 0, 0, side() * 64.0f, 6.0f);
    co_await qorCall<&cGmkBs10Hand::coWaitMove>(this);
    // Only the right hand claps, so the clap sounds once.
    if (movement().directionFlags == 1u) {
        GmkQuery::playSound(*this, 0xdaec10aau, 0x8004);
        GmkQuery::playSound(*this, 0xdaea3f41u, 0x8001);
    }
    busy = false;
    co_return;
}

QorCo cGmkBs10Hand::coActionDamage(QorTask::QorCoArgs&) {
    playObjSeq(hashName("hand_move"), 0);
    waitedComponent_ = QorObjMotion::kPositionX;
    // These 48 undo the net travel of one attack (64 - 16), so a hand that has struck once returns
    // to its starting x. Change the distances together, or the hands will creep with each round.
    motion.startMove(QorObjMotion::kPositionX, 2, 0, side() * -48.0f, 12.0f);
    co_await qorCall<&cGmkBs10Hand::coWaitMove>(this);
    busy = false;
    co_return;
}

// Only changes the label and moves nothing, so busy turns false again as soon as this runs.
QorCo cGmkBs10Hand::coActionReactive(QorTask::QorCoArgs&) {
    playObjSeq(hashName("hand_move_omen"), 0);
    busy = false;
    co_return;
}

QorCo cGmkBs10Hand::coActionFall(QorTask::QorCoArgs&) {
    if (QorObjSeq* seq = getObjSeq(0)) seq->setRenderPass(8);
    waitedComponent_ = QorObjMotion::kPositionY;
    motion.startMove(QorObjMotion::kPositionY, 1, 0, -32.0f, 12.0f);
    co_await qorCall<&cGmkBs10Hand::coWaitMove>(this);
    // Read after the first drop, so the splash appears 16 below where the hand has arrived, not
    // where it started. The slow sinking then takes it 80 further, 112 in all.
    const QorVec3 p = getPosition();
    createCommonEffect(hashName("splash_lava_L"), QorVec3(p.x, p.y - 16.0f, p.z), 0, 0, 20, 20);
    motion.startMove(QorObjMotion::kPositionY, 0, 0, -80.0f, 240.0f);
    co_await qorCall<&cGmkBs10Hand::coWaitMove>(this);
    // The hand does not ask for its own end here: it stays as a work, out of the way, until its
    // owner removes it.
    busy = false;
    co_return;
}

cGmkBs10Hand* createBs10Hand(const QorVec3& position, uint32_t directionFlags, uint32_t layer) {
    return new cGmkBs10Hand(position, directionFlags, layer);
}

// Unlike cGmkBs10::create, this joins no layer and leaves that to the caller, who receives the
// shared pointer. The word a becomes the variant.
QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cGmkBs10(position, a, b, c, d, e));
}

}  // namespace GmkBs10
