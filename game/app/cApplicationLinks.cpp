#include "game/app/cApplicationLinks.h"

#include "game/framework/cWorkLinks.h"

cApplicationLinks& applicationLinks() { return cWorkLinks::current<cApplicationLinks, cNullApplicationLinks>(); }
