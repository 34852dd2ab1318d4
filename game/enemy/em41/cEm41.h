#pragma once
// The moat soldier, Em41: hidden where it is placed until a player is in its search range (ahead
// on the left, or far enough on the right, and for odd placements within a band of height), it
// rises, waits a moment and marches at a steady speed, turning back at every wall and ledge. A
// generator's soldier (p0 8) faces the nearest player, rises at once and may stray farther from
// the camera; one with p0 above 8 stays hidden.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em41 {

class cEm41 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm41>;
    static constexpr const char* kSheetTitle = "[EM]41 モートソルジャー";
    static constexpr uint32_t kKindWord = 81;
    static constexpr int32_t kGeneratorOption = 8;

    cEm41(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onDamage(DamageInfo& info) override;
    void onFreezeEnd() override;

    // The placement's search: ahead on the left within H, or at least H on the right, with the
    // band of height for odd placements.
    bool isTargetInRange(uint32_t player) const;
    // Part 0 shows the march, or nothing plays there.
    bool isAnimationDone() const;

    float searchRange = 0.0f;  // H
    float searchUp = 0.0f;     // U
    float searchDown = 0.0f;   // D
    float omenTime = 0.0f;
    float walkSpeed = 0.0f;

protected:
    void startFirstAction() override;

private:
    void readParams();
    QorCo coAppear(QorTask::QorCoArgs& args);
    QorCo coMove(QorTask::QorCoArgs& args);
};

}  // namespace Em41

inline constexpr EnemyFactory createEm41 = &createEnemy<Em41::cEm41>;
void registerEm41ParamSheet();
