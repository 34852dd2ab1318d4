#pragma once
// The nine caster types on the common caster: each fixes its records, its timings, its shells
// and its death.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/em17/cEm17.h"

class cEmWork;

namespace Em17 {

// The types that guard every blow and cast no row: the hurt is in their attack boxes, held
// while a player stays in range.
class cEm17Holder : public Common::cEm17 {
public:
    using cEm17::cEm17;
    uint32_t getBackLabel() override;

protected:
    // Wind-up time, the sound's delay into it and the sound.
    QorCo holdAttack(float windUp, float soundDelay, uint32_t cue);
};

// The types that play "dead" before they go and whose standby may sound.
class cEm17Animated : public Common::cEm17 {
public:
    using cEm17::cEm17;
    uint32_t getBackLabel() override;
    // Defaults for the group: D, E and G keep this interval and the step of 20, while H overrides
    // both and keeps the range of 1000 and the shake setting.
    float getShellInterval() override { return 6.0f; }
    float getShellStep() override { return 20.0f; }
    float getShellRange() override { return 1000.0f; }
    bool isShellShakeOn() override { return false; }

protected:
    // Not a coroutine itself: it hands back the one made by coActionDeadAnimated, so no extra
    // coroutine frame is wrapped around the death.
    QorCo coActionDead(QorCoArgscoActionDead& args) override { return coActionDeadAnimated(args); }
};

namespace TypeA {
class cEm17a : public Common::cEm17 {
public:
    cEm17a(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);
    uint32_t getBackLabel() override;
    const cEshStdParam* getShellParams() override;
    void onDeadEffect() override;
};
}  // namespace TypeA

namespace TypeB {
class cEm17b : public Common::cEm17 {
public:
    cEm17b(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);
    // The info comes by non-const reference, so an override is able to change it as well as answer
    // yes or no.
    bool canTakeDamage(DamageInfo& info) override;
    uint32_t getBackLabel() override;
    const cEshStdParam* getShellParams() override;
    void onDeadEffect() override;
};
}  // namespace TypeB

namespace TypeC {
class cEm17c : public cEm17Holder {
public:
    cEm17c(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);
    // cEm17Holder declares no range test of its own, so C and F each answer this for themselves.
    bool isPlayerInAttackRange() override;
    void onDeadEffect() override;

protected:
    QorCo coActionAttack(QorTask::QorCoArgs& args) override;
};
}  // namespace TypeC

namespace TypeD {
class cEm17d : public cEm17Animated {
public:
    cEm17d(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);
    float getAttackTime() override { return 70.0f; }
    float getRestTime() override { return 0.0f; }
    const cEshStdParam* getShellParams() override;
    void onAttackStandby() override;
};
}  // namespace TypeD

namespace TypeE {
class cEm17e : public cEm17Animated {
public:
    cEm17e(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);
    float getAttackTime() override { return 50.0f; }
    float getRestTime() override { return 10.0f; }
    const cEshStdParam* getShellParams() override;
    void onAttackStandby() override;
    // E overrides the fire hook as well as the standby hook; D and G override standby alone, and H
    // neither.
    void onAttackFire() override;
};
}  // namespace TypeE

namespace TypeF {
class cEm17f : public cEm17Holder {
public:
    cEm17f(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);
    bool canTakeDamage(DamageInfo& info) override;
    bool isPlayerInAttackRange() override;
    void onDeadEffect() override;

protected:
    QorCo coActionAttack(QorTask::QorCoArgs& args) override;
};
}  // namespace TypeF

namespace TypeG {
class cEm17g : public cEm17Animated {
public:
    cEm17g(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);
    float getAttackTime() override { return 70.0f; }
    float getRestTime() override;
    const cEshStdParam* getShellParams() override;
    void onAttackStandby() override;

protected:
    QorCo coActionAttack(QorTask::QorCoArgs& args) override;
};
}  // namespace TypeG

namespace TypeH {
class cEm17h : public cEm17Animated {
public:
    cEm17h(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);
    void onFreezeEnd() override;
    float getStandbyTime() override;
    float getAttackTime() override;
    float getBackTime() override { return 40.0f; }
    float getRestTime() override;
    const cEshStdParam* getShellParams() override;
    // getShellParams returns a bare pointer without a length, so this count and the array behind
    // it must change together: 3 means that entries 0 to 2 have to exist.
    int32_t getShellParamCount() override { return 3; }
    float getShellInterval() override;
    float getShellStep() override;
    Common::ShellKindTable getShellKindTable() override;

private:
    // New in H and not virtual, so the base class cannot reach it through an override; H itself
    // has to start it.
    QorCo coActionFreezingReturn(QorTask::QorCoArgs& args);
};
}  // namespace TypeH

namespace TypeI {
class cEm17i : public Common::cEm17 {
public:
    cEm17i(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);
    uint32_t getBackLabel() override;
    const cEshStdParam* getShellParams() override;
    void onDeadEffect() override;
};
}  // namespace TypeI

// The sheets of G and H, read at every use: item index 0-1 (G) or 0-4 (H); 0 past them.
float getEm17gParam(uint32_t item);
// The index is unsigned, so a negative number converts to a very large one and counts as past the
// last item.
float getEm17hParam(uint32_t item);

}  // namespace Em17

// The nine constructors take the same parameters in the same order, which lets one EnemyFactory
// type serve them all; a changed parameter list in one class would break its line here.
inline constexpr EnemyFactory createEm17a = &createEnemy<Em17::TypeA::cEm17a>;
inline constexpr EnemyFactory createEm17b = &createEnemy<Em17::TypeB::cEm17b>;
inline constexpr EnemyFactory createEm17c = &createEnemy<Em17::TypeC::cEm17c>;
inline constexpr EnemyFactory createEm17d = &createEnemy<Em17::TypeD::cEm17d>;
inline constexpr EnemyFactory createEm17e = &createEnemy<Em17::TypeE::cEm17e>;
inline constexpr EnemyFactory createEm17f = &createEnemy<Em17::TypeF::cEm17f>;
inline constexpr EnemyFactory createEm17g = &createEnemy<Em17::TypeG::cEm17g>;
inline constexpr EnemyFactory createEm17h = &createEnemy<Em17::TypeH::cEm17h>;
inline constexpr EnemyFactory createEm17i = &createEnemy<Em17::TypeI::cEm17i>;
void registerEm17gParamSheet();
void registerEm17hParamSheet();
