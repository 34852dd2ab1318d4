#pragma once
// Boss 09's shells, all drawn from its sprite file: the death scythe as wide as the screen, the
// columns of the footing-break thunder, the magic circle's low thunder, the thrown rubble, the
// shots and muzzle glow of the fly-beam sweep, and the wide beam.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace EshBs09 {

inline constexpr int32_t kShellLayer = 14;

// What every shell of the boss shares: its parts from the boss's file, its hit records, and the
// link to the boss that made it (apart from the shell's owner link, which stays empty).
class cEshBs09Shell : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs09Shell>;
    static constexpr uint32_t kGroupWatch = 96;

    cEshBs09Shell(int32_t p1, int32_t p2, int32_t p3);
    ~cEshBs09Shell() override;

    void setHitsOn(bool on);
    bool hitsOn() const { return (hits().flags & kHitActive) != 0; }
    // The boss is there and beaten.
    bool isBossLifeZero() const;
    // The time left of the animation of part `key`.
    float animationLeft(uint32_t key) const;

    QorTWeakPointer<cHitWork> boss;

protected:
    // The records are the shell's: life, attack and defence, bound to part `key`.
    void installRecords(const HitParam::LifeRecord& life, const HitParam::AttackEntry* attack,
                        const HitParam::DefenceEntry* defence, uint32_t key);
};

class cEshBs09DeathScythe : public cEshBs09Shell {
public:
    static cEshBs09DeathScythe* create(const QorVec3& position, cHitWork* owner);
    cEshBs09DeathScythe(const QorVec3& position, cHitWork* owner);
    // Its sweep is far faster than a work's usual clamp.
    float getMaxSpeedX() override { return 400.0f; }
    // Ends the scythe as soon as its boss is gone, whatever its phase.
    QorCo coSubPreProc(QorTask::QorCoArgs& args);
    QorCo coAppear(QorTask::QorCoArgs& args);
    QorCo coExtend(QorTask::QorCoArgs& args);
    QorCo coShrink(QorTask::QorCoArgs& args);
};

class cEshBs09FootingBreakThunder : public cEshBs09Shell {
public:
    static constexpr float kOffsetsX[6] = {-200.0f, 200.0f, -136.0f, 136.0f, -72.0f, 40.0f};
    // The columns 0-3 (0-5 hard), all linked to the owner; the first.
    static cEshBs09FootingBreakThunder* create(const QorVec3& bossPosition, bool hard, cHitWork* owner);
    cEshBs09FootingBreakThunder(const QorVec3& bossPosition, uint8_t index, bool hard, cHitWork* owner);
    QorCo coThunder(QorTask::QorCoArgs& args);
};

class cEshBs09LowerThunder : public cEshBs09Shell {
public:
    static cEshBs09LowerThunder* create(const QorVec3& position, bool hard);
    cEshBs09LowerThunder(const QorVec3& position, bool hard);
    void endThunder();
    QorCo coThunder(QorTask::QorCoArgs& args);
    QorCo coThunderEnd(QorTask::QorCoArgs& args);
    uint8_t hard = 0;
    // Set when the strike begins: a thunder ended during its warning never strikes.
    bool struck = false;
};

class cEshBS09Rubble : public cEshBs09Shell {
public:
    static cEshBS09Rubble* create(const QorVec3& bossPosition, uint8_t index, uint8_t side, bool hard, float force,
                                  cHitWork* owner);
    cEshBS09Rubble(const QorVec3& bossPosition, uint8_t index, uint8_t side, bool hard, float force, cHitWork* owner);
    void onHitTarget(AttackInfo& info) override;
    void onBrokenByGuard() override;
    void onDamage(DamageInfo& info) override;
    QorCo coActScattering(QorTask::QorCoArgs& args);
    QorCo coActBreak(QorTask::QorCoArgs& args);
    float force = 0.0f;
    float endHeight = 0.0f;
};

class cEshBs09FlieBeam : public cEshBs09Shell {
public:
    static cEshBs09FlieBeam* create(const QorVec3& bossPosition, uint32_t angle, cHitWork* owner);
    cEshBs09FlieBeam(const QorVec3& bossPosition, uint32_t angle, cHitWork* owner);
    QorCo coActBeam(QorTask::QorCoArgs& args);
    QorVec3 start;
};

class cEshBs09FlieBeamCenter : public cEshBs09Shell {
public:
    using SPtr = QorTSharedPointer<cEshBs09FlieBeamCenter>;
    static cEshBs09FlieBeamCenter* create(const QorVec3& bossPosition, cHitWork* owner);
    cEshBs09FlieBeamCenter(const QorVec3& bossPosition, cHitWork* owner);
    void endBeamCenter();
    QorCo coActBeamCenter(QorTask::QorCoArgs& args);
    QorCo coActBeamCenterEnd(QorTask::QorCoArgs& args);
    // Set by the boss in every frame the glow is to show; the centre clears it.
    uint8_t fired = 0;
};

class cEshBs09WideBeam : public cEshBs09Shell {
public:
    using SPtr = QorTSharedPointer<cEshBs09WideBeam>;
    static cEshBs09WideBeam* create(const QorVec3& bossPosition, cHitWork* owner);
    cEshBs09WideBeam(const QorVec3& bossPosition, cHitWork* owner);
    void endBeam();
    QorCo coActBeam(QorTask::QorCoArgs& args);
    QorCo coActBeamEnd(QorTask::QorCoArgs& args);
};

}  // namespace EshBs09
