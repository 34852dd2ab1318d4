#include "game/framework/cHitWork.h"

#include <algorithm>

HitParam::cHitParams::cHitParams(QorObject* owner) : QorSHitEng::QorHitParams(owner) {}

// ---------------------------------------------------------------------------------------------
// Hit defaults

QorCo cHitWork::coFreezingBlinkWait(QorWorkBase::QorCoArgswaitProc& args) {
    float elapsed = 0.0f;
    while (args.duration > elapsed) {
        elapsed += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

bool cHitWork::isLifeZero() { return hitParams->life == 0.0f; }
bool cHitWork::isHurtBySpike(uint32_t) { return true; }
cHitWork* cHitWork::getAttackSource() { return this; }
int32_t cHitWork::getFrozenRenderPass() { return 14; }
bool cHitWork::canHitTarget(AttackInfo&) { return true; }
bool cHitWork::canHitInvincible(AttackInfo&) { return true; }
bool cHitWork::canHitGuard(AttackInfo&) { return true; }
bool cHitWork::canHitFrozen(AttackInfo&) { return true; }
bool cHitWork::canTakeDamage(DamageInfo&) { return true; }
bool cHitWork::canTakeDamageInvincible(DamageInfo&) { return true; }
bool cHitWork::canGuard(DamageInfo&) { return true; }
bool cHitWork::canTakeDamageFrozen(DamageInfo&) { return true; }
void cHitWork::onAttackContact(AttackInfo&) {}
void cHitWork::onHitTarget(AttackInfo&) {}
void cHitWork::onHitInvincible(AttackInfo&) {}
void cHitWork::onHitGuard(AttackInfo&) {}
void cHitWork::onHitFrozen(AttackInfo&) {}

// Gimmicks and shells may have no life record and still be struck: they only keep the floor.
void cHitWork::onDamage(DamageInfo& info) {
    HitParam::cHitParams& params = *hitParams;
    const float life = params.life - info.damage;
    if (life < 0.0f) params.life = 0.0f;
    else params.life = params.lifeRecord != nullptr ? std::min(life, params.lifeRecord->maxLife) : life;
}

void cHitWork::onDamageInvincible(DamageInfo&) {}
void cHitWork::onGuard(DamageInfo&) {}
void cHitWork::onDamageFrozen(DamageInfo& info) { onDamage(info); }
void cHitWork::onFreezeStart() {}
void cHitWork::onFreezeBlink() {}
void cHitWork::onFreezeEnd() {}

void cHitWork::setAttackEnabled(bool enabled) {
    if (enabled) hitFlags |= kHitAttack;
    else hitFlags &= static_cast<uint8_t>(~kHitAttack);
}

void cHitWork::startFlash() {
    flashFrames = 3;
    seqTransform.addColor.r = 1.0f;
    seqTransform.addColor.g = 1.0f;
    seqTransform.addColor.b = 1.0f;
}

