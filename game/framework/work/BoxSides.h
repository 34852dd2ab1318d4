#pragma once
// The sides of a solid box in the world's y-up naming. The adjust engine keeps its rectangle as
// left/top/right/bottom with "top" the low-y edge; every game-side reader goes through here so
// that no one reads "top" as the high side by mistake.
#include "engine/core/QorObjAdjust.h"

struct cBoxSides {
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
};

inline cBoxSides boxSidesOf(const QorObjAdjust& box) { return {box.left, box.top, box.right, box.bottom}; }
