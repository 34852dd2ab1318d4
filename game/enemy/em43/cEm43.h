#pragma once
// The hidden bomber, Em43: it stands on its floor watching one side, and when a player comes
// within its range there it winds up and lobs its one bomb on an arc at the player. It throws
// again only once the bomb has burst and come back to rest. The tougher b recovers sooner, and
// bursts into pieces where a dies with its own animation.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/shell/cEm43Esh.h"

class cEmWork;

namespace Em43 {

class cEm43 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm43>;
    static constexpr int32_t kVariantA = 0;
    static constexpr int32_t kVariantB = 1;

    cEm43(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          int32_t variantIndex);
    ~cEm43() override;

    void onStartAction() override;
    void onFreezeEnd() override;
    void onDead() override;

    bool isPlayerInRange(uint32_t player);
    bool isMotionSettled() const;
    bool throwBomb(float distance);
    void burstIntoPieces();
    Em43Esh::cEm43Esh* bomb() const { return bombLink.get(); }

    int32_t variant = 0;
    float searchRange = 0.0f;
    cPlayerOrder order;
    uint32_t target = 0;
    float windUpTime = 0.0f;
    float recoverTime = 0.0f;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    float distanceOffset = 0.0f;
    float flightTime = 0.0f;
    float arcHeight = 0.0f;
    bool deathAnimation = true;
    bool bombOut = false;
    QorTWeakPointer<Em43Esh::cEm43Esh> bombLink;

protected:
    void startFirstAction() override {}

private:
    void readParams();
    // 0 watches left, 1 right, 2 the side it faces, 3 none.
    int32_t watchedSide() const;
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coAttack(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
};

}  // namespace Em43

inline constexpr EnemyFactory createEm43a = &createEnemy<Em43::cEm43, Em43::cEm43::kVariantA>;
inline constexpr EnemyFactory createEm43b = &createEnemy<Em43::cEm43, Em43::cEm43::kVariantB>;
void registerEm43aParamSheet();
void registerEm43bParamSheet();
