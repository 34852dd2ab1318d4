/*
 * Defines the one shared count of flies, starting at zero.
 */
#include "game/boss/bs08/Bs08SwarmCount.h"

namespace Bs08 {

int32_t liveSwarmShellCount = 0;

}  // namespace Bs08
