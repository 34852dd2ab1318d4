/*
 * Answers the framework's shooting queries from the current manager's player slots and creates the
 * stage's outer scene on request.
 */
#include "game/shooting/ShootingLinks.h"

#include "game/shooting/cSceneShootingPart.h"
#include "game/shooting/cShootingManager.h"

#include <iterator>

bool cShootingModeLinks::shootingPlayers(cShootingPlayerLink (&records)[2]) const {
    const cShootingManagerParam* p = getShootingManagerParam();
    if (p == nullptr) {
        // Both records are reset, so a caller that ignores the result reads defaults, not values
        // from an earlier call.
        records[0] = records[1] = cShootingPlayerLink();
        return false;
    }
    for (size_t i = 0; i < std::size(records); ++i) {
        records[i].playerAlive = p->players[i].alive();
        records[i].flag = p->players[i].present;
    }
    return true;
}

// The mode needs no save slot: it reads the current game data itself.
QorTask* cShootingModeLinks::createShootingScene(uint32_t) { return cSceneShootingPart::create(); }
