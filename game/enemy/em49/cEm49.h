#pragma once
// The hidden gunner, Em49: it lies in the floor until a player enters its search rectangle, then
// dives out, winds up and fires its one beam straight ahead, stands, and dives back in. a fires
// once an attack and also strikes back at once when hit; b fires a burst of at least four shots
// from its left and right guns, and goes on while the first player stays in range. A spark shows
// where the beam struck.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"
#include "game/shell/cEm49Esh.h"

class cEmWork;

namespace Em49 {

class cEm49 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm49>;
    static constexpr int32_t kVariantA = 0;
    static constexpr int32_t kVariantB = 1;

    cEm49(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          int32_t variantIndex);
    ~cEm49() override;

    void onStartAction() override;
    void onFreezeEnd() override;
    void onDamage(DamageInfo& info) override;
    void onDead() override;

    bool isMotionSettled() const;
    bool fireShot();
    Em49Esh::cEm49Esh* beam() const { return beamLink.get(); }

    int32_t variant = 0;
    bool surfaced = false;
    bool wasHit = false;
    float searchRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float windUpTime = 0.0f;
    float recoverTime = 0.0f;
    float undergroundTime = 0.0f;
    float shotInterval = 0.0f;
    int32_t minShots = 1;
    float beamLength = 0.0f;
    bool shotOut = false;
    // Shots fired in the current attack.
    int32_t shots = 0;
    QorTWeakPointer<Em49Esh::cEm49Esh> beamLink;

protected:
    void startFirstAction() override {}

private:
    void readParams();
    bool isPlayerInSearchRect(uint32_t player);
    void useIce(bool up);
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coSurface(QorTask::QorCoArgs& args);
    QorCo coDiveIn(QorTask::QorCoArgs& args);
    QorCo coAttackA(QorTask::QorCoArgs& args);
    QorCo coAttackB(QorTask::QorCoArgs& args);
    QorCo coCheckShellHit(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
};

}  // namespace Em49

inline constexpr EnemyFactory createEm49a = &createEnemy<Em49::cEm49, Em49::cEm49::kVariantA>;
inline constexpr EnemyFactory createEm49b = &createEnemy<Em49::cEm49, Em49::cEm49::kVariantB>;
void registerEm49aParamSheet();
void registerEm49bParamSheet();
