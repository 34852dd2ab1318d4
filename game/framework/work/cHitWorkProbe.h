#pragma once
// A hit work's body where it stands, looking for the nearest floor, ceiling or wall: the first
// solid map cell within reach across its probe columns (floors, ceilings) or rows (walls), then
// the solid boxes of other works within the same reach, and whichever is nearer. Each finder
// answers -1.0 when nothing lies within reach.
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/work/cHitWorkMap.h"

class QorObjAdjustRoot;
class QorObjectBase;

class cHitWorkProbe {
public:
    // How far the finders look: the screen range's height down or up, its width to either side.
    static constexpr float kReachY = 2.0f * kScreenRangeY;
    static constexpr float kReachX = 2.0f * kScreenRangeX;
    static constexpr float kNothing = -1.0f;
    // A ledge search steps one unit at a time across the same reach.
    static constexpr int kLedgeSteps = static_cast<int>(kReachX);

    // boxes: the ring of solid boxes (null for none); owner's own boxes are passed, and so are
    // those with a flag of the body's skip mask.
    cHitWorkProbe(const cHitWorkMap& map, const QorObjAdjustRoot* boxes, const QorObjectBase* owner,
                  const cHitWork::BodyBox& body, const QorVec3& centre);

    float findFloorY() const { return findVerticalEdge(true); }
    float findCeilingY() const { return findVerticalEdge(false); }
    // direction -1.0: the left wall's right side; 1.0: the right wall's left side.
    float findWallX(float direction) const;

private:
    // Below the feet (down) or above the head.
    float findVerticalEdge(bool down) const;
    float findCellEdgeY(bool down, float edge) const;
    float findCellWallX(float direction, float side) const;
    bool isSweptBox(const QorObjAdjust& box) const;

    const cHitWorkMap& map_;
    const QorObjAdjustRoot* boxes_;
    const QorObjectBase* owner_;
    const cHitWork::BodyBox body_;
    const QorVec3 centre_;
};
