/*
 * Decides whether a player's shot may land on a target or a guard, passes landed hits on to
 * cActWork, and then asks for a vibration if the shot was built with one. The weak owner reference
 * is shared by both halves: getAttackSource credits the hit to the owner, and vibrateOnLanding
 * picks the pad from the owner's player index. A shot that outlives its owner can still land, with
 * a null source and the kAlivePlayers mask.
 */
#include "game/framework/work/cPshWork.h"

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cGimmickLinks.h"
#include "game/framework/work/cGmkWork.h"
#include "game/framework/work/cPlWork.h"
#include "game/framework/links/cWorkLinks.h"

cPshWork::cPshWork(int32_t p0, int32_t p1, int32_t, int32_t, bool vibrate, uint32_t selector)
    : cActWork(p0, p1, 0, 0), vibrateOnHit(vibrate ? 1 : 0) {
    reservedWord = kKindPlayerShell;
    setGroupLabel(defaultGroupLabel());
    setHitGroups(0xe, 1, selector, selector);
}

cPshWork::~cPshWork() { owner = nullptr; }

uint32_t cPshWork::defaultGroupLabel() {
    static const uint32_t label = hashName("PSHWORK_DEFAULT");
    return label;
}

cHitWork* cPshWork::getAttackSource() { return owner.get(); }

int32_t cPshWork::getFrozenRenderPass() { return kFrozenRenderPass; }

// Targets that are null or not gimmicks pass at once. Freezable cells are judged by the contact
// point instead of the target's own position, so the same target can accept one shot and refuse
// another.
bool cPshWork::canHitTarget(AttackInfo& info) {
    const cHitWork* target = info.other;
    if (target == nullptr || target->getWorkKind() != kKindGimmick) return true;
    if (target->subKind == cGmkWork::kSubKindBreakableBlock) return hitRule != 0;
    if (target->subKind == cGmkWork::kSubKindFreezeCells)
        return cWorkLinks::gimmicks().isFreezableCellNear(QorVec3(info.contactX, info.contactY, info.contactZ));
    return true;
}

// Refusing work kind 3 keeps one player shot from being guarded by another.
bool cPshWork::canHitGuard(AttackInfo& info) {
    const cHitWork* target = info.other;
    if (target == nullptr) return true;
    if (target->getWorkKind() == kKindGimmick && target->subKind == cGmkWork::kSubKindBreakableWall) return false;
    return target->getWorkKind() != kKindPlayerShell;
}

void cPshWork::vibrateOnLanding() {
    if (vibrateOnHit == 0) return;
    VibrationRequest request;
    request.power = 0.25f;
    request.frames = 15.0f;
    request.kind = 1;
    request.id = 0;
    const cPlWork* player = owner.get();
    // The & 31 keeps the shift inside the 32-bit mask; player index 2 gives 1u << 2 = 4.
    request.playerMask = player != nullptr ? 1u << (player->getPlayerIndex() & 31u) : kAlivePlayers;
    requestVibration(request);
}

void cPshWork::onHitTarget(AttackInfo& info) {
    cActWork::onHitTarget(info);
    vibrateOnLanding();
}

void cPshWork::onHitGuard(AttackInfo& info) {
    cActWork::onHitGuard(info);
    vibrateOnLanding();
}

void cPshWork::onHitFrozen(AttackInfo& info) {
    cActWork::onHitFrozen(info);
    vibrateOnLanding();
}
