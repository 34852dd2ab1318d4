/*
 * Looks up the installed room on each call, else the null one.
 */
#include "game/boss/bs11/cBs11RoomLinks.h"

#include "game/framework/links/cWorkLinks.h"

cBs11RoomLinks& bs11RoomLinks() { return cWorkLinks::current<cBs11RoomLinks, cNullBs11RoomLinks>(); }
