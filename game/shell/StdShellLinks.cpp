/*
 * Passes each request for a standard shell straight on to EshStd::create and returns what that
 * gives.
 */
#include "game/shell/StdShellLinks.h"

#include "game/framework/work/cEmWork.h"
#include "game/shell/cEshStd.h"

cEshWork* cStdShellLinks::createStdShell(cEmWork& owner, const cEshStdParam& param, const QorVec3& position,
                                         uint32_t directionFlags) {
    return EshStd::create(owner, param, position, directionFlags);
}
