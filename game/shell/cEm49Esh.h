#pragma once
// The hidden gunner's beam: a straight line from the muzzle, cut short at the first wall or
// target, shown for one animation. Where it stopped short, `beamEnd` tells the gunner where to
// put its spark.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/shell/cEshLaunched.h"

namespace Em49Esh {

class cEm49Esh : public cEshLaunched {
public:
    using SPtr = QorTSharedPointer<cEm49Esh>;
    static constexpr float kCellWidth = 16.0f;

    cEm49Esh(const QorVec3& pos, uint32_t dirFlags, int32_t variant);

    // From origin + offset, facing left or right; false during a shot.
    bool launch(const QorVec3& origin, const QorVec3& offset, bool faceLeft);
    // The first wall ahead, or the beam's full length without one.
    QorVec3 getShotEnd();
    // Where the last shot stopped short: (distance ahead of the gunner, muzzle height, 0), or
    // the zero vector for a shot that ran its full length.
    QorVec3 getHitPoint() const { return beamEnd; }

    void onHitTarget(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onGuard(DamageInfo& info) override;

    float cellCount = 1.0f;
    QorVec3 beamEnd;
    QorVec3 muzzleOffset;
    // The beam's drawn length in cells, as its x scale.
    float beamScale = 1.0f;

private:
    QorCo coUpdateShell(QorTask::QorCoArgs& args);
};

}  // namespace Em49Esh
