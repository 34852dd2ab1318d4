#pragma once
// The stacking cannon: it stands on the floor facing one way, watches a strip in front of it and,
// once a player enters it, shows a warning and fires one or three straight shots. One placement
// may stand for a column of cannons stacked on one another, facing alternately; when one of them
// dies its neighbours die one after another along the column, each with its own score and drop.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em05 {

class cEm05 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm05>;

    // A column is never taller than the screen.
    static constexpr uint32_t kMaxColumn = 16;
    static constexpr float kStackStep = 16.0f;
    // Between the death of one cannon of a column and the next.
    static constexpr float kChainDelay = 6.0f;

    cEm05(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onFreezeEnd() override;
    bool onSpawnFromSet(bool reset, uint32_t word) override;
    bool onReleaseFromSet(bool running, uint32_t word) override;
    int32_t getHitEffectIndex() override { return kHitSpark; }
    int32_t getDeathEffectIndex() override { return 9; }
    void onDead() override;
    void onStartAction() override;

    // Ends every other cannon of the column.
    void endStack();
    // The chain reaching this cannon: it dies unless it is dying already.
    void destroyByChain();
    // Part 0 shows the rest or the warning, or its animation is over.
    bool isAttackAnimDone() const;

    uint32_t shotsPerAttack = 0;
    float restTime = 0.0f;
    float warnTime = 0.0f;
    float fireInterval = 0.0f;
    float shotSpeed = 0.0f;
    float searchRange = 0.0f;
    int32_t stackIndex = -1;
    QorVec3 homePos;
    QorTWeakPointer<cEm05> linkBelow;
    QorTWeakPointer<cEm05> linkAbove;

protected:
    void startFirstAction() override {}

private:
    void readParams();
    void buildStack(const QorVec3& position, uint32_t count);
    void fireShell(uint32_t key);
    bool isDefeated() const;
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coFall(QorTask::QorCoArgs& args);
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coAttack(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
};

}  // namespace Em05

inline constexpr EnemyFactory createEm05 = &createEnemy<Em05::cEm05>;
void registerEm05ParamSheet();
