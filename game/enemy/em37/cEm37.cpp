/*
 * Runs the bucket as a chain of coroutines, each ending by switching to the next: coOnCreate,
 * coStay, coAttackSign, coAttack and back to coStay. The last three set phase first, and the
 * freeze and damage callbacks read it to pick labels and to decide whether the stream freezes too.
 * The bucket reaches its stream through the handler's list of pieces, which coAttack clears and
 * fills anew for each pour. The A and B buckets share all of this and differ in their Variant
 * records, sheet items and wait times.
 */
#include "game/enemy/em37/cEm37.h"

#include <algorithm>

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em37 {

namespace {

constexpr const char* kRangeXItem = "水平方向索敵範囲";
constexpr const char* kRangeYItem = "垂直方向索敵範囲";
constexpr const char* kWaitItem = "待機時間[フレーム]";
constexpr const char* kShortItem = "待機時間（短）[フレーム]";
constexpr const char* kLongItem = "待機時間（長）[フレーム]";
constexpr const char* kSignItem = "攻撃予兆時間[フレーム]";
constexpr const char* kLifetimeItem = "シェルの生存時間[フレーム]";
constexpr const char* kIntervalItem = "シェルの生成時間の間隔[フレーム]";
constexpr const char* kSplashDistanceItem = "飛び散りシェル水平距離";
constexpr const char* kSplashTimeItem = "飛び散りシェル着弾時間[フレーム]";
constexpr const char* kSplashIntervalItem = "飛び散りシェル発生間隔時間[フレーム]";
constexpr const char* kSplashSpreadItem = "飛び散りシェル最大広がり";

constexpr HitParam::LifeRecord kLifeA = {0.1f, 200};
constexpr HitParam::LifeRecord kLifeB = {0.1f, 250};
constexpr HitParam::AttackEntry kAttackA = {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f};
constexpr HitParam::AttackEntry kAttackB = {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f};
constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 0.0f, 16.0f, 16.0f}};
// The bucket plays its own freeze labels: the ice entry has none and keeps the render pass.
constexpr cHitWork::FreezeSpriteEntry kIce = {kIceBoxes, 1, 0, 0, 0, 0x01010010u, 1};
// A bit of DamageInfo::attackKind, tested with a mask because other bits may be set beside it.
constexpr uint32_t kFreezingAttack = 0x4;
constexpr uint32_t kPourPart = 1;
constexpr uint32_t kSignCue = 0xb4ed1efeu;
constexpr uint32_t kSignBank = 0x8003u;
constexpr uint32_t kPourBank = 0x8001u;
constexpr float kPourEndFrames = 30.0f;
// Share of the growth interval given to the first two pieces as their startTime.
constexpr float kFirstGrowth = 0.6f;
constexpr int32_t kShellLayer = 14;

const HitParam::DefenceEntry kDefence = EmShared::plainDefence();

struct Labels {
    uint32_t stay = hashName("stay_f");
    uint32_t standby = hashName("attack_standby");
    uint32_t attackF = hashName("attack_f");
    uint32_t attackB = hashName("attack_b");
    uint32_t attackEnd = hashName("attack_end");
    uint32_t frozen0 = hashName("frozen_0");
    uint32_t frozen1 = hashName("frozen_1");
    uint32_t frozenF0 = hashName("frozen_f0");
    uint32_t frozenF1 = hashName("frozen_f1");
    uint32_t frozenB0 = hashName("frozen_b0");
    uint32_t frozenB1 = hashName("frozen_b1");
};
// The names are hashed once, on the first call, and the same table serves every bucket afterwards.
const Labels& labels() {
    static const Labels table;
    return table;
}

// Each bucket keeps a reference to its record, not a copy, so the records must have static
// storage.
const cEm37::Variant kVariantA = {cEm37A::kSheetTitle, "Em_37_a.osb", cEm37A::kKindWord, &kLifeA, &kAttackA,
                                  0xaa966179u};
const cEm37::Variant kVariantB = {cEm37B::kSheetTitle, "Em_37_b.osb", cEm37B::kKindWord, &kLifeB, &kAttackB,
                                  0xb6de758bu};

}  // namespace

cEm37::cEm37(const QorVec3& position, int32_t liquid, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             const Variant& variant)
    : cEmStdWork(position, liquid, p1, p2, p3, drawLayer), variant_(variant), handler_(new Em37Esh::Handler()) {
    // Part 0 is the bucket's front and kPourPart the part shown during the pour, both from the
    // same sprite file. Hit parameters are attached only to a part that was really created.
    subKind = variant.kindWord;
    if (createObjSeq(variant.osbName, 17, 0) != nullptr) attachHitParamsToObjSeq(0);
    if (createObjSeq(variant.osbName, 15, kPourPart) != nullptr) attachHitParamsToObjSeq(kPourPart);
    setHitRecords(*variant.life, *variant.attack, kDefence, kIce);
    // Without map, solid box and gravity movement the bucket stays hanging where it was placed.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity);
    movement().centerOffset = QorVec3();
    OffsetPoint& aim = getOffsetPoint(0);
    aim.x = 0.0f;
    aim.y = 0.0f;
}

// Reads the sheet and fixes the search area once, from the position at the start of the action.
// The range across is a full width, the range down a full height: with 256 and 192, a bucket at
// (1000, 500) watches x 872 to 1128 and y 308 to 500. Subclasses override this to read their wait
// times and must still call it, or the area stays empty.
void cEm37::setupSearchArea() {
    rangeX = EmShared::readSheetFloat(variant_.sheetTitle, kRangeXItem);
    rangeY = EmShared::readSheetFloat(variant_.sheetTitle, kRangeYItem);
    signTime = EmShared::readSheetFloat(variant_.sheetTitle, kSignItem);
    shellLifetime = EmShared::readSheetFloat(variant_.sheetTitle, kLifetimeItem);
    shellInterval = EmShared::readSheetFloat(variant_.sheetTitle, kIntervalItem);
    const QorVec3 at = getPosition();
    searchArea[0] = at.x - rangeX / 2.0f;
    searchArea[1] = at.y - rangeY;
    searchArea[2] = at.x + rangeX / 2.0f;
    searchArea[3] = at.y;
}

void cEm37::playStayAnims() {
    playObjSeq(labels().stay, 0);
    playObjSeq(labels().stay, kPourPart);
    // The hidden part still gets the label, so both parts are on the same one when it is shown
    // again.
    setObjSeqVisible(false, kPourPart);
}

void cEm37::playAttackAnims() {
    playObjSeq(labels().attackF, 0);
    playObjSeq(labels().attackB, kPourPart);
    setObjSeqVisible(true, kPourPart);
}

void cEm37::playAttackEndAnims() {
    playObjSeq(labels().attackEnd, 0);
    playObjSeq(labels().attackEnd, kPourPart);
    setObjSeqVisible(false, kPourPart);
}

// Replays the labels of the current phase without touching visibility, which a freeze leaves alone
// as well. The other play methods also show or hide the pour part.
void cEm37::playPhaseAnims() {
    switch (phase) {
        case kStanding: playObjSeq(labels().stay, 0); playObjSeq(labels().stay, kPourPart); break;
        case kSign: playObjSeq(labels().standby, 0); playObjSeq(labels().standby, kPourPart); break;
        case kPouring: playObjSeq(labels().attackF, 0); playObjSeq(labels().attackB, kPourPart); break;
        case kPourEnd: playObjSeq(labels().attackEnd, 0); playObjSeq(labels().attackEnd, kPourPart); break;
        default: break;
    }
}

// While pouring, the two parts need different labels, front on part 0 and back on the pour part;
// in other phases both take the plain one.
void cEm37::playFreezeAnims(uint32_t plain, uint32_t front, uint32_t back) {
    playObjSeq(phase == kPouring ? front : plain, 0);
    playObjSeq(phase == kPouring ? back : plain, kPourPart);
}

void cEm37::onFreezeStart() { playFreezeAnims(labels().frozen0, labels().frozenF0, labels().frozenB0); }
void cEm37::onFreezeBlink() { playFreezeAnims(labels().frozen1, labels().frozenF1, labels().frozenB1); }
// The labels of the phase come back; the paused action goes on where it stood.
void cEm37::onFreezeEnd() { playPhaseAnims(); }

void cEm37::onStartAction() {
    switchAction<&cEm37::coOnCreate>(this);
    startCo<&cEm37::postProc>(this, kGroupPost);
}

// Advances the handler's sharedTime each frame, in a group of its own beside the action
// coroutines, so the clock is not tied to one phase.
QorCo cEm37::postProc(QorTask::QorCoArgs&) {
    for (;;) {
        handler_->sharedTime += getDeltaTime();
        co_await qorNextFrame();
    }
}

QorCo cEm37::coOnCreate(QorTask::QorCoArgs&) {
    setupSearchArea();
    playStayAnims();
    handler_->pieces.clear();
    // The search area and wait times have to be read before this, as coStay uses both.
    switchAction<&cEm37::coStay>(this);
    co_return;
}

QorCo cEm37::coStay(QorTask::QorCoArgs&) {
    phase = kStanding;
    playStayAnims();
    while (handler_->hasLivePiece()) co_await qorNextFrame();
    // The wait begins only after the last piece has gone. It is asked for once per stay, which
    // matters for B, where each call moves the pattern on.
    co_await qorCall<&cEm37::waitProc>(this, getWaitTime());
    for (;;) {
        for (uint32_t player : {0u, 1u}) {
            if (!EmShared::isQualifyingPlayer(player)) continue;
            QorVec3 c;
            cWorkLinks::players().playerCenter(c, player);
            // The player's centre is tested, and the borders belong to the area. One player inside
            // is enough, so the second is not looked at once the first matches.
            if (searchArea[0] <= c.x && c.x <= searchArea[2] && searchArea[1] <= c.y && c.y <= searchArea[3]) {
                switchAction<&cEm37::coAttackSign>(this);
                co_return;
            }
        }
        co_await qorNextFrame();
    }
}

QorCo cEm37::coAttackSign(QorTask::QorCoArgs&) {
    phase = kSign;
    SePlayer se;
    playSe(se, kSignCue, kSignBank, 0.0f);
    playObjSeq(labels().standby, 0);
    playObjSeq(labels().standby, kPourPart);
    setObjSeqVisible(false, kPourPart);
    co_await qorCall<&cEm37::waitProc>(this, getSignTime());
    switchAction<&cEm37::coAttack>(this);
    co_return;
}

QorCo cEm37::coAttack(QorTask::QorCoArgs&) {
    phase = kPouring;
    // Drops the links to the previous stream, so that later freezes and shatters reach the new
    // pieces alone.
    handler_->pieces.clear();
    SePlayer se;
    playSe(se, variant_.pourCue, kPourBank, 0.0f);
    playAttackAnims();
    // Without this scene layer no stream is made, but the waits and animations below still run and
    // the bucket returns to coStay as usual.
    if (EmShared::hasSceneLayer(kShellLayer)) {
        const QorVec3 at = getPosition();
        const int32_t group = static_cast<int32_t>(getGroupLabel());
        // The stream starts as two pieces, the head at the bucket and a segment one piece height
        // below it. The shared pointers hold both until they have been added to the layer and
        // linked in the handler.
        Em37Esh::cEm37EshBase::SPtr head(new Em37Esh::cEm37EshHead(at, movement().directionFlags, createWord0, 0, 0, 0, group));
        Em37Esh::cEm37EshBase::SPtr segment(new Em37Esh::cEm37Esh(
            QorVec3(at.x, at.y - Em37Esh::cEm37EshBase::kPieceHeight, at.z), movement().directionFlags, createWord0, 0, 0, 0, group));
        for (Em37Esh::cEm37EshBase* piece : {head.get(), segment.get()}) {
            addToSceneLayer(piece, kShellLayer, nullptr);
            piece->setOwner(this);
            // The piece gets a plain pointer to the handler that the bucket owns through handler_.
            piece->setHandler(handler_.get());
            piece->pieceTime = getShellLifetime();
            piece->growTime = getShellInterval();
            // With an interval of 5 frames the pieces start at 0.6 * 5 = 3.
            piece->startTime = kFirstGrowth * getShellInterval();
            handler_->pieces.emplace_back(piece);
        }
    }
    // The pour lasts as long as the lifetime given to the pieces. With 64 frames, the end
    // animation starts after 64 + 30 = 94.
    co_await qorCall<&cEm37::waitProc>(this, getShellLifetime());
    // From here a freezing hit on the bucket no longer freezes the stream, because the damage
    // callbacks ask for kPouring.
    phase = kPourEnd;
    co_await qorCall<&cEm37::waitProc>(this, kPourEndFrames);
    playAttackEndAnims();
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    switchAction<&cEm37::coStay>(this);
    co_return;
}

// Freezes every piece still alive and returns the handler, so that a caller holding only the owner
// interface can reach the pieces.
Em37Esh::Handler* cEm37::freezeAllShells() {
    for (auto& link : handler_->pieces) {
        if (Em37Esh::cEm37EshBase* piece = link.get()) {
            // A freeze already running is stopped first, so a piece hit again starts over with one
            // freeze coroutine and not two.
            piece->stopCoroutines(kGroupFreeze);
            piece->startFreeze(0, 0);
        }
    }
    return handler_.get();
}

// Breaks the frozen pieces and leaves the others pouring. Pieces already ending are skipped so
// they do not break twice, and the links stay in the list, which keeps the loop valid.
void cEm37::shatterFrozenShells(float direction) {
    for (auto& link : handler_->pieces) {
        Em37Esh::cEm37EshBase* piece = link.get();
        if (piece == nullptr || piece->endRequested != 0 || !piece->isFrozen()) continue;
        piece->hitFrozenBody(direction);
        // Hits are switched off and the piece hidden before the end is requested, so it can
        // neither hurt nor be seen in the meantime.
        piece->hits().flags &= static_cast<uint8_t>(~kHitActive);
        piece->visible = 0;
        piece->requestEnd();
    }
}

// Takes the bucket down with its stream if it is frozen itself; an unfrozen bucket survives and
// loses only its frozen pieces. A bucket whose end is already requested is left alone, so score
// and item are not given again here.
void cEm37::defeatWithShells(float direction) {
    if (endRequested != 0) return;
    if (isFrozen()) {
        markDefeated();
        addDefeatScore();
        dropItem(0.0f, 0.0f);
        hits().flags &= static_cast<uint8_t>(~kHitActive);
        requestEnd();
        visible = 0;
    }
    shatterFrozenShells(direction);
}

void cEm37::onDamage(DamageInfo& info) {
    cEmWork::onDamage(info);
    if ((info.attackKind & kFreezingAttack) != 0 && phase == kPouring) freezeAllShells();
}

void cEm37::onDamageFrozen(DamageInfo& info) {
    // The clamp keeps life from going below 0 or above the variant's maximum.
    hits().params->life = std::clamp(hits().params->life - info.damage, 0.0f, variant_.life->maxLife);
    if (hits().params->life <= 0.0f) onDeadFrozen();
    // A freezing hit renews the freeze during a pour and never shatters, hence the return before
    // the last line.
    if ((info.attackKind & kFreezingAttack) != 0) {
        if (phase == kPouring) freezeAllShells();
        return;
    }
    // The direction points away from the contact: a bucket at x 100 hit at x 90 gives 1, hit at x
    // 100 or 110 gives -1.
    shatterFrozenShells(getPosition().x > info.contactX ? 1.0f : -1.0f);
}

void cEm37::onDead() {
    // The bucket vanishes at once; the death spark marks where it hung.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
    cEmStdWork::onDead();
}

cEm37A::cEm37A(const QorVec3& position, int32_t liquid, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEm37(position, liquid, p1, p2, p3, drawLayer, kVariantA) {}

// Runs from coOnCreate and not from the base constructor, where a virtual call would not reach
// this override.
void cEm37A::setupSearchArea() {
    waitTime = EmShared::readSheetFloat(kSheetTitle, kWaitItem);
    cEm37::setupSearchArea();
}

// The random start keeps several B buckets from all following the pattern in step.
cEm37B::cEm37B(const QorVec3& position, int32_t liquid, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEm37(position, liquid, p1, p2, p3, drawLayer, kVariantB), patternIndex(randomInt(8)) {}

void cEm37B::setupSearchArea() {
    shortWait = EmShared::readSheetFloat(kSheetTitle, kShortItem);
    longWait = EmShared::readSheetFloat(kSheetTitle, kLongItem);
    cEm37::setupSearchArea();
}

float cEm37B::getWaitTime() {
    static constexpr bool kLong[8] = {false, true, false, true, true, false, true, false};
    // The index moves before it is used, so the starting entry is read last in the round. From 7
    // it wraps to 0, a short wait; from 2 it goes to 3, a long one.
    patternIndex = (patternIndex + 1) % 8;
    return kLong[patternIndex] ? longWait : shortWait;
}

}  // namespace Em37

// Registers the items under the title and names that the setupSearchArea methods read; the shared
// constants keep both sides alike.
void registerEm37aParamSheet() {
    EmShared::registerFloatSheet(Em37::cEm37A::kSheetTitle, {{Em37::kRangeXItem, 256.0f},
                                                             {Em37::kRangeYItem, 192.0f},
                                                             {Em37::kWaitItem, 120.0f},
                                                             {Em37::kSignItem, 50.0f},
                                                             {Em37::kLifetimeItem, 64.0f},
                                                             {Em37::kIntervalItem, 5.0f}});
}

// Short and long wait are both registered as 100 frames, so the pattern makes no difference until
// the sheet gives them different values.
void registerEm37bParamSheet() {
    EmShared::registerFloatSheet(Em37::cEm37B::kSheetTitle, {{Em37::kRangeXItem, 272.0f},
                                                             {Em37::kRangeYItem, 192.0f},
                                                             {Em37::kShortItem, 100.0f},
                                                             {Em37::kLongItem, 100.0f},
                                                             {Em37::kSignItem, 50.0f},
                                                             {Em37::kLifetimeItem, 64.0f},
                                                             {Em37::kIntervalItem, 5.0f},
                                                             {Em37::kSplashDistanceItem, 16.0f},
                                                             {Em37::kSplashTimeItem, 24.0f},
                                                             {Em37::kSplashIntervalItem, 10.0f},
                                                             {Em37::kSplashSpreadItem, 16.0f}});
}
