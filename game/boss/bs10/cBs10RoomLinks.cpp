/*
 * Asks the framework's links holder on every call and caches nothing here.
 */
#include "game/boss/bs10/cBs10RoomLinks.h"

#include "game/framework/links/cWorkLinks.h"

namespace Bs10 {

cBs10RoomLinks& roomLinks() { return cWorkLinks::current<cBs10RoomLinks, cNullBs10RoomLinks>(); }

}  // namespace Bs10
