#pragma once
// What the two segments of a pharaoh missile share: the link to the missile's controller, whose
// state they obey, a flag byte the controller reads back, the pose a freeze interrupts, and
// the place they were made at (a segment still there at its end never rose and just goes).
#include <cstdint>
#include <vector>

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEmWork.h"

namespace Bs06 {

class cEmBs06MissileCtrl;

class cEmBs06MissileSegment : public cEmWork {
public:
    static constexpr int32_t kLayer = 10;
    static constexpr int32_t kRenderPass = 12;
    static constexpr uint32_t kSolidKey = 0;

    cEmBs06MissileSegment(QorTWeakPointer<cEmBs06MissileCtrl> owner, const QorVec3& pos);
    ~cEmBs06MissileSegment() override;

    int32_t getFrozenRenderPass() override;
    void onFreezeStart() override;
    void onFreezeEnd() override;
    float getMaxSpeedY() override;
    int32_t getHitEffectIndex() override;
    int32_t getDeathEffectIndex() override;

    bool hasFlag(uint8_t bit) const { return !stateFlags.empty() && (stateFlags[0] & bit) != 0; }
    void setFlag(uint8_t bit) {
        if (!stateFlags.empty()) stateFlags[0] |= bit;
    }

    QorTWeakPointer<cEmBs06MissileCtrl> owner;
    std::vector<uint8_t> stateFlags;
    uint32_t savedLabel = 0;
    float savedTime = 0.0f;
    QorVec3 creationPos;

protected:
    // Whether the controller's missile state is the value; a gone controller answers yes to
    // every value, so that the segment runs on to its end.
    bool stateIs(int32_t value) const;
    bool hasRisen() const { return creationPos.y < getPosition().y; }
    // Ends a running freeze and lets the action groups run again, before an end that must not
    // wait for the ice.
    void breakFreeze();
    void stopAction();
};

}  // namespace Bs06
