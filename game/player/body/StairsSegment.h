#pragma once
// The stairs the body walks on: the lower end first, the upper end second. All zero means none.
#include "engine/core/QorVec3.h"

namespace PlBase {

struct StairsSegment {
    QorVec3 start;
    QorVec3 end;
};

}  // namespace PlBase
