#pragma once
// Whether a world point lies on a water cell that freezing attacks turn into ice, or on an ice
// cell, by the current stage: only stages 3 and 5 have either.
#include "engine/core/QorVec3.h"

namespace GmkFreezeCell {

bool isFreezeTargetCellAt(const QorVec3& position);
bool isFreezableCellAt(const QorVec3& position);
// isFreezableCellAt at the point or one of its eight neighbours, tried in a fixed order.
bool isFreezableCellNear(const QorVec3& position);
// The first of the nine probe points (the point, then its neighbours) for which the test holds;
// false when none does.
bool findProbe(const QorVec3& position, bool (*test)(const QorVec3&), QorVec3& out);

}  // namespace GmkFreezeCell
