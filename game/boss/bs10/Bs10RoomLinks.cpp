/*
 * Builds the room links on first use and shares them.
 */
#include "game/boss/bs10/Bs10RoomLinks.h"

namespace Bs10 {

Bs10RoomLinks& roomLinks() {
    static Bs10RoomLinks links;
    return links;
}

}  // namespace Bs10
