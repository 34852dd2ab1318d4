#pragma once
// A moving hit work against the solid boxes of other works: the scrolling engine gives each box
// the move runs into with the correction that takes the body out of it, and this keeps the
// corrections that apply. Every box is met with the same move and each direction keeps its
// largest correction, so that a rider standing across two boxes is lifted once and rides both.
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cHitWork.h"

class QorObjAdjust;

class cHitWorkPushOut {
public:
    // A box that moved further than the screen range in a frame was put there, not moved: its
    // movement counts as 0 along that axis.
    static constexpr float kJumpX = 2.0f * kScreenRangeX;
    static constexpr float kJumpY = 2.0f * kScreenRangeY;
    // Feet up to this far below where a solid box's top stood before it moved still stand on it,
    // so that a rider keeps a box that rises under it.
    static constexpr float kLiftReach = 2.0f;

    // The body's box at centre; ceilings: the work tests ceilings (move flag 0x8).
    cHitWorkPushOut(const cHitWork::BodyBox& body, const QorVec3& centre, bool ceilings);

    // One box and its correction out; true when the body stands on it (it rides the box).
    bool meet(const QorObjAdjust& box, const QorVec3& out);
    // The kept corrections, added to the move's displacement.
    void apply(QorVec3& v) const;
    // The result bits of the move flags that the corrections met.
    uint32_t results() const { return results_; }

private:
    bool meetOneWay(const QorObjAdjust& box, const QorVec3& out, float boxY);
    bool meetSolid(const QorObjAdjust& box, const QorVec3& out, float boxX, float boxY);

    const float left_, right_, bottom_, top_;
    const bool ceilings_;
    float up_ = 0.0f, down_ = 0.0f, rightward_ = 0.0f, leftward_ = 0.0f;
    uint32_t results_ = 0;
};
