/*
 * Builds a falling stream out of short-lived pieces, each with its own coroutines. The base
 * constructor starts three of them: the action that grows, holds and drains the piece, a watch on
 * the owner, and a loop that ties the animation to the stream's shared clock. Subclasses supply
 * labels, freeze sprites and hooks, while the base fixes the order of events. A segment that has
 * finished growing creates its successor and hands on owner, times and handler, which is how the
 * column lengthens. Freezing and shattering are passed to the owner through cEm37StreamOwner, so
 * that the whole stream reacts together.
 */
#include "game/shell/cEm37Esh.h"

#include <cfloat>

#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"
#include "engine/render/QorObjSeq.h"
#include "engine/render/QorScroll.h"
#include "engine/render/QorSScrollEng.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/sheets/CommonParamSheets.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/work/cEshStdParam.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/shell/cEshStd.h"

namespace Em37Esh {

namespace {

struct Variant {
    const char* osbName;
    uint32_t subKind;
    HitParam::AttackEntry attack;
};
constexpr Variant kVariants[2] = {
    {"Em_37_a.osb", 24, {{2.0f, 2.0f, 2.0f}, 2, 0, 6.0f}},
    {"Em_37_b.osb", 25, {{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f}},
};
constexpr HitParam::LifeRecord kLife{0.1f, 0};
constexpr HitParam::DefenceEntry kDefence{0.0f, {1.0f, 1.0f, 1.0f}, 1.0f, 0, 1.0f, 0.0f};
constexpr uint32_t kFreezingAttack = 0x4;
constexpr uint32_t kPouring = 2;
// A small step down that moves a point lying exactly on a cell's lower edge into the cell beneath:
// a piece at y 48 tests about y 47.996.
constexpr float kBelow = 1.0f / 256.0f;
constexpr uint32_t kSplashCue = 0x42c3360eu;
constexpr uint32_t kSplashBank = 0x8003u;
constexpr uint32_t kSpikeKindBits = 29;
constexpr uint32_t kSpikeNoSplash = 0x4;

struct Labels {
    uint32_t head = hashName("shell_head");
    uint32_t shell = hashName("shell");
    uint32_t last = hashName("shell_last");
    uint32_t mask = hashName("shell_mask");
    uint32_t maskEnd = hashName("shell_mask_end");
    uint32_t end = hashName("shell_end");
    uint32_t par = hashName("shell_par");
    uint32_t parEnd = hashName("shell_par_end");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

constexpr cHitWork::FreezeBox kHeadIce[1] = {{0.0f, -4.0f, 16.0f, 8.0f}};
constexpr cHitWork::FreezeBox kSegmentIce[1] = {{0.0f, 0.0f, 16.0f, 16.0f}};
constexpr cHitWork::FreezeBox kGroundIce[1] = {{0.0f, 0.0f, 0.0f, 0.0f}};

cHitWork::FreezeSpriteEntry iceEntry(const cHitWork::FreezeBox* box, const char* frozen, const char* blink,
                                     uint32_t flags) {
    return {box, 1, 0, hashName(frozen), hashName(blink), flags, 1};
}
struct IceTable {
    cHitWork::FreezeSpriteEntry head = iceEntry(kHeadIce, "frozen_head0", "frozen_head1", 0x01000000u);
    cHitWork::FreezeSpriteEntry segment = iceEntry(kSegmentIce, "frozen_shell0", "frozen_shell1", 0x01000000u);
    cHitWork::FreezeSpriteEntry segmentEnd = iceEntry(kSegmentIce, "frozen_last0", "frozen_last1", 0x01010010u);
    cHitWork::FreezeSpriteEntry ground = iceEntry(kGroundIce, "frozen_mask0", "frozen_mask1", 0x01000000u);
};
// setFreezeEntry stores the address of an entry in the piece, so the entries must outlive the
// pieces; a function-local static does.
const IceTable& ice() {
    static const IceTable table;
    return table;
}

uint32_t chipAt(float x, float y) { return QorSScrollEng::chipAttrAt(QorVec3(x, y, 0.0f)); }

// The magma's burning drops share the stream's records.
const HitParam::AttackEntry kMagmaAttack{{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f};

}  // namespace

// Ended pieces stay in the list as expired weak pointers, so a list that is not empty does not
// prove that the stream still exists.
bool Handler::hasLivePiece() const {
    for (const auto& piece : pieces) {
        if (piece.get() != nullptr) return true;
    }
    return false;
}

// A variant other than 0 or 1 makes a piece without sprite or attack table from kVariants. The
// argument layer goes to cEshWork and is filled by onMoveStartDone with the group label; the scene
// layer is kLayer.
cEm37EshBase::cEm37EshBase(const QorVec3& pos, uint32_t dirFlags, int32_t variant, int32_t p1, int32_t p2,
                           int32_t p3, int32_t layer)
    : cEshWork(variant, p1, p2, p3, static_cast<uint32_t>(layer)) {
    setPosition(pos);
    movement().directionFlags = dirFlags;
    if (variant == 0 || variant == 1) {
        const Variant& v = kVariants[variant];
        subKind = v.subKind;
        if (createObjSeq(v.osbName, 15, 0) != nullptr) attachHitParamsToObjSeq(0);
        hits().params->setAttackTable(&v.attack, 1);
    }
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setDefenceTable(&kDefence, 1);
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    hits().flags &= static_cast<uint8_t>(~kHitFlash);
    // pieceTime and growTime are still 0 here, and overrides of derived classes are not yet in
    // force. The creator has to set both times before the action takes its first step, or the
    // growing and standing phases last no frame at all.
    switchAction<&cEm37EshBase::coActionMove>(this);
    startCo<&cEm37EshBase::coCheckOwnerAlive>(this, kGroupOwnerCheck);
    startCo<&cEm37EshBase::postProc>(this, kGroupPost);
}

cEm37EshBase::~cEm37EshBase() { handler = nullptr; }

void cEm37EshBase::setHandler(Handler* to) { handler = to; }

void cEm37EshBase::setFreezeEntry(const FreezeSpriteEntry& entry) {
    freezing().sprites = &entry;
    freezing().spriteCount = 1;
}

void cEm37EshBase::showPhaseAnim(uint32_t label) {
    if (label != 0) {
        playObjSeq(label, 0);
        setObjSeqVisible(true, 0);
    } else {
        // The head has no label for the draining phase, so it is hidden there while its action
        // runs on to the end.
        setObjSeqVisible(false, 0);
    }
}

// With startTime 0 the three phases share out pieceTime: a pieceTime of 60 and a growTime of 8
// give 8 for growing, 44 for standing and 8 for draining. Hits are switched off before the piece
// asks for its end.
QorCo cEm37EshBase::coActionMove(QorTask::QorCoArgs&) {
    co_await qorCall<&cEm37EshBase::coActionMove_Start>(this);
    co_await qorCall<&cEm37EshBase::coActionMove_Move>(this);
    co_await qorCall<&cEm37EshBase::coActionMove_End>(this);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
    requestEnd();
    co_return;
}

QorCo cEm37EshBase::coActionMove_Start(QorTask::QorCoArgs&) {
    phase = 0;
    // The phase must be set before this call, because a segment chooses its frozen sprites by it.
    updateFreezeTable();
    showPhaseAnim(getMoveStartAnim());
    float t = startTime;
    while (t < growTime) {
        onMoveStartFrame(t, growTime);
        t += getDeltaTime();
        co_await qorNextFrame();
    }
    onMoveStartDone();
    co_return;
}

QorCo cEm37EshBase::coActionMove_Move(QorTask::QorCoArgs&) {
    phase = 1;
    updateFreezeTable();
    showPhaseAnim(getMoveAnim());
    float t = 0.0f;
    // Growing and draining are taken off the total. If pieceTime is no more than twice growTime,
    // the limit is 0 or less and the piece goes straight on to draining.
    while (t < pieceTime - 2.0f * growTime) {
        onMoveFrame(t, pieceTime - 2.0f * growTime);
        t += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEm37EshBase::coActionMove_End(QorTask::QorCoArgs&) {
    phase = 2;
    updateFreezeTable();
    showPhaseAnim(getMoveEndAnim());
    float t = 0.0f;
    while (t < growTime) {
        onMoveEndFrame(t, growTime);
        t += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

// Seeking to one clock makes pieces created at different moments show the same point of their
// animation. The weak handler is read again on each pass because the stream may end before the
// piece, which then animates by itself. A frozen piece is not moved on.
QorCo cEm37EshBase::postProc(QorTask::QorCoArgs&) {
    for (;;) {
        Handler* stream = handler.get();
        QorObjSeq::QorPlayer* player = getObjSeqPlayer(0);
        if (isAnimSyncedToHandler() && !isFrozen() && player != nullptr && stream != nullptr)
            player->seek(stream->sharedTime);
        co_await qorNextFrame();
    }
}

// Has a group of its own beside the action, so the owner is watched through every phase. It
// returns after the switch; looping on would start the disappearing action again each frame.
QorCo cEm37EshBase::coCheckOwnerAlive(QorTask::QorCoArgs&) {
    for (;;) {
        if (getOwner() == nullptr) {
            switchAction<&cEm37EshBase::coActionDisappear>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

// Hits go off before the animation, so a vanishing piece no longer strikes. The ground piece has
// no disappear label and therefore ends at once.
QorCo cEm37EshBase::coActionDisappear(QorTask::QorCoArgs&) {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    const uint32_t label = getDisappearAnim();
    if (label != 0) {
        playObjSeq(label, 0);
        while (isObjSeqPlaying(0)) co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

// The owner must be both a stream owner and a hit work; if it is gone or lacks either side,
// nothing happens. While it pours, its running freeze is stopped before a new one starts, so a
// repeated hit begins the freeze afresh instead of running two. The pieces are frozen whatever
// phase the owner is in.
void cEm37EshBase::onFreezingHit() {
    cWork* owner = getOwner();
    auto* bucket = dynamic_cast<cEm37StreamOwner*>(owner);
    auto* body = dynamic_cast<cHitWork*>(owner);
    if (bucket == nullptr || body == nullptr) return;
    if (bucket->getStreamPhase() == kPouring) {
        body->stopCoroutines(kGroupFreeze);
        body->startFreeze(0, 0);
    }
    bucket->freezeAllShells();
}

// Pieces never lose life: only the freezing, and on ice the shattering, count.
void cEm37EshBase::onDamage(DamageInfo& info) {
    if ((info.attackKind & kFreezingAttack) != 0) onFreezingHit();
}

// A freezing hit renews the freeze and does not shatter. For other hits the direction points from
// the contact to the piece: a piece at x 100 struck at x 90 gives 1, and equal positions give -1.
void cEm37EshBase::onDamageFrozen(DamageInfo& info) {
    if ((info.attackKind & kFreezingAttack) != 0) {
        onFreezingHit();
        return;
    }
    const float direction = getPosition().x > info.contactX ? 1.0f : -1.0f;
    if (auto* bucket = dynamic_cast<cEm37StreamOwner*>(getOwner())) bucket->defeatWithShells(direction);
}

void cEm37EshBase::onFreezeEnd() {
    const uint32_t label = phase == 0 ? getMoveStartAnim() : phase == 1 ? getMoveAnim() : phase == 2 ? getMoveEndAnim() : 0;
    if (label != 0) playObjSeq(label, 0);
}

uint32_t cEm37EshHead::getMoveStartAnim() const { return labels().head; }
uint32_t cEm37EshHead::getMoveAnim() const { return labels().head; }
uint32_t cEm37EshHead::getDisappearAnim() const { return labels().end; }
void cEm37EshHead::updateFreezeTable() { setFreezeEntry(ice().head); }

uint32_t cEm37Esh::getMoveStartAnim() const { return labels().last; }
uint32_t cEm37Esh::getMoveAnim() const { return labels().shell; }
uint32_t cEm37Esh::getMoveEndAnim() const { return labels().last; }
uint32_t cEm37Esh::getDisappearAnim() const { return labels().end; }

void cEm37Esh::updateFreezeTable() {
    if (phase == 0 || phase == 1) setFreezeEntry(ice().segment);
    else if (phase == 2) setFreezeEntry(ice().segmentEnd);
}

// Lengthens the column by one piece once growth is complete. From y 40 the next piece goes to y
// 24, and the chip at about 23.996 decides: a solid one makes the ground piece, which creates no
// successor, another one a new segment. From y 16 the next y is 0, the tested point lies below 0
// and the column stops.
void cEm37Esh::onMoveStartDone() {
    QorVec3 next = getPosition();
    next.y -= kPieceHeight;
    // Below the map there is nothing to pour onto: a stream over a pit ends at the map's bottom
    // instead of growing for ever.
    if (next.y - kBelow < 0.0f) return;
    const bool ground = (chipAt(next.x, next.y - kBelow) & kCellAnySolid) != 0;
    const int32_t group = static_cast<int32_t>(getGroupLabel());
    // The strong pointer keeps the piece alive while it is set up and added to the scene, since
    // the handler's list holds it only weakly. startTime is not handed on, so the new piece grows
    // from 0.
    cEm37EshBase::SPtr piece(ground ? static_cast<cEm37EshBase*>(new cEm37EshGround(
                                          next, movement().directionFlags, createWord0, createWord1, createWord2, createWord3, group))
                                    : new cEm37Esh(next, movement().directionFlags, createWord0, createWord1, createWord2,
                                                   createWord3, group));
    piece->owner = owner;
    piece->pieceTime = pieceTime;
    piece->growTime = growTime;
    addToSceneLayer(piece.get(), kLayer, nullptr);
    if (Handler* stream = handler.get()) {
        stream->pieces.emplace_back(piece.get());
        piece->setHandler(stream);
    }
}

// Slides the picture into place while the piece's own position stays fixed: with duration 8 it is
// drawn 16 higher at t 0 and 8 higher at t 4.
void cEm37Esh::onMoveStartFrame(float t, float duration) {
    if (duration == 0.0f) return;
    if (QorMatrix* local = getObjSeqParams(0)) local->setTranslation(QorVec3(0.0f, 16.0f - 16.0f * t / duration, 0.0f));
}

// The last growing frame has t below duration and so leaves a small offset, which is cleared here.
void cEm37Esh::onMoveFrame(float, float duration) {
    if (duration == 0.0f) return;
    if (QorMatrix* local = getObjSeqParams(0)) local->setIdentity();
}

void cEm37Esh::onMoveEndFrame(float t, float duration) {
    if (duration == 0.0f) return;
    if (QorObjSeq* part = getObjSeq(0)) part->setRenderPass(16);
    if (QorMatrix* local = getObjSeqParams(0)) local->setTranslation(QorVec3(0.0f, -16.0f * t / duration, 0.0f));
}

cEm37EshGround::cEm37EshGround(const QorVec3& pos, uint32_t dirFlags, int32_t variant, int32_t p1, int32_t p2,
                               int32_t p3, int32_t layer)
    : cEm37EshBase(pos, dirFlags, variant, p1, p2, p3, layer) {
    const uint32_t sheet = hashName(kSplashSheet);
    splashDistance = getParamValue(sheet, hashName("飛び散りシェル水平距離"));
    splashTime = getParamValue(sheet, hashName("飛び散りシェル着弾時間[フレーム]"));
    splashInterval = getParamValue(sheet, hashName("飛び散りシェル発生間隔時間[フレーム]"));
    splashSpread = getParamValue(sheet, hashName("飛び散りシェル最大広がり"));
    if (QorObjSeq* part = getObjSeq(0)) part->setRenderPass(16);
    if (variant == 1) startCo<&cEm37EshGround::coCheckBootShell>(this, kGroupOwnerCheck);
}

uint32_t cEm37EshGround::getMoveStartAnim() const { return labels().mask; }
uint32_t cEm37EshGround::getMoveAnim() const { return labels().mask; }
uint32_t cEm37EshGround::getMoveEndAnim() const { return labels().maskEnd; }
void cEm37EshGround::updateFreezeTable() { setFreezeEntry(ice().ground); }

// Throws a pair of drops each time the timer falls below 0, for as long as this coroutine runs.
// The timer starts at 0, so the first pair is due on the first unfrozen step in which time passes;
// during a freeze it stands still.
QorCo cEm37EshGround::coCheckBootShell(QorTask::QorCoArgs&) {
    float timer = 0.0f;
    uint32_t count = 0;
    // Guards the division: an interval of 0 or less gives 0, and the ratio below then divides by
    // pieceTime instead. A pieceTime of 120 with an interval of 20 gives 6.
    const uint32_t maxCount = splashInterval > 0.0f ? static_cast<uint32_t>(pieceTime / splashInterval) : 0;
    for (;;) {
        if (!isFrozen()) {
            timer -= getDeltaTime();
            if (timer < 0.0f) {
                timer = splashInterval;
                const QorVec3 at = getPosition();
                const uint32_t chip = chipAt(at.x, at.y - kBelow);
                // Spikes flagged kSpikeNoSplash suppress both sound and drops. The timer has
                // already been reset, so the next test waits another interval, and count does not
                // advance.
                const bool quenched = (chip & kCellSpike) != 0 &&
                                      (getSpikeFlags(getCurrentStageNo(), (chip >> kSpikeKindBits) & 3u) &
                                       kSpikeNoSplash) != 0;
                if (!quenched) {
                    if (isInScreenRange(at)) {
                        SePlayer se;
                        playSe(se, kSplashCue, kSplashBank, 0.0f);
                    }
                    // Widens the throw from pair to pair: with maxCount 6, splashDistance 32 and
                    // splashSpread 24, the first pair gets 32 and the fourth 32 + 24 * 3 / 6 = 44.
                    const float ratio = maxCount != 0 ? static_cast<float>(count) / static_cast<float>(maxCount)
                                                      : static_cast<float>(count) / pieceTime;
                    cEshStdParam drop;
                    cEshStdParam::init(drop);
                    drop.osbName = "Em_37_b.osb";
                    drop.renderPass = 16;
                    drop.startAnim = 0;
                    drop.moveAnim = labels().par;
                    drop.endAnim = labels().parEnd;
                    drop.action = 3;
                    drop.param[0] = splashDistance + splashSpread * ratio;
                    drop.param[1] = splashTime;
                    drop.lifeTime = FLT_MAX;
                    drop.lifeRecord = &kLife;
                    drop.attackRecord = &kMagmaAttack;
                    drop.defenceRecord = &kDefence;
                    drop.bodyAnchorX = 0.0f;
                    drop.bodyAnchorY = -0.5f;
                    drop.bodyWidth = 16.0f;
                    drop.bodyHeight = 16.0f;
                    drop.probeCountX = 2;
                    drop.probeCountY = 2;
                    drop.probeMask = 0x20000;
                    drop.pierce = false;
                    drop.hitEffectCategory = 0;
                    drop.hitEffectIndex = 1;
                    drop.deadEffectCategory = 0;
                    drop.deadEffectIndex = 1;
                    for (uint32_t side : {1u, 0u}) {
                        QorTSharedPointer<EshStd::cEshStd> shell(EshStd::create(*this, drop, at, side));
                        if (shell) addToSceneLayer(shell.get(), kLayer, nullptr);
                    }
                    ++count;
                }
            }
        }
        co_await qorNextFrame();
    }
}

}  // namespace Em37Esh
