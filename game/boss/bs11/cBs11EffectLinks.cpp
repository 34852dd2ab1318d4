/*
 * Looks up the installed effects on each call, else the null ones.
 */
#include "game/boss/bs11/cBs11EffectLinks.h"

#include "game/framework/links/cWorkLinks.h"

cBs11EffectLinks& bs11EffectLinks() { return cWorkLinks::current<cBs11EffectLinks, cNullBs11EffectLinks>(); }
