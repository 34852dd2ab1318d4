/*
 * Keeps the one set of links, built on first use.
 */
#include "game/boss/bs09/Bs09RoomLinks.h"

namespace BS09 {

Bs09RoomLinks& roomLinks() {
    static Bs09RoomLinks links;
    return links;
}

}  // namespace BS09
