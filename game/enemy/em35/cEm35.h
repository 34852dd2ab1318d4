#pragma once
// The shield strikers, Em35: they stand behind their shields, turn to a player who comes up
// behind them, and when a player is in the wide flat area in front and their re-attack time has
// run out they warn, strike the ground and send a wave along the floor, shaking the camera and
// the pads; they wait while the wave runs on screen, recover and stand again. The subspecies
// (b) warns and recovers faster, hits harder and walks a fixed distance after each strike,
// alternately backwards and forwards.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;
class cEshWork;

namespace Em35 {

class cEm35Base : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm35Base>;

    cEm35Base(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
              int32_t variant);

    void onStartAction() override;
    void onFreezeEnd() override;
    void onDead() override;
    void onDeadFrozen() override;
    int32_t getHitEffectIndex() override { return kHitSpark; }
    int32_t getDeathEffectIndex() override { return kDeadSpark; }

    virtual bool isTargetInSearchRange();
    uint32_t selectTarget();
    // The player's centre lies in the search area's height, or in the whole area.
    bool inBand(uint32_t player);
    bool inArea(uint32_t player);
    // Options 3 and 4 never turn and watch only the front half.
    bool isFixedFacing() const { return createWord0 == 3 || createWord0 == 4; }

    int32_t variant = 0;
    float omenTime = 0.0f;
    float reattackTime = 0.0f;
    float searchArea[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float shellInterval = 0.0f;
    float moveDistance = 0.0f;
    int32_t shellVariant = 0;
    float cooldown = 0.0f;
    bool dying = false;
    int32_t moveDirection = 0;
    QorTWeakPointer<cEshWork> wave;

protected:
    void startFirstAction() override {}
    virtual void startStay();
    virtual void startAttack();
    void useStandingTable();
    void useAttackTable();
    const char* sheetTitle() const;
    // The strike up to its recovery: attack animation, shake, the wave and the wait for it.
    class QorCoArgscoStrike : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoStrike(bool sound) : withSound(sound) {}
        bool withSound;
    };
    QorCo coStrike(QorCoArgscoStrike& args);
    QorCo coAttackStandby(QorTask::QorCoArgs& args);
    QorCo coWaitAnimation(QorTask::QorCoArgs& args);

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coCheck(QorTask::QorCoArgs& args);
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coAttack(QorTask::QorCoArgs& args);
    QorCo coDead(QorTask::QorCoArgs& args);
    QorCo coFreezeEnd(QorTask::QorCoArgs& args);
};

class cEm35 : public cEm35Base {
public:
    cEm35(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);
};

class cEm35b : public cEm35Base {
public:
    cEm35b(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

protected:
    void startAttack() override;

private:
    QorCo coAttack(QorTask::QorCoArgs& args);
    QorCo coMove(QorTask::QorCoArgs& args);
};

}  // namespace Em35

inline constexpr EnemyFactory createEm35 = &createEnemy<Em35::cEm35>;
inline constexpr EnemyFactory createEm35b = &createEnemy<Em35::cEm35b>;
void registerEm35ParamSheet();
void registerEm35bParamSheet();
