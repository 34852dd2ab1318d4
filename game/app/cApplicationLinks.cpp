/*
 * Looks the implementation up on every call, so the reference is best not kept.
 */
#include "game/app/cApplicationLinks.h"

#include "game/framework/links/cWorkLinks.h"

cApplicationLinks& applicationLinks() { return cWorkLinks::current<cApplicationLinks, cNullApplicationLinks>(); }
