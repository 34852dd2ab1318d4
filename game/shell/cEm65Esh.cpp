/*
 * Drives a shell that either burns on the floor or flies at a player, the mode being fixed at
 * construction. The constructor works out the aim, builds the body and queues coOnCreate, which
 * starts the shell animation and hands over to coBurning or coMove. The first reads its burning
 * time from params, the second its speed, and both finish in coOnDestroy. Damage and a guard break
 * switch straight to coOnDestroy, the one place that requests the end of the work.
 */
#include "game/shell/cEm65Esh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em65Esh {

namespace {

constexpr HitParam::LifeRecord kLife{0.1f, 0};
constexpr HitParam::AttackEntry kAttacks[2] = {{{2.0f, 2.0f, 2.0f}, 2, 0, 6.0f}, {{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f}};
// Freeze time 0: neither the ember nor the thrown shell can be frozen.
constexpr HitParam::DefenceEntry kDefence = makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f);
constexpr float kAnchorY[2] = {-0.5f, 0.0f};
constexpr uint32_t kSkipMask[2] = {0, 0x20000};
constexpr float kSize = 16.0f;
constexpr uint32_t kRenderPass = 16;

struct Labels {
    uint32_t shell = hashName("shell");
    uint32_t shellEnd = hashName("shell_end");
};
const Labels& labels() {
    static const Labels l;
    return l;
}

int32_t indexOf(int32_t variantNumber) { return std::clamp(variantNumber - 1, 0, 1); }

}  // namespace

cEm65Esh::cEm65Esh(const QorVec3& pos, int32_t shellMode, const Params& values, const char* osbName,
                   int32_t variantNumber, uint32_t player)
    : cEshWork(shellMode, variantNumber - 1, 0, 0, 0), mode(shellMode), params(values) {
    setPosition(pos);
    if (mode == kModeThrown) {
        QorVec3 centre;
        cWorkLinks::players().playerCenter(centre, player);
        // The aim is taken once, so a player who moves on afterwards does not bend the flight. An
        // offset of (30, 40, 0) has length 50 and gives (0.6, 0.8, 0); the length test avoids a
        // division by zero when the shell starts exactly on the centre.
        const QorVec3 d = centre - pos;
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (length > 0.0f) aimDir = QorVec3(d.x / length, d.y / length, d.z / length);
    }
    setupBody(osbName);
    switchAction<&cEm65Esh::coOnCreate>(this);
}

void cEm65Esh::setupBody(const char* osbName) {
    const int32_t index = indexOf(createWord1);
    subKind = kSubKind;
    if (createObjSeq(osbName, kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setAttackTable(&kAttacks[index], 1);
    hits().params->setDefenceTable(&kDefence, 1);
    movement().body = {.anchorX = 0.0f, .anchorY = kAnchorY[index], .width = kSize, .height = kSize,
                       .probeColumns = 2, .probeRows = 2, .skipMask = kSkipMask[index]};
    // The flag is cleared outright for the thrown shell, so that no earlier setting can make it
    // stop at a wall.
    if (mode == kModeEmber) movement().flags |= kMoveMap;
    else movement().flags &= ~kMoveMap;
    movement().flags &= ~(kMoveSolidBoxes | kMoveGravity);
}

void cEm65Esh::onDamage(DamageInfo& info) {
    // The life left is not tested: the switch below ends the shell however small the damage was.
    hits().params->life = std::clamp(hits().params->life - info.damage, 0.0f, kLife.maxLife);
    addDefeatScore();
    switchAction<&cEm65Esh::coOnDestroy>(this);
}

void cEm65Esh::onBrokenByGuard() {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm65Esh::coOnDestroy>(this);
}

QorCo cEm65Esh::coOnCreate(QorTask::QorCoArgs&) {
    playObjSeq(labels().shell, 0);
    if (mode == kModeEmber) switchAction<&cEm65Esh::coBurning>(this);
    else switchAction<&cEm65Esh::coMove>(this);
    co_return;
}

QorCo cEm65Esh::coBurning(QorTask::QorCoArgs&) {
    movement().flags |= kMoveGravity | kMoveMap | kMoveSolidBoxes;
    while (!isOnGround()) co_await qorNextFrame();
    // The burning time counts from the landing.
    float timer = 0.0f;
    while (timer < params.value[0]) {
        // The time is added before the wait, so a life of 3 with a delta of 1 burns for three
        // waits, and a life of 0 goes out on landing.
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    switchAction<&cEm65Esh::coOnDestroy>(this);
    co_return;
}

QorCo cEm65Esh::coMove(QorTask::QorCoArgs&) {
    // An aimDir of (0.6, 0.8) and a speed of 2 give 1.2 and 1.6. Neither move ends by itself;
    // coOnDestroy stops them.
    setSpeed(QorObjMotion::kPositionX, aimDir.x * params.value[1], QorObjMotion::kNeverEnds);
    setSpeed(QorObjMotion::kPositionY, aimDir.y * params.value[1], QorObjMotion::kNeverEnds);
    const float box[4] = {0.0f, 0.0f, kSize, kSize};
    while (isBoxInScreenRange(box)) co_await qorNextFrame();
    switchAction<&cEm65Esh::coOnDestroy>(this);
    co_return;
}

QorCo cEm65Esh::coOnDestroy(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    // The wait below also compares the label, so it finishes if another animation has replaced
    // this one.
    playObjSeq(labels().shellEnd, 0);
    while (getObjSeqLabel(0) == labels().shellEnd && isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Em65Esh

Em65Esh::cEm65Esh::SPtr createEm65Esh(const QorVec3& pos, int32_t mode, const Em65Esh::cEm65Esh::Params& params,
                                      const char* osbName, int32_t variantNumber, uint32_t player) {
    Em65Esh::cEm65Esh::SPtr made(new Em65Esh::cEm65Esh(pos, mode, params, osbName, variantNumber, player));
    QorWorkBase::addToSceneLayer(made.get(), Em65Esh::cEm65Esh::kLayer, nullptr);
    return made;
}
