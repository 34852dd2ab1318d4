#pragma once
// The five placeable chargers: a the plain one, d the same with other graphics and sounds, b with
// one charge sound and burning embers along its rush, c with sparks, a shorter rush and tantrum,
// g the weak one that bursts into coins.
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/em26/cEm26.h"

class cEmWork;

namespace Em26 {

namespace TypeA {
class cEm26a : public Common::cEm26 {
public:
    cEm26a(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);
};
}  // namespace TypeA

namespace TypeB {
class cEm26b : public Common::cEm26 {
public:
    cEm26b(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

protected:
    // A burning ember that stays where it is put for emberTime frames; none with emberTime 0 or
    // without the shell layer.
    void putEmber(QorVec3 position) override;
    QorCo coAtkReadySePlay(QorTask::QorCoArgs& args) override;
    uint32_t getEppyLabel() override;
    Common::SoundId getFoundSeA() override { return {}; }
    Common::SoundId getFoundSeB() override { return {}; }
    Common::SoundId getChargeSeA() override { return {0x9cff6001u, 0x8001u}; }
    Common::SoundId getChargeSeB() override { return {}; }
    Common::SoundId getAttackSeA() override { return {0xeda723c4u, 0x8001u}; }
};
}  // namespace TypeB

namespace TypeC {
class cEm26c : public Common::cEm26 {
public:
    cEm26c(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);
    int32_t getHitEffectIndex() override { return kHitSpark; }
    int32_t getDeathEffectIndex() override { return kDeadSpark; }

protected:
    QorCo coAtkReadySePlay(QorTask::QorCoArgs& args) override;
    Common::SoundId getFoundSeA() override { return {0x09e94f53u, 0x8003u}; }
    Common::SoundId getFoundSeB() override { return {0x09e8c62eu, 0x8001u}; }
    Common::SoundId getChargeSeA() override { return {0x09e94f53u, 0x8003u}; }
    Common::SoundId getChargeSeB() override { return {0x09e8c62eu, 0x8001u}; }
    Common::SoundId getAttackSeA() override { return {0xf4496c52u, 0x8003u}; }
    Common::SoundId getAttackSeB() override { return {0xf448e32du, 0x8001u}; }
};
}  // namespace TypeC

namespace TypeD {
class cEm26d : public Common::cEm26 {
public:
    cEm26d(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

protected:
    Common::SoundId getFoundSeA() override { return {0x76d2b580u, 0x8003u}; }
    Common::SoundId getFoundSeB() override { return {0x76d22c5bu, 0x8001u}; }
    Common::SoundId getChargeSeA() override { return {0x76d2b580u, 0x8003u}; }
    Common::SoundId getChargeSeB() override { return {0x76d22c5bu, 0x8001u}; }
};
}  // namespace TypeD

namespace TypeG {
class cEm26g : public Common::cEm26 {
public:
    static constexpr int32_t kDeathEffect = 36;

    cEm26g(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);
    int32_t getHitEffectIndex() override { return kHitSpark; }
    int32_t getDeathEffectIndex() override { return kDeathEffect; }
    // Killed in the ice: the death without coins.
    void onDeadFrozen() override;

protected:
    QorCo coActDead(QorCoArgscoActDead& args) override;
    void burstCoins() override;
};
}  // namespace TypeG

}  // namespace Em26

inline constexpr EnemyFactory createEm26a = &createEnemy<Em26::TypeA::cEm26a>;
inline constexpr EnemyFactory createEm26b = &createEnemy<Em26::TypeB::cEm26b>;
inline constexpr EnemyFactory createEm26c = &createEnemy<Em26::TypeC::cEm26c>;
inline constexpr EnemyFactory createEm26d = &createEnemy<Em26::TypeD::cEm26d>;
inline constexpr EnemyFactory createEm26g = &createEnemy<Em26::TypeG::cEm26g>;
void registerEm26aParamSheet();
void registerEm26bParamSheet();
void registerEm26cParamSheet();
void registerEm26dParamSheet();
void registerEm26gParamSheet();
