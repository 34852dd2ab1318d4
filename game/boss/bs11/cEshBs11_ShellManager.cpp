#include "game/boss/bs11/cEshBs11_ShellManager.h"

#include "game/boss/bs11/cBs11_Base.h"
#include "game/boss/bs11/cEshBs11_AngelRing.h"

QOR_DEFINE_ABSTRACT_DTI(cEshBs11_ShellManager, QorObject, "cEshBs11_ShellManager")

namespace {

// The hit records of the boss's shells, by shell.
constexpr int32_t kRingRecord = 11;

}  // namespace

cEshBs11_ShellManager::cEshBs11_ShellManager(cBs11_Base* owner) : boss(owner) {}

cEshBs11_ShellManager::~cEshBs11_ShellManager() {
    angelRing = nullptr;
    boss = nullptr;
}

cBs11_Base* cEshBs11_ShellManager::getBoss() const {
    cBs11_Base::SPtr held(boss.get());
    return held.get();
}

void cEshBs11_ShellManager::createAngelRing() {
    removeAngelRing();
    cBs11_Base* owner = boss.get();
    if (owner == nullptr) return;
    cEshBs11_Base::cCreateParam param;
    param.master = owner;
    param.boss = owner;
    param.endTimer = -1.0f;
    param.lifeRecord = owner->getLifeRecord(kRingRecord);
    param.attackRecord = owner->getAttackRecord(kRingRecord);
    param.defenceRecord = owner->getDefenceRecord(kRingRecord);
    angelRing = cEshBs11_AngelRing::create(param);
}

void cEshBs11_ShellManager::removeAngelRing() {
    if (cEshBs11_AngelRing* ring = angelRing.get()) ring->endRequest = 1;
    angelRing = nullptr;
}

void cEshBs11_ShellManager::startAngelRingAttack() {
    if (cEshBs11_AngelRing* ring = angelRing.get()) ring->attack = 1;
}

void cEshBs11_ShellManager::stopAngelRingAttack() {
    if (cEshBs11_AngelRing* ring = angelRing.get()) ring->attack = 0;
}

void cEshBs11_ShellManager::setAngelRingShaderParam(const float value[4]) {
    cEshBs11_AngelRing* ring = angelRing.get();
    if (QorObjSeq* seq = ring != nullptr ? ring->getObjSeq(0) : nullptr) seq->setShaderParam(value);
}
