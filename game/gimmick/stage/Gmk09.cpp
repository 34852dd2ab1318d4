/*
 * Hangs a chandelier from a holder and drops it when player 0 comes below or damage reaches it.
 * The holder, cGmk09, arms a cGmk09Body on placement or from coOnCreate, depending on createWord0,
 * and then polls in coWait. The holder either starts the fall itself or learns from the damaged
 * flag that onDamage has begun one. coDrop brings the body to the ground, shatters it and ends it,
 * while the holder stays until it is off screen.
 */
#include "game/gimmick/stage/Gmk09.h"

#include <cmath>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/app/cTaskCamera.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/HazardQueries.h"

namespace Gmk09 {

namespace {

constexpr const char* kOsb = "Set09_01.osb";
constexpr uint32_t kRenderPass = 17;
// Creation value 0 arms in onSpawnFromSet, where the defeat record has a say; 2 arms in coOnCreate
// without consulting it. Other values arm in neither place.
constexpr uint32_t kArmOnPlacement = 0;
constexpr uint32_t kArmAlways = 2;
constexpr uint32_t kFreezingKind = 4;
constexpr int32_t kBodyLayer = 4;
constexpr int32_t kDebrisLayer = 14;
constexpr float kNearSquare = 24.0f;

const HitParam::AttackEntry kAttack = {{2.0f, 2.0f, 2.0f}, 2, 0, 6.0f};
HitParam::DefenceEntry neverFrozen() {
    HitParam::DefenceEntry d;
    d.weakness = 1.0f;
    return d;
}
const HitParam::DefenceEntry kDefence = neverFrozen();

uint32_t label(const char* name) { return hashName(name); }

}  // namespace

cGmk09::cGmk09(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    setPosition(position);
    createObjSeq(kOsb, kRenderPass, 0);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    const uint32_t title = hashName(kSheetTitle);
    triggerWidth = getParamValue(title, hashName("水平方向索敵範囲"));
    fragments = static_cast<int32_t>(getParamValueInt(title, hashName("破片数")));
    switchAction<&cGmk09::coOnCreate>(this);
}

// A chandelier outlives its holder: one still falling when the holder goes lands and shatters.
cGmk09::~cGmk09() = default;

// For a defeated record, reset arms the chandelier again and clears the mark; without reset it is
// armed only at difficulty 0 and the mark stays. Creation values other than 0 skip the arming, but
// reset still clears their mark.
bool cGmk09::onSpawnFromSet(bool reset, uint32_t) {
    const bool onPlacement = createWord0 == static_cast<int32_t>(kArmOnPlacement);
    cSetLayerCtrlData* record = getSetLayerCtrl();
    if (record != nullptr && record->defeated != 0) {
        if (reset) {
            if (onPlacement) armChandelier();
            record->defeated = 0;
        } else if (onPlacement && getCurrentDifficulty() == 0) {
            armChandelier();
        }
        return true;
    }
    if (onPlacement) armChandelier();
    return true;
}

bool cGmk09::onReleaseFromSet(bool release, uint32_t) {
    movement().outOfRangeX = 48.0f;
    movement().outOfRangeY = 48.0f;
    if (cGmk09Body* hanging = body.get()) hanging->requestEnd();
    // Once the chandelier has dropped, or when release is set, the record keeps its mark.
    // Otherwise it is cleared, so the next placement starts undefeated.
    if (release || dropped != 0) return false;
    if (cSetLayerCtrlData* record = getSetLayerCtrl()) record->defeated = 0;
    return true;
}

void cGmk09::armChandelier() {
    cGmk09Body::SPtr chandelier(new cGmk09Body(getPosition(), fragments));
    GmkQuery::joinSceneLayer(chandelier.get(), kBodyLayer);
    // Set before the switch, because coWait reads body to find the chandelier it should drop.
    body = chandelier.get();
    dropped = 0;
    switchAction<&cGmk09::coWait>(this);
}

QorCo cGmk09::coOnCreate(QorTask::QorCoArgs&) {
    playObjSeq(label("String_Fall"), 0);
    if (createWord0 == static_cast<int32_t>(kArmAlways)) armChandelier();
    co_return;
}

QorCo cGmk09::coWait(QorTask::QorCoArgs& args) {
    const float half = triggerWidth / 2.0f;
    playObjSeq(label("String_Wait"), 0);
    for (;;) {
        const QorVec3 p = getPosition();
        const QorVec3 c = GmkQuery::playerCenter(0);
        const float dx = c.x - p.x, dy = c.y - p.y;
        cGmk09Body* hanging = body.get();
        // The zone reaches half the width to each side and kZoneDepth down, edges included. With
        // the default width of 16, a player centre 7 to the right and 10 below gives dx 7 and dy
        // -10, inside if the depth is at least 10.
        const bool under = dx >= -half && dx <= half && dy >= -kZoneDepth && dy <= 0.0f;
        // The zone also triggers when body is already null: the string falls and dropped is set
        // all the same.
        if (under || (hanging != nullptr && hanging->damaged != 0)) {
            playObjSeq(label("String_Fall"), 0);
            if (hanging != nullptr) hanging->startDrop();
            dropped = 1;
            break;
        }
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    // The holder stays while its 48 by 48 square is near the screen.
    for (;;) {
        if (!isInScreenRange(getPosition(), kNearSquare, kNearSquare)) break;
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    switchAction<&cGmk09::coOnDestroy>(this);
    co_return;
}

QorCo cGmk09::coOnDestroy(QorTask::QorCoArgs&) {
    workFlags |= 1u;
    requestEnd();
    co_return;
}

cGmk09Body::cGmk09Body(const QorVec3& position, int32_t fragmentCount)
    : cGmkWork(0, 0, 0, 0, 0, 3), fragments(fragmentCount) {
    subKind = kSubKind;
    setPosition(position);
    createObjSeq(kOsb, kRenderPass, 0);
    attachHitParamsToObjSeq(0);
    hits().params->setAttackTable(&kAttack, 1);
    hits().params->setDefenceTable(&kDefence, 1);
    movement().centerOffset = QorVec3(0.0f, 16.0f, 0.0f);
    movement().body.anchorX = 0.0f;
    movement().body.anchorY = 0.0f;
    movement().body.width = 48.0f;
    movement().body.height = 32.0f;
    movement().body.probeColumns = 2;
    movement().body.probeRows = 2;
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    playObjSeq(label("Wait"), 0);
}

cGmk09Body::~cGmk09Body() = default;

int32_t cGmk09Body::getHitEffectIndex() { return 1; }

void cGmk09Body::startDrop() {
    switchAction<&cGmk09Body::coDrop>(this);
}

// An attack kind containing bit 4 does nothing: kind 6 is ignored, kind 3 drops the chandelier.
// The damaged flag goes up before startDrop because coDrop reads it for the extra rumble, and
// coWait polls it to let the string fall.
void cGmk09Body::onDamage(DamageInfo& info) {
    if ((info.attackKind & kFreezingKind) != 0) return;
    damaged = 1;
    static const uint32_t effect = hashName("Damage Effect");
    createCommonEffect(effect, QorVec3(info.contactX, info.contactY, info.contactZ), info.side, 0,
                       getHitEffectIndex(), 20);
    startDrop();
}

QorCo cGmk09Body::coDrop(QorTask::QorCoArgs& args) {
    playObjSeq(label("Fall"), 0);
    if (damaged != 0) GmkQuery::rumbleAlivePlayers(0.25f, 15.0f, 1);
    motion.startMove(1, 5, 0, -0.06f, 1.0f);
    // Ground is tested before the first wait, so a chandelier already touching it shatters at
    // once. If told to end in mid-fall, the action returns without debris, shake or landing sound.
    while (!isOnGround()) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    motion.stopPositionMoves();
    shakeCamera(4.0f, 18.0f);
    GmkQuery::rumbleAlivePlayers(0.5f, 30.0f, 1);
    GmkQuery::playSound(*this, 0x67c3bf9e, 0x8001);
    GmkQuery::playSound(*this, 0x67c448c3, 0x8003);
    // Static because the piece set carries only a pointer to the labels, which must stay valid
    // after this coroutine has finished.
    static const uint32_t pieces[8] = {label("Hahen01"), label("Hahen01"), label("Hahen02"), label("Hahen02"),
                                       label("Hahen03"), label("Hahen03"), label("Hahen04"), label("Hahen04")};
    EffBrokenPiece::PieceSet set{kOsb, pieces, 8, 1};
    EffBrokenPiece::BurstParam param;
    // Asks for at least one piece. A sheet value of -3 cast straight to unsigned would become
    // 4294967293.
    param.count = static_cast<uint32_t>(fragments > 0 ? fragments : 1);
    param.offsetY = 16.0f;
    param.rangeX = param.rangeY = 32.0f;
    param.speedMin = 1.0f;
    param.speedMax = 5.0f;
    param.gravity = 1;
    EffBrokenPiece::Origin origin;
    getCenter(origin.position);
    origin.flags = movement().directionFlags;
    EffBrokenPiece::cManager::SPtr burst = createBrokenPieces(set, param, origin);
    GmkQuery::joinSceneLayer(burst.get(), kDebrisLayer);
    requestEnd();
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cGmk09(position, a, b, c, d, e));
}

// The entry names must match the strings the constructor hashes, and the types its getters: the
// width is read as a float, the fragment count as an integer.
void registerGmk09ParamSheet() {
    std::vector<cParamEntry> entries(2);
    cParamEntry::initFloat(entries[0], "水平方向索敵範囲", 16.0f);
    cParamEntry::initInteger(entries[1], "破片数", 10);
    registerParamSheet(std::move(entries), kSheetTitle);
}

}  // namespace Gmk09
