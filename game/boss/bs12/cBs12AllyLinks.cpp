/*
 * Looks up the current ally links on every call and caches nothing.
 */
#include "game/boss/bs12/cBs12AllyLinks.h"

#include "game/framework/links/cWorkLinks.h"

cBs12AllyLinks& bs12AllyLinks() { return cWorkLinks::current<cBs12AllyLinks, cNullBs12AllyLinks>(); }
