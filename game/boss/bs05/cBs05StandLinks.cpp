/*
 * Asks the framework's links holder on each call and caches nothing here.
 */
#include "game/boss/bs05/cBs05StandLinks.h"

#include "game/framework/links/cWorkLinks.h"

namespace Bs05 {

cBs05StandLinks& standLinks() { return cWorkLinks::current<cBs05StandLinks, cNullBs05StandLinks>(); }

}  // namespace Bs05
