/*
 * Asks the framework's links holder on every call, caching nothing here.
 */
#include "game/boss/bs09/cBs09RoomLinks.h"

#include "game/framework/links/cWorkLinks.h"

namespace BS09 {

cBs09RoomLinks& roomLinks() { return cWorkLinks::current<cBs09RoomLinks, cNullBs09RoomLinks>(); }

}  // namespace BS09
