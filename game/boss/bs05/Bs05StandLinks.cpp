/*
 * Holds the single set of stand links, built at the first call.
 */
#include "game/boss/bs05/Bs05StandLinks.h"

namespace Bs05 {

Bs05StandLinks& standLinks() {
    static Bs05StandLinks links;
    return links;
}

}  // namespace Bs05
