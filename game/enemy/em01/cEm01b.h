#pragma once
// The pacing walking bones: Em01b and its newer look Em01e. Like the straight walkers they lie
// still until a player is in range and rise, then pace back and forth over one leg length,
// turning also at walls and ledges, so they never fall.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em01::TypeB {

class cEm01b : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm01b>;

    static constexpr uint32_t kVariantB = 0;
    static constexpr uint32_t kVariantE = 1;

    cEm01b(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
           uint32_t variantIndex);

    void onFreezeEnd() override;

    float legLength = 0.0f;
    float walkSpeed = 0.0f;

protected:
    void startFirstAction() override;
    void startWalk() override;

private:
    QorCo coWalk(QorTask::QorCoArgs& args);
};

}  // namespace Em01::TypeB

inline constexpr EnemyFactory createEm01b = &createEnemy<Em01::TypeB::cEm01b, Em01::TypeB::cEm01b::kVariantB>;
inline constexpr EnemyFactory createEm01e = &createEnemy<Em01::TypeB::cEm01b, Em01::TypeB::cEm01b::kVariantE>;
void registerEm01bParamSheet();
void registerEm01eParamSheet();
