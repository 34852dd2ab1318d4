/*
 * Runs an icicle as two actions, one that waits and falls and one that bursts. The constructor
 * sets up a small moving body without gravity and starts coActIceNeedle, which idles until a
 * player comes close, then warns, switches gravity on and follows the fall to the ground. Landing
 * and damage both go through startShatter, which switches to coActDisappear, where the fragments
 * are spawned and the work ends. The look given at creation decides whether it can drop, and kind
 * picks the fragments and the breaking sound.
 */
#include "game/gimmick/stage/Gmk45.h"

#include <cmath>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/HazardQueries.h"

namespace Gmk45 {

namespace {

constexpr const char* kOsb = "Set45_01.osb";
constexpr uint32_t kRenderPass = 13;
constexpr int32_t kDebrisLayer = 16;
constexpr uint32_t kLooks = 4;

const HitParam::LifeRecord kLife = {0.1f, 0};
const HitParam::AttackEntry kAttack = {{2.0f, 2.0f, 2.0f}, 2, 0, 0.0f};
HitParam::DefenceEntry icicleDefence() {
    HitParam::DefenceEntry d;
    d.weakness = 1.0f;
    d.hitStopFactor = 0.0f;
    return d;
}
const HitParam::DefenceEntry kDefence = icicleDefence();

// The look is not checked here, so the caller must make sure it is below kLooks.
uint32_t idleLabel(uint32_t look) {
    static const uint32_t labels[kLooks] = {hashName("tsunami_icicle_stay"), hashName("tsunami_icicle_stay"),
                                            hashName("Map06_A"), hashName("Map06_B")};
    return labels[look];
}

}  // namespace

cBody::cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    movement().directionFlags = 0;
    movement().body.anchorX = 0.0f;
    movement().body.anchorY = 0.0f;
    movement().body.width = 12.0f;
    movement().body.height = 16.0f;
    movement().body.probeColumns = 2;
    movement().body.probeRows = 2;
    movement().centerOffset = QorVec3();
    setPosition(position);
    movement().flags &= ~(0x6000u);
    // Gravity is left out on purpose until the warning is over; with it the icicle would fall as
    // soon as it spawned.
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    triggerDistance = getParamValue(hashName(kSheetTitle), hashName("出現範囲"));
    // A look of 4 or more gets no sprite and no hit boxes, and coActIceNeedle returns before it
    // would index the labels.
    if (a < kLooks) {
        createObjSeq(kOsb, kRenderPass, 0);
        attachHitParamsToObjSeq(0);
        kind = a < 2 ? 0u : 1u;
    }
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setAttackTable(&kAttack, 1);
    hits().params->setDefenceTable(&kDefence, 1);
    switchAction<&cBody::coActIceNeedle>(this);
}

cBody::~cBody() = default;

bool cBody::isClipToPlayArea() { return true; }

// The amount of damage is not looked at, and the hit counts in any phase: hanging, warning or
// falling.
void cBody::onDamage(DamageInfo&) { startShatter(); }

bool cBody::onSpawnFromSet(bool, uint32_t) { return GmkQuery::keepBrokenAway(*this); }

void cBody::startShatter() {
    switchAction<&cBody::coActDisappear>(this);
}

bool cBody::isNearView(float marginX, float marginY) { return isInScreenRange(getPosition(), marginX, marginY); }

QorCo cBody::coActIceNeedle(QorTask::QorCoArgs& args) {
    // Nothing plays and no player is looked for until the icicle has been on screen once.
    while (!isInScreenRange(getPosition())) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    if (look() >= kLooks) co_return;
    playObjSeq(idleLabel(look()), 0);
    for (;;) {
        if (look() == kDroppingLook) {
            const uint32_t player = GmkQuery::healthiestPlayer();
            // An index of 2 or more means there is no player to react to.
            if (player < 2) {
                const QorVec3 c = GmkQuery::playerCenter(player);
                // Only the horizontal distance counts. With the sheet's default of 112, an icicle
                // at x 500 reacts to a player between 388 and 612, at whatever height.
                if (std::fabs(c.x - getPosition().x) < triggerDistance && isInScreenRange(getPosition())) break;
            }
        }
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    GmkQuery::playSound(*this, 0x01f97d2f, 0x8001);
    playObjSeq(hashName("howling_omen_icicle"), 0);
    // From here the drop is committed: a player who walks away during the warning does not call it
    // off.
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kWarningFrames);
    if (args.isEnd != 0) co_return;
    if (isNearView(0.0f, 0.0f)) GmkQuery::playSound(*this, 0x7d79b162, 0x8001);
    playObjSeq(hashName("howling_fall_icicle"), 0);
    // This starts the fall; the loop below only waits for the ground.
    movement().flags |= kMoveGravity | kMoveMap | kMoveSolidBoxes;
    while (!isOnGround()) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    playObjSeq(hashName("howling_landing_icicle"), 0);
    // Leaves the landing label one frame before the switch to the shattering action.
    co_await qorNextFrame();
    if (args.isEnd != 0) co_return;
    startShatter();
    co_return;
}

QorCo cBody::coActDisappear(QorTask::QorCoArgs&) {
    // Static, so the hashes are computed once and the tables outlive this call, after which the
    // burst goes on.
    static const uint32_t k0[3] = {hashName("howling_icicle_fragment1"), hashName("howling_icicle_fragment2"),
                                   hashName("howling_icicle_fragment3")};
    static const uint32_t k1[2] = {hashName("Map06_A_Hahen01"), hashName("Map06_A_Hahen02")};
    EffBrokenPiece::PieceSet set = kind == 0 ? EffBrokenPiece::PieceSet{"Bs_14.osb", k0, 3, 1}
                                             : EffBrokenPiece::PieceSet{kOsb, k1, 2, 1};
    // Only the sound depends on the view; the fragments are spawned either way.
    if (isNearView(0.0f, 0.0f)) {
        if (kind == 0) GmkQuery::playSound(*this, 0xd6bc93fc, 0x8001);
        else GmkQuery::playSound(*this, 0xa0ee32c9, 0x8001);
    }
    EffBrokenPiece::BurstParam param;
    param.count = 3;
    param.offsetX = param.offsetY = 8.0f;
    param.rangeX = param.rangeY = 8.0f;
    param.speedMin = 1.0f;
    param.speedMax = 2.0f;
    param.bounce = 1;
    EffBrokenPiece::Origin origin;
    origin.position = getPosition();
    origin.flags = movement().directionFlags;
    origin.velocity = QorVec3(0.0f, 2.0f, 0.0f);
    EffBrokenPiece::cManager::SPtr burst = createBrokenPieces(set, param, origin);
    GmkQuery::joinSceneLayer(burst.get(), kDebrisLayer);
    workFlags |= 1u;
    requestEnd();
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cBody(position, a, b, c, d, e));
}

void registerGmk45ParamSheet() {
    std::vector<cParamEntry> entries(1);
    cParamEntry::initFloat(entries[0], "出現範囲", 112.0f);
    registerParamSheet(std::move(entries), kSheetTitle);
}

}  // namespace Gmk45
